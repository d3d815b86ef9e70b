// The main window: two tape lists side by side under their file labels, the
// menus, and the status bar with its five panels. It owns the window's model
// (TMainForm), shows what the model holds and passes every user action to it;
// the model tells it what changed through TMainFormEvents.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/main_form.h"

class QSplitter;
class QTimer;

namespace qtui {

class TAboutBox;
class TBlockPanelWidget;
class TFileLabel;
class TMenuActions;
class TStatusPanels;
class TTapeList;

class TMainWindow : public QMainWindow, public TMainFormEvents {
  Q_OBJECT
 public:
  // dialogs: where messages, questions and file dialogs go; null for the
  // program's own Qt dialogs (tests pass a scripted one).
  explicit TMainWindow(TDialogs* dialogs = nullptr, QWidget* parent = nullptr);
  ~TMainWindow() override;

  // Opens the files named at start: the first into the left list, the second
  // into the right one. Further names are ignored.
  void OpenCommandLine(const std::vector<std::string>& files);

  TMainForm& Form() { return *Model; }
  TTapeList* List(TMenu side) const;
  TFileLabel* Label(TMenu side) const;
  TStatusPanels* StatusPanels() const { return Panels; }
  TMenuActions* Menus() const { return MenuItemsBuilt; }
  TBlockPanelWidget* EditorPanel() const { return PanelWidget; }
  TAboutBox* AboutBox() const { return About; }
  bool CopyDragCursor() const { return CopyCursor; }
  // True while the 100 ms auto-scroll timer of a mark drag runs.
  bool AutoScrolling() const;

  // TMainFormEvents
  void LinesChanged(TTapeWindow& window) override;
  void Repaint(TTapeWindow& window) override;
  void LabelChanged(TTapeWindow& window) override;
  void ScrollChanged(TTapeWindow& window) override;
  void MenusChanged() override;
  void StatusBarChanged() override;
  void AutoScrollTimer(bool on) override;
  void DragCursor(bool copy) override;
  void PanelChanged() override;
  void CloseWindow() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TTapeList* ListOf(const TTapeWindow& window) const;
  // Runs a call into the model; what it throws ends in a message box.
  bool Call(const std::function<void()>& action);
  void AutoScrollTick();
  void ShowEverything();

  TAboutBox* About = nullptr;
  std::unique_ptr<TDialogs> OwnDialogs;
  TDialogs* Dialogs = nullptr;  // OwnDialogs, or the ones the creator gave
  std::unique_ptr<TMainForm> Model;
  TTapeList* Lists[2] = {nullptr, nullptr};
  TFileLabel* Labels[2] = {nullptr, nullptr};
  TStatusPanels* Panels = nullptr;
  TBlockPanelWidget* PanelWidget = nullptr;
  TMenuActions* MenuItemsBuilt = nullptr;
  QTimer* ScrollTimer = nullptr;
  QSplitter* Splitter = nullptr;  // between the lists and the editor panel
  bool CopyCursor = false;        // Ctrl is held: a block drag shows the copy cursor
};

}  // namespace qtui
