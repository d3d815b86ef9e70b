/*
 * Turns bytes into characters that Qt can show, in two ways. SpectrumText sends each byte through
 * SpectrumChar and cannot be undone, since codes 0 to 31 share one dot. The Latin-1 pair maps a
 * byte to the code point of equal value, so Latin1Bytes restores what Latin1Text was given. The
 * two font functions name the same family, so the check is about the font that SpectrumFont asks
 * for.
 */
#include "qt/charset.h"

#include <QFontDatabase>
#include <QStringList>

namespace qtui {

namespace {

// The Spectrum's block graphics 128..143: bit 0 of (code - 128) is the top
// right quadrant, bit 1 top left, bit 2 bottom right, bit 3 bottom left.
constexpr char16_t QuadrantChars[16] = {
    u' ',      u'\u259D', u'\u2598', u'\u2580', u'\u2597', u'\u2590', u'\u259A', u'\u259C',
    u'\u2596', u'\u259E', u'\u258C', u'\u259B', u'\u2584', u'\u259F', u'\u2599', u'\u2588',
};

}  // namespace

QChar SpectrumChar(uint8_t c) {
  switch (c) {
    case 0x5E: return QChar(0x2191);  // up-arrow
    case 0x60: return QChar(0x00A3);  // pound sign
    case 0x7F: return QChar(0x00A9);  // copyright sign
    default: break;
  }
  // The switch has to come first: 0x5E and 0x60 lie below 0x7F and would otherwise come out as
  // plain ASCII.
  if (c < 0x20) return QChar(0x00B7);
  if (c < 0x7F) return QChar(char16_t(c));
  if (c >= 128 && c <= 143) return QChar(QuadrantChars[c - 128]);
  if (c >= 144 && c <= 164) return QChar(char16_t(u'A' + (c - 144)));
  return QChar(char16_t(c));
}

QString SpectrumText(std::string_view bytes) {
  QString text;
  text.reserve(qsizetype(bytes.size()));
  for (char b : bytes) text.append(SpectrumChar(uint8_t(b)));
  return text;
}

QString Latin1Text(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string Latin1Bytes(const QString& text) {
  std::string bytes;
  bytes.reserve(size_t(text.size()));
  // A character outside the basic plane is two QChars and so becomes two question marks.
  for (QChar ch : text) bytes.push_back(ch.unicode() <= 0xFF ? char(ch.unicode()) : '?');
  return bytes;
}

QFont SpectrumFont(int pointSize) {
  QFont font(QStringLiteral("DejaVu Sans Mono"), pointSize);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  return font;
}

bool SpectrumFontAvailable() {
  return QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Mono"));
}

}  // namespace qtui
