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

 private:
  struct TEntry {
    QAction* Action;
    TMenu Menu;
    TCommand Command;
    int Arg;
    bool Head;  // opens a submenu
  };

  QMenu* Build(TMenu menu, QWidget* parent);

  TMainForm& Form;
  TDialogs& Dialogs;
  QMenu* PopupMenu = nullptr;
  QAction* PopupFirst = nullptr;  // "Insert" / "Add"
  std::vector<TEntry> Entries;
  std::vector<QString> BoundShortcuts;  // a key sequence is bound only once
};

}  // namespace qtui
