/*
 * Shows a modal dialog with two text fields and carries their text to and from a TViewSelDlg. Run
 * lends the model to the dialog for as long as exec() lasts; OKClick writes the fields back, lets
 * the model judge them, and closes the dialog only when there is no refusal. Cancel writes nothing
 * itself, but the texts of an earlier refused OK have already gone into the model.
 */
#include "qt/view_selected_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/charset.h"

namespace qtui {

namespace {

QLineEdit* SkipField(const char* name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  // Only the length is limited, to 99999 at most in digits; other characters can be typed too and
  // reach the model's check.
  field->setMaxLength(5);
  field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
  return field;
}

}  // namespace

TViewSelectedDialog::TViewSelectedDialog(TDialogs& messages, QWidget* parent)
    : QDialog(parent), Messages(messages) {
  setWindowTitle(QStringLiteral("View selected"));
  First = SkipField("SkipFirstEdit", this);
  Last = SkipField("SkipLastEdit", this);
  Ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  // Enter in either field presses OK.
  Ok->setDefault(true);
  // Qt makes dialog buttons auto-default, so a focused Cancel would otherwise take Enter over from
  // OK.
  cancel->setAutoDefault(false);
  connect(Ok, &QPushButton::clicked, this, &TViewSelectedDialog::OKClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Skip first"), this), 0, 0);
  grid->addWidget(First, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Skip last"), this), 1, 0);
  grid->addWidget(Last, 1, 1);
  // Spans both rows, so the words complete either field's label.
  grid->addWidget(new QLabel(QStringLiteral("bytes of each datablock"), this), 0, 2, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Ok);
  buttons->addWidget(cancel);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addLayout(buttons);
}

bool TViewSelectedDialog::Run(TViewSelDlg& model) {
  Model = &model;
  First->setText(Latin1Text(model.SkipFirstEdit.Text));
  Last->setText(Latin1Text(model.SkipLastEdit.Text));
  First->setFocus();
  First->selectAll();
  // exec() runs its own event loop, and OKClick is called from within it while Model is still set.
  const bool accepted = exec() == QDialog::Accepted;
  Model = nullptr;
  return accepted;
}

void TViewSelectedDialog::OKClick() {
  if (!Model) return;
  Model->SkipFirstEdit.Text = Latin1Bytes(First->text());
  Model->SkipLastEdit.Text = Latin1Bytes(Last->text());
  const std::optional<TDataMessage> refusal = Model->OKClick();
  if (refusal)
    Messages.Message(refusal->Text, refusal->Title);
  else
    accept();
}

}  // namespace qtui
