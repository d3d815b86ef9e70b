// The small pieces of the widgets that hold a rule of their own: the block
// number column, path shortening, the file dialog filters and the menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>

#include "qt/block_panel_widget.h"
#include "qt/file_label.h"
#include "qt/help_window.h"
#include "qt/main_window.h"
#include "qt/menu_actions.h"
#include "qt/qt_dialogs.h"
#include "qt/status_panels.h"
#include "qt/tape_line_delegate.h"
#include "qt/tape_list.h"
#include "qt_test_values.h"
#include "ui/help_text.h"
#include "ui/scripted_dialogs.h"

namespace {

// The cut falls right after the number, so the blanks behind it stay with the rest and the two
// parts joined give the line back: "  7  Pure tone" becomes "  7" and "  Pure tone". Where no
// number is found, the number is empty and the line comes back whole.
TEST(SplitIndexField, TheBlockNumberIsCutOffWithItsLeadingBlanks) {
  const struct {
    const char* line;
    const char* number;
    const char* rest;
  } cases[] = {
      {"  7  Pure tone", "  7", "  Pure tone"},
      {"123  Group end", "123", "  Group end"},
      {" 1F  Loop end", " 1F", "  Loop end"},  // hexadecimal radix
      {"Pure tone", "", "Pure tone"},          // no number
      {"12ab  x", "", "12ab  x"},              // not a number field
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto [number, rest] = qtui::SplitIndexField(QString::fromLatin1(c.line));
    EXPECT_EQ(Str(number), c.number);
    EXPECT_EQ(Str(rest), c.rest);
  }
}

// The sign goes in before the last leading blank and brings none of its own there: two blanks
// become blank, sign, blank. A line without leading blanks gets the sign and one blank in front.
// An expanded line is left as it is.
TEST(ShownDescription, ACollapsedLineCarriesAnExpanderSign) {
  EXPECT_EQ(Str(qtui::ShownDescription(QStringLiteral("  Group start: x"), false)), "  Group start: x");
  EXPECT_EQ(qtui::ShownDescription(QStringLiteral("  Group start: x"), true),
            QStringLiteral(" \u25B8 Group start: x"));
  EXPECT_EQ(qtui::ShownDescription(QStringLiteral("Loop"), true), QStringLiteral("\u25B8 Loop"));
}

// The widths are measured from the expected results in the application's font, so the test holds
// whatever font the machine has.
TEST(MinimizePath, LeadingFoldersGiveWayFirst) {
  const QFontMetrics metrics(QApplication::font());
  const QString path = QStringLiteral("/home/user/tapes/games/elautobus.tzx");
  const int full = metrics.horizontalAdvance(path);
  EXPECT_EQ(qtui::MinimizePath(path, metrics, full), path);

  const QString shorter = QStringLiteral("/.../tapes/games/elautobus.tzx");
  // The limit is exactly the width of the expected text, so a result that just fits must be
  // accepted. It also has to be the longest one that fits: dropping "home" and "user" is enough
  // here, and "tapes" must stay.
  EXPECT_EQ(qtui::MinimizePath(path, metrics, metrics.horizontalAdvance(shorter)), shorter);
  const QString shortest = QStringLiteral("/.../elautobus.tzx");
  EXPECT_EQ(qtui::MinimizePath(path, metrics, metrics.horizontalAdvance(shortest)), shortest);

  // Narrower still: the name itself is cut, and the result always fits.
  const int tiny = metrics.horizontalAdvance(QStringLiteral("/.../elau"));
  const QString cut = qtui::MinimizePath(path, metrics, tiny);
  EXPECT_LE(metrics.horizontalAdvance(cut), tiny);
  EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << Str(cut);
}

// The caption keeps its own "(*.tzx)" as text, and a last pair of parentheses is added with the
// patterns Qt matches. Both cases are listed because file names may be matched case-sensitively.
TEST(QtNameFilters, EachPairBecomesAFilterThatFindsBothCases) {
  const QStringList open = qtui::QtNameFilters(TapeOpenDialog().Filter);
  // An ASSERT, since the lines below index the list: one filter for the three formats together,
  // then one for each.
  ASSERT_EQ(open.size(), 4);
  EXPECT_EQ(
      Str(open[0]),
      "ZX Tape files (*.tzx), TAP files (*.tap), PZX files (*.pzx) (*.tzx *.TZX *.tap *.TAP *.pzx *.PZX)");
  EXPECT_EQ(Str(open[1]), "ZX Tape files (*.tzx) (*.tzx *.TZX)");
  EXPECT_EQ(Str(open[2]), "TAP files (*.tap) (*.tap *.TAP)");
  EXPECT_EQ(Str(open[3]), "PZX files (*.pzx) (*.pzx *.PZX)");
  EXPECT_EQ(Str(qtui::QtNameFilters(TapeSaveDialog().Filter).join(u'|')),
            "ZX Tape files (*.tzx) (*.tzx *.TZX)|PZX files (*.pzx) (*.pzx *.PZX)");
}

TEST(MenuActions, EveryItemOfTheTablesIsBuiltWithItsShortcut) {
  TScriptedDialogs dialogs;
  qtui::TMainWindow window(&dialogs);
  qtui::TMenuActions* menus = window.Menus();
  for (TMenu menu : {TMenu::Left, TMenu::Right, TMenu::Block, TMenu::Help, TMenu::Popup}) {
    for (const TMenuItem& row : MenuItems(menu)) {
      // A separator has no command to look up, so it is passed over.
      if (row.Command == TCommand::Separator) continue;
      SCOPED_TRACE(std::string(MenuCaption(menu)) + " > " + row.Caption);
      // The argument is part of the lookup, because a command alone need not tell two rows of a
      // menu apart.
      QAction* action = menus->Find(menu, row.Command, row.Arg);
      ASSERT_NE(action, nullptr);
      const QString text = action->text();
      EXPECT_EQ(Str(text.section(u'\t', 0, 0)), row.Caption);
      const std::string keys = row.Shortcut;
      // In Qt a key bound to two enabled actions of one window is ambiguous and triggers neither,
      // so the Left and Right items may carry theirs only as text after the tab.
      if ((menu == TMenu::Left || menu == TMenu::Right) && !keys.empty()) {
        // Both side items show the key; the window binds it once, for the
        // current side.
        EXPECT_TRUE(action->shortcut().isEmpty());
        EXPECT_EQ(Str(text.section(u'\t', 1)), keys);
        ASSERT_NE(menus->SideKey(row.Command), nullptr);
        // PortableText spells keys the same way on every platform and in every language, as the
        // tables do.
        EXPECT_EQ(Str(menus->SideKey(row.Command)->shortcut().toString(QKeySequence::PortableText)), keys);
      } else {
        // This covers rows without a key too: an empty key sequence prints as an empty string,
        // which must equal the empty table entry.
        EXPECT_EQ(Str(action->shortcut().toString(QKeySequence::PortableText)), keys);
      }
    }
  }
}

// RightButtonDown settles which block the popup is for, and PopupMenuOpening then updates the
// items, so the calls must keep this order. The items are changed in place, which is why the
// pointer in first serves for both openings.
TEST(MenuActions, ThePopupsFirstItemFollowsTheBlockUnderIt) {
  TScriptedDialogs dialogs;
  qtui::TMainWindow window(&dialogs);
  window.OpenCommandLine({"tests/data/zesarux_elautobus.tzx"});
  TMainForm& form = window.Form();
  QAction* first = window.Menus()->Find(TMenu::Popup, TCommand::PopupInsert);
  ASSERT_NE(first, nullptr);

  form.RightButtonDown(form.LeftWindow, -1, false, true);  // Ctrl + right below the lines
  form.PopupMenuOpening();
  EXPECT_EQ(Str(first->text()), "Add");
  EXPECT_TRUE(first->isEnabled());  // a block template is appended then
  // With line -1 there is no block to view or play.
  EXPECT_FALSE(window.Menus()->Find(TMenu::Popup, TCommand::ViewAs)->isEnabled());
  EXPECT_FALSE(window.Menus()->Find(TMenu::Popup, TCommand::PlayBlock)->isEnabled());

  // The second opening, now on a line, shows that the items disabled before are enabled again.
  form.RightButtonDown(form.LeftWindow, 1, false, true);
  form.PopupMenuOpening();
  EXPECT_EQ(Str(first->text()), "Insert");
  EXPECT_TRUE(window.Menus()->Find(TMenu::Popup, TCommand::ViewAs)->isEnabled());
  EXPECT_TRUE(window.Menus()->Find(TMenu::Popup, TCommand::PlayBlock)->isEnabled());
}

// The keys of the side menus act on the current list; Quit closes the
// window through its question; the Menu key and Shift+F10 open the popup at
// the cursor line; "Open recent" shows the form's list.
TEST(MenuActions, SideKeysQuitAndThePopupKeys) {
  TScriptedDialogs dialogs;
  qtui::TMainWindow window(&dialogs);
  window.show();
  TMainForm& form = window.Form();
  qtui::TMenuActions* menus = window.Menus();
  // This makes the right list the current one without choosing a line, so the Open key below must
  // load into it and leave the left list new.
  form.SelectLine(form.RightWindow, -1);
  // Scripted file names and answers have to be queued before the action that asks for them, as
  // trigger() runs the whole command before it returns.
  dialogs.FileNames.push_back(std::string("tests/data/zesarux_elautobus.tzx"));
  menus->SideKey(TCommand::Open)->trigger();
  EXPECT_EQ(form.RightWindow.FileName, "tests/data/zesarux_elautobus.tzx");
  EXPECT_TRUE(form.LeftWindow.IsNew);
  EXPECT_EQ(form.RecentFiles, std::vector<std::string>{"tests/data/zesarux_elautobus.tzx"});
  menus->Refresh();
  QAction* recent = menus->Find(TMenu::Left, TCommand::OpenRecent);
  ASSERT_NE(recent, nullptr);
  EXPECT_TRUE(recent->isEnabled());
  const QList<QAction*> rows = recent->menu()->actions();
  // The submenu has ten rows whatever the number of recent files; the unused ones are hidden, so
  // the row count alone says nothing about the list.
  ASSERT_EQ(rows.size(), 10);
  EXPECT_TRUE(rows[0]->isVisible());
  EXPECT_EQ(Str(rows[0]->text()), "&1  tests/data/zesarux_elautobus.tzx");
  EXPECT_FALSE(rows[1]->isVisible());
  rows[0]->trigger();  // into the left list
  EXPECT_EQ(form.LeftWindow.FileName, "tests/data/zesarux_elautobus.tzx");

  for (const Qt::Key key : {Qt::Key_Menu, Qt::Key_F10}) {
    SCOPED_TRACE(key);
    form.SelectLine(form.LeftWindow, 2);
    form.SelectLine(form.RightWindow, 1);
    QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(window.List(TMenu::Right), &press);
    QMenu* popup = menus->Popup();
    EXPECT_TRUE(popup->isVisible());
    // Hidden again so that the pass for Shift+F10 can't find the popup still open from the Menu
    // key.
    popup->hide();
    EXPECT_EQ(Str(menus->Find(TMenu::Popup, TCommand::PopupInsert)->text()), "Insert");
    EXPECT_EQ(form.CurrentBlock, 2);
    EXPECT_EQ(form.LeftWindow.CursorLine, -1);  // as Ctrl + right button: the partner's cursor goes
  }

  // An unsaved change is what makes Quit ask. Cancel must keep the window open and No must close
  // it, once through the side key and once through the menu item.
  form.RightWindow.SetModified(true);
  dialogs.Answers.push_back(TAnswer::Cancel);
  menus->SideKey(TCommand::Quit)->trigger();
  EXPECT_TRUE(window.isVisible());
  dialogs.Answers.push_back(TAnswer::No);
  menus->Find(TMenu::Left, TCommand::Quit)->trigger();
  EXPECT_FALSE(window.isVisible());
}

// The help window shows the help text as a document; every status-bar
// panel and every button of the editor panel says what it does.
TEST(HelpAndTips, TheHelpWindowAndTheTooltips) {
  qtui::THelpWindow help;
  help.Show(HelpText());
  EXPECT_TRUE(help.isVisible());
  const QString shown = help.Browser()->toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("Ctrl+O"))) << Str(shown.left(200));
  EXPECT_FALSE(shown.contains(QStringLiteral("| Ctrl+O")));  // a table, not Markdown source

  for (int i = 0; i < qtui::TStatusPanels::PanelCount; ++i)
    EXPECT_FALSE(qtui::TStatusPanels::PanelTip(i).isEmpty()) << i;
  TScriptedDialogs dialogs;
  qtui::TMainWindow window(&dialogs);
  int buttons = 0;
  // findChildren also looks into nested widgets, so buttons inside group boxes or similar
  // containers are found.
  for (QPushButton* button : window.EditorPanel()->findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->toolTip().isEmpty()) << Str(button->objectName());
    ++buttons;
  }
  // The count guards the loop above, which would pass without checking anything if no button were
  // found.
  EXPECT_EQ(buttons, 9);
}

}  // namespace
