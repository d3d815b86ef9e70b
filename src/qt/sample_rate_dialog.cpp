#include "qt/sample_rate_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qtui {

TSampleRateDialog::TSampleRateDialog(TSampleRateDlg& model, TDialogs& messages, QWidget* parent)
    : QDialog(parent), Model(&model), Messages(messages) {
  setWindowTitle(QStringLiteral("Sample rate"));
  Combo = new QComboBox(this);
  Combo->setEditable(true);
  // What the user types is a choice for this time, not a new list entry.
  Combo->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& item : model.ComboBox1.Items) Combo->addItem(QString::fromStdString(item));
  // Enter in the edit field is OK: taken here, before the combo box or the
  // dialog's default button could handle it a second time. The combo box
  // itself holds the focus when the window system gave the dialog no focus
  // of its own (no window manager); it would hand Enter to its edit field
  // past every filter, and that field's end of editing puts the text of the
  // current item (the first rate) in place of the one shown.
  Combo->installEventFilter(this);
  Combo->lineEdit()->installEventFilter(this);
  Invert = new QCheckBox(QStringLiteral("Invert polarity"), this);
  Volume = new QSpinBox(this);
  Volume->setRange(MinVolume, MaxVolume);
  Volume->setSuffix(QStringLiteral(" %"));
  Speed = new QSpinBox(this);
  Speed->setRange(MinSpeed, MaxSpeed);
  Speed->setSuffix(QStringLiteral(" %"));
  auto* shape = new QFormLayout;
  shape->addRow(Invert);
  shape->addRow(QStringLiteral("Volume"), Volume);
  shape->addRow(QStringLiteral("Speed"), Speed);
  Ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  Ok->setDefault(true);
  connect(Ok, &QPushButton::clicked, this, &TSampleRateDialog::OKClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Combo);
  layout->addLayout(shape);
  layout->addLayout(buttons);
}

std::optional<int32_t> TSampleRateDialog::Run(TSampleRateDlg& model) {
  Model = &model;
  model.Open();
  const QString rate = QString::fromStdString(model.ComboBox1.Text);
  // The current item is the rate shown when the list has it, so that an end
  // of editing that falls back to the current item changes nothing.
  const int item = Combo->findText(rate);
  if (item >= 0) Combo->setCurrentIndex(item);
  Combo->setEditText(rate);
  Invert->setChecked(model.Shape.Invert);
  Volume->setValue(model.Shape.Volume);
  Speed->setValue(model.Shape.Speed);
  Combo->lineEdit()->selectAll();
  Combo->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return model.Rate;
}

bool TSampleRateDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      OKClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TSampleRateDialog::OKClick() {
  Model->ComboBox1.Text = Combo->currentText().toStdString();
  if (!Model->OKClick(Messages)) return;
  Model->Shape = {Invert->isChecked(), Volume->value(), Speed->value()};
  accept();
}

}  // namespace qtui
