/*
 * Turns the model's flat menu tables into Qt menus and sends what the user picks back to the model
 * through Run. Build makes one menu per table and records its items and submenu heads in Entries,
 * from which Refresh and Find later work. The rows of the recent files are kept apart in
 * RecentRows, because their text and visibility follow the file list. Nothing here watches the
 * model: after the constructor's own Refresh, the menus stay as they are until Refresh is called
 * again.
 */
#include "qt/menu_actions.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "qt/guard.h"

namespace qtui {

TMenuActions::TMenuActions(TMainForm& form, TDialogs& dialogs, QMenuBar* menuBar, QWidget* window)
    : QObject(window), Form(form), Dialogs(dialogs) {
  for (TMenu menu : {TMenu::Left, TMenu::Right, TMenu::Block, TMenu::Help}) {
    QMenu* built = Build(menu, window);
    // Alt and the first letter opens a menu: Alt+L, Alt+R, Alt+B, Alt+H.
    built->setTitle(u'&' + built->title());
    menuBar->addMenu(built);
  }
  // Built after the menu bar's menus, so a key that Block or Help has already bound is only shown
  // in the popup.
  PopupMenu = Build(TMenu::Popup, window);
  BindSideKeys(window);
  // F10 enters the menu bar at its first menu, as in other desktop programs.
  auto* f10 = new QAction(window);
  f10->setObjectName(QStringLiteral("MenuBarKey"));
  f10->setShortcut(QKeySequence(Qt::Key_F10));
  f10->setShortcutContext(Qt::WindowShortcut);
  window->addAction(f10);
  connect(f10, &QAction::triggered, menuBar, [menuBar] {
    // first() must not be called on an empty list, so an empty menu bar ignores the key.
    if (!menuBar->actions().isEmpty()) menuBar->setActiveAction(menuBar->actions().first());
  });
  Refresh();
}

// Menu items and window keys both end here, so that what a command throws is dealt with by Guarded
// and does not travel back into Qt's event loop.
void TMenuActions::Run(TMenu menu, TCommand command, int arg) {
  Guarded(Dialogs, [&] { Form.MenuClick(menu, command, arg); });
}

void TMenuActions::BindSideKeys(QWidget* window) {
  // Both side menus show the key; one action of the window runs the item of
  // the side that is current when the key is pressed.
  for (const TMenuItem& row : MenuItems(TMenu::Left)) {
    // No key is an empty string, not null: the first character is read without a null check. Only
    // the left table is walked, so a key that stood in the right table alone would be shown there
    // but never bound.
    if (!*row.Shortcut) continue;
    auto* key = new QAction(window);
    key->setShortcut(QKeySequence(QString::fromLatin1(row.Shortcut), QKeySequence::PortableText));
    key->setShortcutContext(Qt::WindowShortcut);
    window->addAction(key);
    const TCommand command = row.Command;
    const int arg = row.Arg;
    // The side is asked for at each key press; captured here, it would stay the side that was
    // current at construction.
    connect(key, &QAction::triggered, this, [this, command, arg] { Run(Form.CurrentSide(), command, arg); });
    SideKeys.emplace_back(command, key);
  }
}

QAction* TMenuActions::SideKey(TCommand command) const {
  for (const auto& [bound, action] : SideKeys)
    if (bound == command) return action;
  return nullptr;
}

// Row i passes i as the command's argument for good. Refresh changes only its text and visibility,
// so row i stands for whatever file is at RecentFiles[i] at that moment.
void TMenuActions::BuildRecent(QMenu* into, TMenu menu) {
  std::vector<QAction*>& rows = RecentRows[menu == TMenu::Right ? 1 : 0];
  for (int i = 0; i < int(TMainForm::RecentFileLimit); ++i) {
    QAction* row = into->addAction(QString());
    connect(row, &QAction::triggered, this, [this, menu, i] { Run(menu, TCommand::RecentFile, i); });
    rows.push_back(row);
  }
}

// Submenus are read from the row levels. With levels 0, 1, 1, 0 the first row becomes a head
// because the next one is deeper, the two after it go into its submenu, and the last resets sub
// and lands in the top menu. There is one level of nesting: a deeper level still goes into the
// same submenu.
QMenu* TMenuActions::Build(TMenu menu, QWidget* parent) {
  auto* top = new QMenu(QString::fromLatin1(MenuCaption(menu)), parent);
  const bool side = menu == TMenu::Left || menu == TMenu::Right;
  const std::span<const TMenuItem> rows = MenuItems(menu);
  QMenu* sub = nullptr;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TMenuItem& row = rows[i];
    QMenu* into = row.Level > 0 && sub ? sub : top;
    if (row.Command == TCommand::Separator) {
      into->addSeparator();
      continue;
    }
    const QString caption = QString::fromLatin1(row.Caption);
    if (row.Command == TCommand::OpenRecent) {
      QMenu* recent = top->addMenu(caption);
      Entries.push_back({recent->menuAction(), menu, row.Command, row.Arg, true});
      BuildRecent(recent, menu);
      // Ends an earlier submenu, so that a following deeper row cannot slip into it.
      sub = nullptr;
      continue;
    }
    const bool head = row.Level == 0 && i + 1 < rows.size() && rows[i + 1].Level > 0;
    if (head) {
      sub = top->addMenu(caption);
      Entries.push_back({sub->menuAction(), menu, row.Command, row.Arg, true});
      if (menu == TMenu::Popup && row.Command == TCommand::PopupInsert) PopupFirst = sub->menuAction();
      continue;
    }
    if (row.Level == 0) sub = nullptr;
    QAction* action = into->addAction(caption);
    const QString keys = QString::fromLatin1(row.Shortcut);
    if (side && !keys.isEmpty()) {
      // Shown here, bound once for both sides (BindSideKeys).
      action->setText(caption + u'\t' + QKeySequence(keys).toString(QKeySequence::NativeText));
    } else if (!keys.isEmpty()) {
      // "Compare tapes" has the same key in both side menus; a key bound
      // twice would fire neither, so the second only shows it.
      if (std::find(BoundShortcuts.begin(), BoundShortcuts.end(), keys) == BoundShortcuts.end()) {
        action->setShortcut(QKeySequence(keys, QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        // The window must own the action too, or the shortcut of an item in the popup, which is
        // not part of the menu bar, would not fire.
        parent->addAction(action);
        BoundShortcuts.push_back(keys);
      } else {
        action->setText(caption + u'\t' + QKeySequence(keys).toString(QKeySequence::NativeText));
      }
    }
    const TCommand command = row.Command;
    const int arg = row.Arg;
    connect(action, &QAction::triggered, this, [this, menu, command, arg] { Run(menu, command, arg); });
    Entries.push_back({action, menu, command, arg, false});
  }
  return top;
}

void TMenuActions::Refresh() {
  for (const TEntry& entry : Entries) {
    entry.Action->setEnabled(Form.MenuEnabled(entry.Menu, entry.Command, entry.Arg));
    entry.Action->setVisible(Form.MenuVisible(entry.Menu, entry.Command, entry.Arg));
  }
  // PopupFirst stays null when the popup's table has no PopupInsert row with deeper rows after it.
  if (PopupFirst) PopupFirst->setText(QString::fromLatin1(Form.PopupFirstCaption));
  for (std::vector<QAction*>& rows : RecentRows)
    for (size_t i = 0; i < rows.size(); ++i) {
      const bool shown = i < Form.RecentFiles.size();
      rows[i]->setVisible(shown);
      if (!shown) continue;
      // The number is the row's key while the submenu is open.
      const QString name = QFile::decodeName(QByteArray::fromStdString(Form.RecentFiles[i]));
      // The first row gets 1 and the tenth gets 0, as (9 + 1) % 10 is 0. An ampersand in the file
      // name is doubled, or Qt would take it for a key marker and not show it.
      rows[i]->setText(QStringLiteral("&%1  ").arg((i + 1) % 10) +
                       QString(name).replace(u'&', QStringLiteral("&&")));
    }
  // Undo and redo name the step they would take.
  if (QAction* undo = Find(TMenu::Block, TCommand::Undo))
    undo->setText(QString::fromStdString(Form.UndoCaption()));
  if (QAction* redo = Find(TMenu::Block, TCommand::Redo))
    redo->setText(QString::fromStdString(Form.RedoCaption()));
}

// The menu is part of the match because the side menus can hold the same command; the first entry
// that fits wins.
QAction* TMenuActions::Find(TMenu menu, TCommand command, int arg) const {
  for (const TEntry& entry : Entries)
    if (entry.Menu == menu && entry.Command == command && entry.Arg == arg) return entry.Action;
  return nullptr;
}

}  // namespace qtui
