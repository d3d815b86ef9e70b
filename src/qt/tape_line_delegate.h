// Paints one line of a tape list from its look (TLineLook): the block number
// right-aligned in a column of its own, the description, and the size text
// right-aligned at the far end. Only visible lines are painted, and the list
// holds no widget per line.
#pragma once

#include <QStyledItemDelegate>
#include <utility>

struct TLineLook;

namespace qtui {

// Splits a line text "  12  Description" into its block number field (blanks
// included, "  12") and the rest ("  Description"). A text without a leading
// number gives an empty field.
std::pair<QString, QString> SplitIndexField(const QString& line);
// The description as a line shows it: a collapsed line (a group or loop
// folded into one line) carries an expander sign in front.
QString ShownDescription(const QString& rest, bool collapsed);

// Paints look into rect with font (made bold for a collapsed line).
void PaintTapeLine(QPainter& painter, const QRect& rect, QFont font, const TLineLook& look);

class TTapeLineDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace qtui
