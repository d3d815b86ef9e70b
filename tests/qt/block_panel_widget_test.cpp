// The editor panel's widgets are wired to the model: a clicked line shows its
// block, typing reaches the model and enables the buttons, a failing checksum
// is red, and tape texts pass as Latin-1.
#include "qt/block_panel_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "qt/main_window.h"
#include "qt/tape_list.h"
#include "qt_test_values.h"
#include "support/tape_builder.h"
#include "tape/auxproc.h"
#include "ui/scripted_dialogs.h"
#include "widget_events.h"

namespace {

// One key typed into widget, as the keyboard would deliver it.
void Type(QWidget* widget, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  // sendEvent delivers directly and returns after the widget has handled the key, so a test can
  // check the model on the next line without running an event loop.
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &release);
}

// Each test gets its own window, built on scripted dialogs so that no real dialog waits for an
// answer.
class BlockPanelWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt calls a child visible only when its parents are shown, so the isVisible checks depend on
    // this.
    window.show();
    list = window.List(TMenu::Left);
    panel = window.EditorPanel();
  }

  // Rows count from 0 while tape blocks count from 1: row 1 is block 2. The file name is fixed, so
  // a second call in a test overwrites the first tape.
  void OpenAndClick(const TapeBuilder& tape, int row) {
    const std::string name = Dir.Path("t.tzx");
    tape.Save(name);
    window.OpenCommandLine({name});
    qttest::Click(list->viewport(), qttest::RowCentre(list, row), Qt::LeftButton);
  }
  // Gives null when the named widget is not a T, so a test can assert on the pointer before using
  // it.
  template <class T>
  T* Get(const char* name) {
    return qobject_cast<T*>(panel->Widget(name));
  }

  TempDir Dir;
  TScriptedDialogs dialogs;
  // Declared after dialogs, whose address it takes, and therefore destroyed before them.
  qtui::TMainWindow window{&dialogs};
  qtui::TTapeList* list = nullptr;
  qtui::TBlockPanelWidget* panel = nullptr;
};

TEST_F(BlockPanelWidgetTest, AClickedLineShowsItsBlockAndTypingEnablesCommit) {
  OpenAndClick(TapeBuilder().Pause(1).Turbo({0xFF, 1, 0xFE}, 8, 700), 1);
  auto* pilot = Get<QLineEdit>("Edit1");
  auto* commit = Get<QPushButton>("Button1");
  auto* revert = Get<QPushButton>("Button2");
  ASSERT_TRUE(pilot && commit && revert);
  EXPECT_TRUE(pilot->isVisible());
  EXPECT_EQ(Str(pilot->text()), "2168");
  EXPECT_EQ(Str(Get<QLineEdit>("Edit7")->text()), "700");
  EXPECT_EQ(Str(Get<QLabel>("Label8")->text()), "Data length 3 bytes");
  // The same widgets serve every kind of block, and those that the current block does not use are
  // hidden.
  EXPECT_FALSE(Get<QLineEdit>("Edit8")->isVisible());
  EXPECT_TRUE(commit->isVisible());
  EXPECT_FALSE(commit->isEnabled());

  // Backspace removes the 8 of 2168 and the 9 takes its place, giving 2169.
  Type(pilot, Qt::Key_Backspace, QString());
  Type(pilot, Qt::Key_9, QStringLiteral("9"));
  EXPECT_EQ(window.Form().Panel.Edit1.Text, "2169");
  EXPECT_TRUE(window.Form().Panel.Edit1.Modified);
  EXPECT_TRUE(commit->isEnabled());
  EXPECT_TRUE(revert->isEnabled());

  // The radix switch shows the stored block again, in hexadecimal.
  window.Form().StatusBarClick(0);
  // 878 is 2168 in hexadecimal. The typed 2169 would be 879, so the uncommitted edit has been
  // dropped.
  EXPECT_EQ(Str(pilot->text()), "878");
  EXPECT_FALSE(commit->isEnabled());

  // A memo's edit counts too; the program's own filling does not.
  qttest::Click(list->viewport(), qttest::RowCentre(list, 0), Qt::LeftButton);
  EXPECT_EQ(Str(Get<QLabel>("Label2")->text()), "Pause for");
  EXPECT_EQ(Str(pilot->text()), "1");
  EXPECT_FALSE(Get<QLineEdit>("Edit2")->isVisible());
  // The body of a message block is the display time, the text length and the text: 5 seconds and 3
  // characters, with a carriage return as the line break.
  OpenAndClick(TapeBuilder().Raw(0x31, Bytes{5, 3, 'a', '\r', 'b'}), 0);
  auto* memo = Get<QPlainTextEdit>("Memo1");
  // Line ends differ by place: a lone CR on the tape, a newline in the widget, and CR LF in the
  // model's text below.
  EXPECT_EQ(Str(memo->toPlainText()), "a\nb");
  EXPECT_FALSE(commit->isEnabled());
  memo->moveCursor(QTextCursor::End);
  Type(memo, Qt::Key_Return, QStringLiteral("\r"));
  Type(memo, Qt::Key_C, QStringLiteral("c"));
  EXPECT_EQ(window.Form().Panel.Memo1.Text, "a\r\nb\r\nc");
  EXPECT_TRUE(commit->isEnabled());
}

TEST_F(BlockPanelWidgetTest, ACommitLeavesTheCurrentListAlone) {
  const std::string other = Dir.Path("other.tzx");
  TapeBuilder().Text("other").Save(other);
  window.Form().OpenInto(window.Form().RightWindow, window.Form().LeftWindow, other);
  // Qt gives keyboard focus only within the active window; without this the hasFocus checks could
  // not hold.
  QApplication::setActiveWindow(&window);
  OpenAndClick(TapeBuilder().Pause(1), 0);
  auto* pause = Get<QLineEdit>("Edit1");
  // Focus given for a mouse reason does not select the text as tabbing would, so the 2 is added to
  // the 1 and makes 12.
  pause->setFocus(Qt::MouseFocusReason);
  Type(pause, Qt::Key_2, QStringLiteral("2"));
  auto* commit = Get<QPushButton>("Button1");
  commit->setFocus(Qt::MouseFocusReason);
  // The button must really hold the focus, or disabling it would move nothing and the checks below
  // would prove nothing.
  ASSERT_TRUE(commit->hasFocus());
  commit->click();
  // The disabled button passed the focus on, but not to a list.
  EXPECT_EQ(window.Form().CurrentWindow, &window.Form().LeftWindow);
  EXPECT_EQ(window.Form().LeftTape.Body(1)[0], 12);
  EXPECT_EQ(Str(pause->text()), "12");
  EXPECT_TRUE(panel->hasFocus());
}

TEST_F(BlockPanelWidgetTest, AFailingChecksumIsRedAndTapeTextsAreLatin1) {
  // The right checksum is the XOR of the bytes before it: 0xFF ^ 0xC3 = 0x3C, or 60. The stored
  // 0x0A is 10, and the label pads both to three digits.
  OpenAndClick(TapeBuilder().Standard(0, {0xFF, 0xC3, 0x0A}).Text("caf\xE9"), 0);
  auto* checksum = Get<QLabel>("Label11");
  EXPECT_TRUE(checksum->isVisible());
  EXPECT_EQ(Str(checksum->text()), "Checksum byte 010 (should be 060)");
  EXPECT_NE(checksum->styleSheet().indexOf(QStringLiteral("red")), -1);

  qttest::Click(list->viewport(), qttest::RowCentre(list, 1), Qt::LeftButton);
  auto* text = Get<QLineEdit>("Edit8");
  EXPECT_EQ(text->text(), QStringLiteral("caf") + QChar(0xE9));
  Type(text, Qt::Key_Eacute, QString(QChar(0xE9)));
  // Each é is the single byte E9 in the model; as UTF-8 it would take two.
  EXPECT_EQ(window.Form().Panel.Edit8.Text, "caf\xE9\xE9");
}

TEST_F(BlockPanelWidgetTest, AFullMemoTakesNoMoreTyping) {
  // The message block keeps its text length in one byte, so 255 characters is the most it can
  // hold.
  const std::string full(255, 'm');
  OpenAndClick(TapeBuilder().Raw(0x31, Bytes{5, 255} + Bytes(full.begin(), full.end())), 0);
  auto* memo = Get<QPlainTextEdit>("Memo1");
  memo->moveCursor(QTextCursor::End);
  Type(memo, Qt::Key_X, QStringLiteral("x"));
  EXPECT_EQ(Str(memo->toPlainText()), full);
  EXPECT_EQ(window.Form().Panel.Memo1.Text, full);
  // A refused key is no edit, so there is nothing to revert and the button stays disabled.
  EXPECT_FALSE(Get<QPushButton>("Button2")->isEnabled());
  // Shortening it is an edit like any other.
  Type(memo, Qt::Key_Backspace, QString());
  EXPECT_EQ(window.Form().Panel.Memo1.Text, std::string(254, 'm'));
  EXPECT_TRUE(Get<QPushButton>("Button2")->isEnabled());
}

// The fixture opens no tape by itself, so this is the panel as the program starts.
TEST_F(BlockPanelWidgetTest, WithoutABlockThePanelIsEmpty) {
  for (const char* name : {"Edit1", "Edit7", "Label1", "Memo1", "Button1", "Button2", "Panel2"})
    EXPECT_FALSE(panel->Widget(name)->isVisible()) << name;
}

}  // namespace
