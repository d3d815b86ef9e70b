// The Data Window dialog is wired to its model: each view shows its own
// controls, typing in the dump reaches the data and lights "OK", Enter in a
// field never closes the window, the picture shows the model's pixels, and
// the window's radix stays its own. The "View selected" dialog applies its
// rule.
#include "qt/data_window_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "qt/dump_view.h"
#include "qt/qt_dialogs.h"
#include "qt/view_selected_dialog.h"
#include "support/tape_builder.h"
#include "tape/auxproc.h"
#include "tape/settings.h"
#include "ui/main_form.h"
#include "ui/scripted_dialogs.h"

namespace {

using Bytes = std::vector<uint8_t>;

void PressKey(QWidget* widget, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
}

void Click(QWidget* widget) {
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

// A model opened on data as the main window opens it: no flag or checksum
// bytes, so the dump can be edited.
void Load(TDataW& model, const Bytes& data, TDataView view) {
  model.FlagCount = 0;
  model.ChecksumSize = 0;
  model.RawLastBits = 8;
  model.LoadData(data);
  model.SelectView(view);
  model.SwitchView();
  model.UpdateLabels();
  model.RefreshView();
}

template <class T>
T* Child(QWidget& dialog, const char* name) {
  T* child = dialog.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Runs the dialog modally; during runs once it shows, and must close it.
bool RunWith(qtui::TDataWindowDialog& dialog, TDataW& model, const std::function<void()>& during) {
  QTimer::singleShot(0, &dialog, during);
  return dialog.Run(model);
}

class DataWindowDialog : public ::testing::Test {
 protected:
  DataWindowDialog() { model.ShowHex = true; }

  TScriptedDialogs messages;
  qtui::TDataWindowDialog dialog{messages};
  TDataW model;
};

TEST_F(DataWindowDialog, EachViewShowsItsOwnControls) {
  Load(model, Bytes(6912, 0x38), dvDump);
  struct TSeen {
    bool Dump, Search, Current, Picture, Scr, Text, Prog, Start, Upper;
    std::string Option;
  };
  std::vector<TSeen> seen;
  RunWith(dialog, model, [&] {
    auto* views = Child<QComboBox>(dialog, "ViewList");
    for (int view : {dvDump, dvScreen, dvBasic, dvDisassembly, dvSystemVariables}) {
      views->setCurrentIndex(view);
      emit views->activated(view);
      seen.push_back(
          {Child<QWidget>(dialog, "DumpList")->isVisible(), Child<QWidget>(dialog, "SearchRow")->isVisible(),
           Child<QWidget>(dialog, "CurrentAddressEdit")->isVisible(),
           Child<QWidget>(dialog, "Picture")->isVisible(),
           Child<QWidget>(dialog, "SaveToScrButton")->isVisible(),
           Child<QWidget>(dialog, "TextArea")->isVisible(), Child<QWidget>(dialog, "ProgEdit")->isVisible(),
           Child<QWidget>(dialog, "StartEdit")->isVisible(),
           Child<QWidget>(dialog, "UpperPanel")->isVisible(),
           Child<QCheckBox>(dialog, "OptionBox1")->isVisible()
               ? Child<QCheckBox>(dialog, "OptionBox1")->text().toStdString()
               : ""});
    }
    dialog.reject();
  });
  ASSERT_EQ(seen.size(), 5u);
  // Dump: the list, its address field and the search row.
  EXPECT_TRUE(seen[0].Dump && seen[0].Search && seen[0].Current);
  EXPECT_FALSE(seen[0].Picture || seen[0].Text || seen[0].Prog || seen[0].Start);
  // Screen: the picture with "Save to SCR" and "Hide attributes".
  EXPECT_TRUE(seen[1].Picture && seen[1].Scr);
  EXPECT_FALSE(seen[1].Dump || seen[1].Search || seen[1].Text);
  EXPECT_EQ(seen[1].Option, "Hide attributes");
  // BASIC and disassembly: the text area with their fields and options.
  EXPECT_TRUE(seen[2].Text && seen[2].Prog && !seen[2].Start);
  EXPECT_EQ(seen[2].Option, "Show numbers");
  EXPECT_TRUE(seen[3].Text && seen[3].Start && !seen[3].Prog);
  EXPECT_EQ(seen[3].Option, "Show ROM labels");
  EXPECT_TRUE(seen[4].Text && !seen[4].Prog && !seen[4].Start && !seen[4].Dump);
  EXPECT_EQ(seen[4].Option, "");
  for (const TSeen& s : seen) EXPECT_TRUE(s.Upper);
  const QString sysvars = dialog.Text()->toPlainText();
  EXPECT_TRUE(sysvars.startsWith(QStringLiteral("5C00 KSTATE"))) << sysvars.left(40).toStdString();
}

// The window keeps one size as the views change, and it fits a 1366 x 768
// screen with room for a title bar and a panel.
TEST_F(DataWindowDialog, OneSizeForEveryViewThatFitsASmallScreen) {
  Load(model, Bytes(6912, 0x38), dvDump);
  std::vector<QSize> sizes;
  RunWith(dialog, model, [&] {
    auto* views = Child<QComboBox>(dialog, "ViewList");
    for (int view : {dvDump, dvScreen, dvBasic, dvDisassembly, dvSystemVariables, dvDump}) {
      views->setCurrentIndex(view);
      emit views->activated(view);
      QApplication::processEvents();
      sizes.push_back(dialog.size());
    }
    dialog.reject();
  });
  ASSERT_EQ(sizes.size(), 6u);
  for (const QSize& size : sizes) EXPECT_EQ(size, sizes[0]);
  EXPECT_LE(sizes[0].width(), 1366);
  EXPECT_LE(sizes[0].height(), 768 - 80);
}

TEST_F(DataWindowDialog, TheHeaderViewHidesTheUpperPanel) {
  Bytes header{0, 3, 'n', 'a', 'm', 'e', ' ', ' ', ' ', ' ', ' ', ' ', 0, 0x1B, 0, 0x40, 0, 0x80, 0};
  Load(model, header, dvHeader);
  bool upper = true, panel = false;
  std::string name, type;
  RunWith(dialog, model, [&] {
    upper = Child<QWidget>(dialog, "UpperPanel")->isVisible();
    panel = Child<QWidget>(dialog, "HeaderPanel")->isVisible();
    name = Child<QLineEdit>(dialog, "NameEdit")->text().toStdString();
    type = Child<QComboBox>(dialog, "TypeList")->currentText().toStdString();
    dialog.reject();
  });
  EXPECT_FALSE(upper);
  EXPECT_TRUE(panel);
  EXPECT_EQ(name, "name      ");
  EXPECT_EQ(type, "Bytes");
}

// "OK" starts disabled and lights with the first change of the data; Enter
// in a field parses it without closing the window; "OK" then closes it.
TEST_F(DataWindowDialog, OkIsDisabledUntilTheDataChanges) {
  Load(model, Bytes{0x11, 0x22, 0x33}, dvDump);
  bool okAtStart = true, okAfterTyping = false, openAfterEnter = false;
  RunWith(dialog, model, [&] {
    auto* ok = Child<QPushButton>(dialog, "OkButton");
    okAtStart = ok->isEnabled();
    PressKey(dialog.Dump(), Qt::Key_Right);
    PressKey(dialog.Dump(), Qt::Key_A, QStringLiteral("a"));
    PressKey(dialog.Dump(), Qt::Key_B, QStringLiteral("b"));
    okAfterTyping = ok->isEnabled();
    auto* base = Child<QLineEdit>(dialog, "BaseAddressEdit");
    base->setFocus();
    base->selectAll();
    for (QChar c : QStringLiteral("8000")) PressKey(base, 0, QString(c));
    PressKey(base, Qt::Key_Return);
    openAfterEnter = dialog.isVisible();
    ok->click();
  });
  EXPECT_FALSE(okAtStart);
  EXPECT_TRUE(okAfterTyping);
  EXPECT_TRUE(openAfterEnter);
  EXPECT_EQ(model.RawData, (Bytes{0x11, 0xAB, 0x33}));
  EXPECT_EQ(model.BaseAddress, 0x8000);
}

TEST_F(DataWindowDialog, AnOutOfRangeFieldShowsItsMessageAndChangesNothing) {
  Load(model, Bytes{1, 2, 3}, dvDump);
  RunWith(dialog, model, [&] {
    auto* count = Child<QLineEdit>(dialog, "CountEdit");
    count->setText(QString());
    for (QChar c : QStringLiteral("9")) PressKey(count, 0, QString(c));
    Child<QPushButton>(dialog, "ByteDropButton")->click();
    dialog.reject();
  });
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].Title, "Input error");
  EXPECT_EQ(model.RawLength, 3);
}

TEST_F(DataWindowDialog, ThePictureShowsTheModelsPixelsAndFlashes) {
  Bytes screen(6912, 0);
  std::fill(screen.begin() + 6144, screen.end(), uint8_t(0x38));
  screen[6144] = 0xC1;  // flash, bright, blue ink on black
  screen[0] = 0x80;     // the top left pixel is ink
  Load(model, screen, dvScreen);
  QImage shown;
  bool flashing = false;
  RunWith(dialog, model, [&] {
    shown = dialog.PictureLabel()->pixmap().toImage();
    flashing = dialog.FlashTimer()->isActive() && dialog.FlashTimer()->interval() == 320;
    dialog.reject();
  });
  ASSERT_FALSE(shown.isNull());
  const int scale = shown.width() / 256;
  ASSERT_GE(scale, 1);
  EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0x0000FFu) << "bright blue ink";
  EXPECT_EQ(shown.pixel(scale, 0) & 0xFFFFFF, 0x000000u) << "black paper";
  EXPECT_EQ(shown.pixel(8 * scale, 0) & 0xFFFFFF, 0xBFBFBFu) << "white-grey paper of attribute 0x38";
  EXPECT_TRUE(flashing);
  EXPECT_FALSE(dialog.FlashTimer()->isActive()) << "closing stops the flashing";
}

// The radix panel switches the window's radix; the main window gets its own
// back when the window closes, and the next opening shows the window's.
TEST(DataWindowRadix, TheWindowsRadixIsKeptApartFromTheMainWindows) {
  TempDir dir;
  const std::string path = dir.Path("t.tzx");
  TapeBuilder().Standard(1000, {0xFF, 1, 2, 0xFC}).Save(path);
  qtui::TQtDialogs dialogs(nullptr, nullptr);
  TMainForm form(dialogs);
  form.OpenInto(form.LeftWindow, form.RightWindow, path);
  form.SelectLine(form.LeftWindow, 0);
  form.Panel.Button1.Enabled = false;  // nothing to commit first

  std::vector<std::string> panels;
  auto clickRadixThenCancel = [&] {
    qtui::TDataWindowDialog* window = dialogs.DataWindowDialog();
    auto* panel = Child<QLabel>(*window, "StatusPanel");
    panels.push_back(panel->text().toStdString());
    Click(panel);
    panels.push_back(panel->text().toStdString());
    window->reject();
  };
  // The dialog is made at the first opening; the timer finds it then. The
  // timers die with the test, should the window not open.
  QObject owner;
  QTimer::singleShot(0, &owner, clickRadixThenCancel);
  form.OpenDataWindow(-1);
  EXPECT_FALSE(form.Settings.ShowHex);
  QTimer::singleShot(0, &owner, clickRadixThenCancel);
  form.OpenDataWindow(-1);
  EXPECT_FALSE(form.Settings.ShowHex);
  EXPECT_EQ(panels, (std::vector<std::string>{"Hex", "Dec", "Dec", "Hex"}));
}

TEST(ViewSelectedDialog, OkAppliesTheRuleAndEnterIsOk) {
  TScriptedDialogs messages;
  TViewSelDlg model;
  qtui::TViewSelectedDialog dialog(messages);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "View selected");
  bool stayedOpen = false;
  std::string shownFirst;
  QTimer::singleShot(0, [&] {
    shownFirst = dialog.SkipFirst()->text().toStdString();
    dialog.SkipFirst()->setText(QStringLiteral("70000"));
    dialog.OkButton()->click();
    stayedOpen = dialog.isVisible();
    dialog.SkipFirst()->setText(QStringLiteral("2"));
    dialog.SkipLast()->setText(QStringLiteral("3"));
    PressKey(dialog.SkipLast(), Qt::Key_Return);
  });
  EXPECT_TRUE(dialog.Run(model));
  EXPECT_EQ(shownFirst, "0");
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].Title, "Convert error");
  EXPECT_EQ(model.SkipFirst, 2);
  EXPECT_EQ(model.SkipLast, 3);

  QTimer::singleShot(0, [&] { PressKey(&dialog, Qt::Key_Escape); });
  EXPECT_FALSE(dialog.Run(model));
}

}  // namespace
