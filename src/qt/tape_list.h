// A tape list of the main window: shows the lines of one TTapeWindow through
// TTapeListModel and passes every press, move, key and drop to TMainForm.
// The list keeps no state of its own beyond what Qt needs to scroll: the
// cursor, the marks and the colours all live in the model.
#pragma once

#include <QListView>
#include <functional>

#include "ui/main_form.h"

class QMenu;

namespace qtui {

class TTapeListModel;

class TTapeList : public QListView {
  Q_OBJECT
 public:
  // popup opens on Ctrl + right button; it belongs to the main window.
  // dialogs shows what a handler of the model throws.
  TTapeList(TMainForm& form, TTapeWindow& window, TDialogs& dialogs, QMenu* popup, QWidget* parent = nullptr);

  TTapeWindow& Window;
  TTapeListModel* ListModel() const { return Model; }

  // Re-reads the lines, the top line and the cursor after a rebuild.
  void LinesChanged();
  // Scrolls so that the model's TopLine is the first visible line.
  void ScrollToTopLine();
  // The line at a point of the viewport; -1 when it is not on a line.
  int LineAt(const QPoint& point) const;

 signals:
  // The popup is about to open: the main window refreshes its items.
  void PopupOpening();

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Runs a call into the model; what it throws ends in a message box.
  bool Call(const std::function<void()>& action);
  void MoveCursorTo(int line);
  // The Menu key and Shift+F10: the popup at the cursor line, as Ctrl + right
  // button would open it there.
  void PopupAtCursor();
  // Drags of lines: the drag itself, the list it came from (null for any
  // other drag), and Ctrl as the drag sees it, passed on to the model.
  void StartLineDrag();
  TTapeWindow* LineDragFrom(const QDropEvent* event) const;
  bool AcceptLineDrag(QDropEvent* event);
  void FollowCtrl(Qt::KeyboardModifiers keys);
  void UpdateVisibleLines();

  TMainForm& Form;
  TDialogs& Dialogs;
  TTapeListModel* Model;
  QMenu* Popup;
  bool Syncing = false;    // the scroll bar is being set from the model
  bool DragArmed = false;  // a left press on a line may start a drag of lines
  QPoint DragFrom;         // where that press was
  bool LinesOver = false;  // a drag of lines is over this list
};

}  // namespace qtui
