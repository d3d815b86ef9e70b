// The dialogs of "Play to WAV...": the sample-rate dialog applies its model's
// rule to what is typed, and the progress dialog reports its Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "qt/progress_dialog.h"
#include "qt/qt_dialogs.h"
#include "qt/sample_rate_dialog.h"
#include "ui/scripted_dialogs.h"

namespace {

void PressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

}  // namespace

TEST(SampleRateDialog, OkAndEnterApplyTheRule_EscapeCancels_TheRateIsRemembered) {
  TScriptedDialogs messages;
  TSampleRateDlg model;
  qtui::TSampleRateDialog dialog(model, messages);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Sample rate");
  EXPECT_EQ(dialog.ComboBox()->count(), 13);
  EXPECT_TRUE(dialog.ComboBox()->isEditable());

  std::string shownText;
  bool stayedOpen = false;
  QTimer::singleShot(0, [&] {
    shownText = dialog.ComboBox()->currentText().toStdString();
    dialog.ComboBox()->setEditText(QStringLiteral("4999"));
    dialog.OkButton()->click();
    stayedOpen = dialog.isVisible();
    dialog.ComboBox()->setEditText(QStringLiteral("48000"));
    PressKey(dialog.ComboBox()->lineEdit(), Qt::Key_Return);
  });
  EXPECT_EQ(dialog.Run(model), std::optional<int32_t>(48000));
  EXPECT_EQ(shownText, "44100");
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(messages.Messages(),
            (std::vector<TShown>{
                {"message", "Sample rate should be between 5000 and 3500000", "Range check error"}}));

  QTimer::singleShot(0, [&] {
    shownText = dialog.ComboBox()->currentText().toStdString();
    dialog.ComboBox()->setEditText(QStringLiteral("8000"));
    PressKey(&dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.Run(model), std::nullopt);
  EXPECT_EQ(shownText, "48000");
  EXPECT_EQ(model.Rate, 48000);
}

// Enter where the dialog's focus really is, on the combo box (a dialog shown
// without a window manager keeps it there), presses OK with the rate shown,
// at once and after a rate was typed.
TEST(SampleRateDialog, EnterOnTheComboBoxPressesOkWithTheRateShown) {
  TScriptedDialogs messages;
  TSampleRateDlg model;
  qtui::TSampleRateDialog dialog(model, messages);
  QTimer::singleShot(0, [&] { PressKey(dialog.ComboBox(), Qt::Key_Return); });
  EXPECT_EQ(dialog.Run(model), std::optional<int32_t>(44100));
  QTimer::singleShot(0, [&] {
    dialog.ComboBox()->setEditText(QStringLiteral("50000"));
    PressKey(dialog.ComboBox(), Qt::Key_Enter);
  });
  EXPECT_EQ(dialog.Run(model), std::optional<int32_t>(50000));
  EXPECT_TRUE(messages.Shown.empty());
}

// The shape's controls show the model's shape, keep within their ranges, and
// OK hands what they show back; Cancel leaves the model as it was.
TEST(SampleRateDialog, ShapeControls) {
  TScriptedDialogs messages;
  TSampleRateDlg model;
  model.Shape = {true, 40, 95};
  qtui::TSampleRateDialog dialog(model, messages);
  TSignalShape shown;
  QTimer::singleShot(0, [&] {
    shown = {dialog.InvertBox()->isChecked(), dialog.VolumeBox()->value(), dialog.SpeedBox()->value()};
    dialog.InvertBox()->setChecked(false);
    dialog.VolumeBox()->setValue(150);
    dialog.SpeedBox()->setValue(50);
    dialog.OkButton()->click();
  });
  EXPECT_EQ(dialog.Run(model), std::optional<int32_t>(44100));
  EXPECT_EQ(shown, (TSignalShape{true, 40, 95}));
  EXPECT_EQ(model.Shape, (TSignalShape{false, 100, 90}));
  QTimer::singleShot(0, [&] {
    dialog.VolumeBox()->setValue(10);
    PressKey(&dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.Run(model), std::nullopt);
  EXPECT_EQ(model.Shape, (TSignalShape{false, 100, 90}));
}

TEST(ProgressDialog, ModalWhileShown_CancelIsReportedAtTheNextStep) {
  qtui::TQtDialogs dialogs(nullptr, nullptr);
  dialogs.ShowProgress("Saving...");
  qtui::TProgressDialog* progress = dialogs.ProgressDialog();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(progress->windowTitle().toStdString(), "Saving...");
  EXPECT_EQ(progress->windowModality(), Qt::ApplicationModal);
  EXPECT_TRUE(dialogs.StepProgress(0.5));
  EXPECT_EQ(progress->Bar()->value(), progress->Bar()->maximum() / 2);

  progress->CancelButton()->click();
  EXPECT_TRUE(progress->isVisible());  // until the rendering ends
  EXPECT_FALSE(dialogs.StepProgress(0.6));
  dialogs.HideProgress();
  EXPECT_FALSE(progress->isVisible());

  // Shown again for the next rendering: not cancelled, bar back at 0.
  dialogs.ShowProgress("Saving...");
  EXPECT_EQ(progress->Bar()->value(), 0);
  EXPECT_TRUE(dialogs.StepProgress(0.1));
  dialogs.HideProgress();
}
