#include "qt/menu_actions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "qt/guard.h"

namespace qtui {

TMenuActions::TMenuActions(TMainForm& form, TDialogs& dialogs, QMenuBar* menuBar, QWidget* window)
    : QObject(window), Form(form), Dialogs(dialogs) {
  for (TMenu menu : {TMenu::Left, TMenu::Right, TMenu::Block, TMenu::Help})
    menuBar->addMenu(Build(menu, window));
  PopupMenu = Build(TMenu::Popup, window);
  Refresh();
}

QMenu* TMenuActions::Build(TMenu menu, QWidget* parent) {
  auto* top = new QMenu(QString::fromLatin1(MenuCaption(menu)), parent);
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
    if (!keys.isEmpty()) {
      // "Compare tapes" has the same key in both side menus; a key bound
      // twice would fire neither, so the second only shows it.
      if (std::find(BoundShortcuts.begin(), BoundShortcuts.end(), keys) == BoundShortcuts.end()) {
        action->setShortcut(QKeySequence(keys, QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        parent->addAction(action);
        BoundShortcuts.push_back(keys);
      } else {
        action->setText(caption + u'\t' + QKeySequence(keys).toString(QKeySequence::NativeText));
      }
    }
    const TCommand command = row.Command;
    const int arg = row.Arg;
    connect(action, &QAction::triggered, this,
            [this, menu, command, arg] { Guarded(Dialogs, [&] { Form.MenuClick(menu, command, arg); }); });
    Entries.push_back({action, menu, command, arg, false});
  }
  return top;
}

void TMenuActions::Refresh() {
  for (const TEntry& entry : Entries) {
    entry.Action->setEnabled(Form.MenuEnabled(entry.Menu, entry.Command, entry.Arg));
    entry.Action->setVisible(Form.MenuVisible(entry.Menu, entry.Command, entry.Arg));
  }
  if (PopupFirst) PopupFirst->setText(QString::fromLatin1(Form.PopupFirstCaption));
  // Undo and redo name the step they would take.
  if (QAction* undo = Find(TMenu::Block, TCommand::Undo))
    undo->setText(QString::fromStdString(Form.UndoCaption()));
  if (QAction* redo = Find(TMenu::Block, TCommand::Redo))
    redo->setText(QString::fromStdString(Form.RedoCaption()));
}

QAction* TMenuActions::Find(TMenu menu, TCommand command, int arg) const {
  for (const TEntry& entry : Entries)
    if (entry.Menu == menu && entry.Command == command && entry.Arg == arg) return entry.Action;
  return nullptr;
}

}  // namespace qtui
