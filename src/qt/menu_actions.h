// The main window's menus, built from the menu tables of the model: the menu
// bar ("Left", "Right", "Block", "Help") and the popup of the lists. Every
// chosen item goes to TMainForm::MenuClick; Refresh re-reads the enabling and
// the popup's first caption.
#pragma once

#include <QObject>
#include <vector>

#include "ui/main_form.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace qtui {

class TMenuActions : public QObject {
  Q_OBJECT
 public:
  // Builds every menu; the menu bar's items are added to menuBar, their
  // shortcuts work anywhere in window. dialogs shows what a command throws.
  TMenuActions(TMainForm& form, TDialogs& dialogs, QMenuBar* menuBar, QWidget* window);

  QMenu* Popup() const { return PopupMenu; }
  // Enabling of every item and the popup's first caption, from the model.
  void Refresh();
  // The action of an item (for a submenu head, the submenu's own action);
  // nullptr when the menu has no such item.
  QAction* Find(TMenu menu, TCommand command, int arg = 0) const;
  // The window's key for a side menu's item (Ctrl+N, Ctrl+O, Shift+F2,
  // Ctrl+Q): it runs the item of the current window's side. nullptr when the
  // item has no key.
  QAction* SideKey(TCommand command) const;

 private:
  struct TEntry {
    QAction* Action;
    TMenu Menu;
    TCommand Command;
    int Arg;
    bool Head;  // opens a submenu
  };

  QMenu* Build(TMenu menu, QWidget* parent);
  void BuildRecent(QMenu* into, TMenu menu);
  void BindSideKeys(QWidget* window);
  void Run(TMenu menu, TCommand command, int arg);

  TMainForm& Form;
  TDialogs& Dialogs;
  QMenu* PopupMenu = nullptr;
  QAction* PopupFirst = nullptr;  // "Insert" / "Add"
  std::vector<TEntry> Entries;
  std::vector<QString> BoundShortcuts;  // a key sequence is bound only once
  // The rows of "Open recent" of each side, made once (the list has at most
  // TMainForm::RecentFileLimit files) and shown as the list fills.
  std::vector<QAction*> RecentRows[2];
  std::vector<std::pair<TCommand, QAction*>> SideKeys;
};

}  // namespace qtui
