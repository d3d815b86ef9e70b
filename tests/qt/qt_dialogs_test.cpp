// The Qt dialogs show the texts, titles, buttons and filters they are given
// and return what the user chose. Each test answers the modal dialog from a
// timer while it is open, keeps what it saw, and checks it once the dialog
// has closed.
#include "qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "qt_test_values.h"
#include "ui/dialogs.h"

namespace {

using qtui::TQtDialogs;

// Runs answer on the modal dialog as soon as it is shown. answer only looks
// and clicks: an assertion in it would return before the dialog closes and
// leave the test waiting for ever. A dialog that answer leaves open is
// cancelled.
void WhenShown(std::function<void(QWidget*)> answer) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      poll->stop();
      poll->deleteLater();
      answer(dialog);
      if (dialog->isVisible()) {
        if (auto* modal = qobject_cast<QDialog*>(dialog))
          modal->reject();
        else
          dialog->close();
      }
    }
  });
  poll->start();
}

TEST(QtDialogs, MessageShowsTextAndTitleWithOneOkButton) {
  TQtDialogs dialogs(nullptr, nullptr);
  std::string title, text;
  int buttons = -1;
  WhenShown([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) return;
    title = Str(box->windowTitle());
    text = Str(box->text());
    buttons = int(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  dialogs.Message("Unrecognized TZX signature.", "Load error");
  EXPECT_EQ(title, "Load error");
  EXPECT_EQ(text, "Unrecognized TZX signature.");
  EXPECT_EQ(buttons, 1);
}

TEST(QtDialogs, QuestionsAnswerWithTheButtonChosen_EscapeCancelsOrSaysNo) {
  TQtDialogs dialogs(nullptr, nullptr);
  const struct {
    TQuestion buttons;
    QMessageBox::StandardButton click;  // NoButton: Escape
    TAnswer expected;
  } cases[] = {
      {TQuestion::YesNoCancel, QMessageBox::Yes, TAnswer::Yes},
      {TQuestion::YesNoCancel, QMessageBox::No, TAnswer::No},
      {TQuestion::YesNoCancel, QMessageBox::Cancel, TAnswer::Cancel},
      {TQuestion::YesNoCancel, QMessageBox::NoButton, TAnswer::Cancel},
      {TQuestion::YesNo, QMessageBox::Yes, TAnswer::Yes},
      {TQuestion::YesNo, QMessageBox::NoButton, TAnswer::No},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.click));
    int buttons = -1;
    WhenShown([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) return;
      buttons = int(box->buttons().size());
      if (c.click == QMessageBox::NoButton)
        box->reject();  // what Escape does
      else
        box->button(c.click)->click();
    });
    EXPECT_EQ(dialogs.Ask("The previous file is modified. Save?", "Warning", c.buttons), c.expected);
    EXPECT_EQ(buttons, c.buttons == TQuestion::YesNoCancel ? 3 : 2);
  }
}

TEST(QtDialogs, OpenDialogOffersTheTapeFiltersAndReturnsTheChosenFile) {
  TQtDialogs dialogs(nullptr, nullptr);
  const QString tape = QFileInfo(QStringLiteral("tests/data/zasm_tzx.tzx")).absoluteFilePath();
  QStringList filters;
  bool existingOnly = false;
  WhenShown([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (!dialog) return;
    filters = dialog->nameFilters();
    existingOnly = dialog->fileMode() == QFileDialog::ExistingFile;
    dialog->selectFile(tape);
    static_cast<QDialog*>(dialog)->accept();  // runs the file dialog's own accept
  });
  const auto chosen = dialogs.OpenFile(TapeOpenDialog());
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, Str(tape));
  EXPECT_EQ(filters, qtui::QtNameFilters(TapeOpenDialog().Filter));
  EXPECT_TRUE(existingOnly);

  WhenShown([](QWidget*) {});  // left open: cancelled
  EXPECT_FALSE(dialogs.OpenFile(TapeOpenDialog()).has_value());
}

TEST(QtDialogs, SaveDialogAsksBeforeOverwriting) {
  TQtDialogs dialogs(nullptr, nullptr);
  bool saving = false, confirms = false;
  QString suffix = QStringLiteral("unset");
  WhenShown([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (!dialog) return;
    saving = dialog->acceptMode() == QFileDialog::AcceptSave;
    confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    suffix = dialog->defaultSuffix();
    dialog->reject();
  });
  EXPECT_FALSE(dialogs.SaveFile(TapeSaveDialog()).has_value());
  EXPECT_TRUE(saving);
  EXPECT_TRUE(confirms);
  EXPECT_TRUE(suffix.isEmpty());
}

// The save dialog starts in the folder and with the name it is given; a
// name typed without an extension gets the chosen filter's.
TEST(QtDialogs, SaveDialogStartsWhereToldAndAddsTheFiltersExtension) {
  TQtDialogs dialogs(nullptr, nullptr);
  const QString folder = QFileInfo(QStringLiteral("tests/data")).absoluteFilePath();
  TFileDialogOptions options = TapeSaveDialog();
  options.Folder = Str(folder);
  options.Name = "zasm_tzx.tzx";
  for (const int filter : {0, 1}) {
    SCOPED_TRACE(filter);
    QString startFolder, startName;
    WhenShown([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog) return;
      startFolder = dialog->directory().absolutePath();
      startName = dialog->selectedFiles().value(0);
      dialog->selectNameFilter(dialog->nameFilters().value(filter));
      dialog->selectFile(folder + QStringLiteral("/no-such-game"));
      static_cast<QDialog*>(dialog)->accept();
    });
    const auto chosen = dialogs.SaveFile(options);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, Str(folder) + (filter == 0 ? "/no-such-game.tzx" : "/no-such-game.pzx"));
    EXPECT_EQ(startFolder, folder);
    EXPECT_EQ(startName, folder + QStringLiteral("/zasm_tzx.tzx"));
  }
}

}  // namespace
