// The "View selected" dialog over TViewSelDlg: how many bytes to skip at the
// start and the end of each data block joined. OK (also Enter) applies the
// model's rule and stays open on a refusal; Cancel (also Escape) ends.
#pragma once

#include <QDialog>

#include "ui/dialogs.h"
#include "views/data_window_open.h"

class QLineEdit;
class QPushButton;

namespace qtui {

class TViewSelectedDialog : public QDialog {
  Q_OBJECT
 public:
  // Refusals are shown through messages.
  explicit TViewSelectedDialog(TDialogs& messages, QWidget* parent = nullptr);

  // Shows the model's fields, modally: true when OK was accepted.
  bool Run(TViewSelDlg& model);

  QLineEdit* SkipFirst() const { return First; }
  QLineEdit* SkipLast() const { return Last; }
  QPushButton* OkButton() const { return Ok; }

 private:
  void OKClick();

  TDialogs& Messages;
  TViewSelDlg* Model = nullptr;
  QLineEdit* First;
  QLineEdit* Last;
  QPushButton* Ok;
};

}  // namespace qtui
