// The "Sample rate" dialog: an editable combo box of rates over the
// toolkit-free TSampleRateDlg, the signal's shape (Invert polarity, Volume
// and Speed in per cent), OK (also Enter) and Cancel (also Escape).
// Created once and reused; the model remembers the last accepted rate.
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

#include "ui/dialogs.h"
#include "ui/sample_rate_dlg.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace qtui {

class TSampleRateDialog : public QDialog {
  Q_OBJECT
 public:
  // Refusals of a typed rate are shown through messages.
  TSampleRateDialog(TSampleRateDlg& model, TDialogs& messages, QWidget* parent = nullptr);

  // Shows the dialog modally: the chosen rate, or nothing when cancelled.
  std::optional<int32_t> Run(TSampleRateDlg& model);

  QComboBox* ComboBox() const { return Combo; }
  QPushButton* OkButton() const { return Ok; }
  QCheckBox* InvertBox() const { return Invert; }
  QSpinBox* VolumeBox() const { return Volume; }
  QSpinBox* SpeedBox() const { return Speed; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OKClick();

  TSampleRateDlg* Model;
  TDialogs& Messages;
  QComboBox* Combo;
  QCheckBox* Invert;
  QSpinBox* Volume;
  QSpinBox* Speed;
  QPushButton* Ok;
};

}  // namespace qtui
