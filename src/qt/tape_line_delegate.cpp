#include "qt/tape_line_delegate.h"

#include <QPainter>
#include <algorithm>

#include "qt/charset.h"
#include "qt/tape_list_model.h"
#include "ui/main_form.h"

namespace qtui {

namespace {

constexpr int Margin = 2;  // pixels between the line's edges and its texts

QColor Rgb(uint32_t rgb) { return QColor(QRgb(rgb)); }

// The widest character a block number can hold, so that the numbers of every
// line end at the same x in a proportional font.
int WidestDigit(const QFontMetrics& metrics) {
  int widest = 0;
  for (QChar c : QStringLiteral("0123456789ABCDEF")) widest = std::max(widest, metrics.horizontalAdvance(c));
  return widest;
}

bool IsNumberChar(QChar c) { return c.isDigit() || (c >= u'A' && c <= u'F'); }

}  // namespace

std::pair<QString, QString> SplitIndexField(const QString& line) {
  qsizetype i = 0;
  while (i < line.size() && line[i] == u' ') ++i;
  const qsizetype digitsStart = i;
  while (i < line.size() && IsNumberChar(line[i])) ++i;
  // The field is a number only when it is followed by a blank or the end.
  if (i == digitsStart || (i < line.size() && line[i] != u' ')) return {QString(), line};
  return {line.left(i), line.mid(i)};
}

QString ShownDescription(const QString& rest, bool collapsed) {
  if (!collapsed) return rest;
  // A collapsed group or loop shows that it opens: the sign stands in the
  // gap after the number.
  const QString sign = QStringLiteral("\u25B8 ");
  return rest.startsWith(QStringLiteral("  ")) ? u' ' + sign + rest.mid(2) : sign + rest;
}

void PaintTapeLine(QPainter& painter, const QRect& rect, QFont font, const TLineLook& look) {
  painter.save();
  painter.fillRect(rect, Rgb(look.Background));
  font.setBold(look.Bold);
  painter.setFont(font);
  painter.setPen(Rgb(look.TextColor));
  const QFontMetrics metrics(font);
  QRect text = rect.adjusted(Margin, 0, -Margin, 0);
  const int flags = Qt::AlignVCenter | Qt::TextSingleLine;

  // The size text first: the description gives way to it.
  if (!look.SizeText.empty()) {
    const QString shown = QStringLiteral("  ") + Latin1Text(look.SizeText);
    painter.drawText(text, flags | Qt::AlignRight, shown);
    text.setRight(std::max(text.left(), text.right() - metrics.horizontalAdvance(shown)));
  }

  const auto [number, rest] = SplitIndexField(Latin1Text(look.Text));
  if (!number.isEmpty()) {
    const int width = int(number.size()) * WidestDigit(metrics);
    const QRect field(text.left(), text.top(), width, text.height());
    painter.drawText(field, flags | Qt::AlignRight, number.trimmed());
    text.setLeft(field.right() + 1);
  }
  const QString description = ShownDescription(rest, look.Bold);
  painter.drawText(text, flags | Qt::AlignLeft,
                   metrics.elidedText(description, Qt::ElideRight, text.width()));
  painter.restore();
}

void TTapeLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const auto* model = qobject_cast<const TTapeListModel*>(index.model());
  if (!model) return;
  TLineLook look;
  try {
    look = model->Look(index.row());
  } catch (...) {
    // A line that cannot be read paints empty; a message box from inside a
    // paint would only come back here.
  }
  PaintTapeLine(*painter, option.rect, option.font, look);
}

QSize TTapeLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // Every line has the same height, so the view lays out any number of lines
  // without asking each one.
  return QSize(option.rect.width(), QFontMetrics(option.font).height() + 2);
}

}  // namespace qtui
