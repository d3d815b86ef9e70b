/*
 * Presents the lines of a tape window to Qt's list view as rows, looking each one up when the view
 * asks for it. Nothing is cached here, so LinesRebuilt has to follow a rebuild before the view
 * notices the new rows.
 */
#include "qt/tape_list_model.h"

#include "qt/charset.h"

namespace qtui {

TTapeListModel::TTapeListModel(TMainForm& form, TTapeWindow& window, QObject* parent)
    : QAbstractListModel(parent), Window(window), Form(form) {}

int TTapeListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is itself a line, and lines have no children.
  return parent.isValid() ? 0 : Window.LineCount;
}

QVariant TTapeListModel::data(const QModelIndex& index, int role) const {
  // An index taken before a rebuild may lie past the new line count.
  if (!index.isValid() || index.row() >= Window.LineCount) return {};
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  TLineLook look;
  try {
    look = Look(index.row());
  } catch (...) {
    return {};  // asked while painting or for a tooltip: no box from here
  }
  QString text = Latin1Text(look.Text);
  if (role == Qt::ToolTipRole && !look.SizeText.empty())
    text += QStringLiteral("  ") + Latin1Text(look.SizeText);
  return text;
}

void TTapeListModel::LinesRebuilt() {
  beginResetModel();
  endResetModel();
}

}  // namespace qtui
