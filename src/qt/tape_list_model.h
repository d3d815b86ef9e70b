// The rows of a tape list: one per line of a TTapeWindow, read from the model
// on demand, so a tape of any number of blocks costs nothing until a line is
// painted.
#pragma once

#include <QAbstractListModel>

#include "ui/main_form.h"

namespace qtui {

class TTapeListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  TTapeListModel(TMainForm& form, TTapeWindow& window, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // Qt::DisplayRole: the line text (Latin-1); Qt::ToolTipRole: text and size.
  QVariant data(const QModelIndex& index, int role) const override;

  // How row is painted now.
  TLineLook Look(int row) const { return Form.LineLook(Window, row); }
  TTapeWindow& Window;

  // The lines were rebuilt: the row count and every row may differ.
  void LinesRebuilt();

 private:
  TMainForm& Form;
};

}  // namespace qtui
