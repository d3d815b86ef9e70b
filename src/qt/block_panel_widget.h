// The block editor panel below the two tape lists: one widget per control of
// the panel model (TBlockPanel), placed in the form's rows (header row, a
// three-row timing grid with the data facts at its right, the memo area, the
// bottom row with the pause and the buttons), the four group panels holding
// their own controls.
//
// Mirror() copies every control record into its widget; the main window calls
// it whenever the model says the panel changed. What the user does goes to the
// model: typing sets Text and Modified and calls EditChange, a choice sets
// ItemIndex or Checked and calls the control's handler, "Commit" and "Revert"
// call the main form. The widget mirrors the model again after each.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/main_form.h"

namespace qtui {

class TBlockPanelWidget : public QWidget {
  Q_OBJECT
 public:
  TBlockPanelWidget(TMainForm& form, TDialogs& dialogs, QWidget* parent = nullptr);

  // Every widget shows its control record again.
  void Mirror();
  // The widget of the control of that name (nullptr for an unknown name).
  QWidget* Widget(const std::string& name) const;

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TItem {
    TNamedControl Named;
    QWidget* Widget = nullptr;
  };

  QWidget* Make(const TNamedControl& named, QWidget* parent);
  void Connect(TItem& item);
  void MirrorItem(const TItem& item);
  void KeepFocusInPanel();
  void Place();
  // Runs a model call from the user's action, shows what it throws, and
  // mirrors the panel afterwards.
  void UserAction(const std::function<void()>& action);
  void MemoEdited(TItem& item);
  std::function<void()> HandlerOf(const std::string& name);

  TMainForm& Form;
  TBlockPanel& Panel;
  TDialogs& Dialogs;
  std::vector<TItem> Items;
  bool Mirroring = false;  // the program is setting the widgets
};

}  // namespace qtui
