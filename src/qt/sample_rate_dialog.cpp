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
  // dialog's default button could handle it a second time.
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
  Combo->setEditText(QString::fromStdString(model.ComboBox1.Text));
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
