// Text conversion between the bytes the core keeps and the strings Qt shows.
//
// Tape texts (names, descriptions, archive info) are bytes; lists and fields
// show them as Latin-1 so that every byte survives a round trip. The Data
// Window shows data in the Spectrum's own character set, drawn with DejaVu
// Sans Mono through SpectrumChar.
#pragma once

#include <QChar>
#include <QFont>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace qtui {

// The Unicode character that stands for Spectrum character code c: ASCII
// 32..126 as is, except 0x5E up-arrow, 0x60 pound sign, 0x7F copyright sign;
// 128..143 the quadrant block graphics; 144..164 the letters A..U (user
// graphics); 0..31 a middle dot; 165..255 (keyword tokens, which have no
// single glyph) their Latin-1 characters.
QChar SpectrumChar(uint8_t c);
// SpectrumChar applied to every byte.
QString SpectrumText(std::string_view bytes);

// Bytes from a tape shown as Latin-1 text, one character per byte.
QString Latin1Text(std::string_view bytes);
// Text the user typed back into bytes; characters beyond Latin-1 become '?'.
std::string Latin1Bytes(const QString& text);

// The fixed-pitch font of the Data Window (DejaVu Sans Mono) at pointSize.
QFont SpectrumFont(int pointSize);
// True when the Data Window's font is installed.
bool SpectrumFontAvailable();

}  // namespace qtui
