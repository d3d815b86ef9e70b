// Drags in and out of a tape list: lines dragged within or between the two
// lists (moved, or copied while Ctrl is held), and files dropped from the
// desktop (opened, or appended in front of the line under the drop with
// Shift).
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include "qt/deferred_call.h"
#include "qt/line_drag.h"
#include "qt/qt_dialogs.h"
#include "qt/tape_list.h"

namespace qtui {

void TTapeList::StartLineDrag() {
  auto* drag = new QDrag(this);
  drag->setMimeData(LineDragData(Window.SideMenu));
  // Qt shows the copy or the move cursor after the action that the list
  // under the mouse chooses (AcceptLineDrag), which follows Ctrl.
  drag->exec(Qt::MoveAction | Qt::CopyAction, Form.CopyOnDrag ? Qt::CopyAction : Qt::MoveAction);
  Call([&] { Form.WEndDrag(); });
  // Ctrl may have changed while the drag kept the keys to itself.
  FollowCtrl(QGuiApplication::queryKeyboardModifiers());
}

TTapeWindow* TTapeList::LineDragFrom(const QDropEvent* event) const {
  const std::optional<TMenu> side = LineDragSource(*event->mimeData());
  return side ? &Form.WindowOf(*side) : nullptr;
}

void TTapeList::FollowCtrl(Qt::KeyboardModifiers keys) {
  // While a drag runs Qt keeps the key presses to itself; the drag's events
  // still tell whether Ctrl is down.
  const bool ctrl = keys & Qt::ControlModifier;
  if (ctrl == Form.CopyOnDrag) return;
  Call([&] {
    if (ctrl)
      Form.WKeyDown(Window, TListKey::Ctrl);
    else
      Form.WKeyUp(Window, TListKey::Ctrl);
  });
}

bool TTapeList::AcceptLineDrag(QDropEvent* event) {
  TTapeWindow* source = LineDragFrom(event);
  bool accepted = false;
  if (source) {
    FollowCtrl(event->modifiers());
    Call([&] { accepted = Form.WDragOver(Window, source); });
  }
  if (!accepted) {
    event->ignore();
    return false;
  }
  event->setDropAction(Form.CopyOnDrag ? Qt::CopyAction : Qt::MoveAction);
  event->accept();
  return true;
}

void TTapeList::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) {
    event->acceptProposedAction();
    return;
  }
  LinesOver = AcceptLineDrag(event);
}

void TTapeList::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
  else
    AcceptLineDrag(event);
}

void TTapeList::dragLeaveEvent(QDragLeaveEvent* event) {
  QListView::dragLeaveEvent(event);
  if (!LinesOver) return;
  LinesOver = false;
  // The list the drag left scrolls towards the mouse until it comes back.
  Call([&] { Form.WDragLeave(Window); });
}

void TTapeList::dropEvent(QDropEvent* event) {
  LinesOver = false;
  if (TTapeWindow* source = LineDragFrom(event)) {
    if (!AcceptLineDrag(event)) return;
    const int line = LineAt(event->position().toPoint());
    Call([&] { Form.WDragDrop(Window, *source, line); });
    return;
  }
  if (!event->mimeData()->hasUrls()) {
    event->ignore();
    return;
  }
  std::vector<std::string> files;
  for (const QUrl& url : event->mimeData()->urls())
    files.push_back(url.isLocalFile() ? PathBytes(url.toLocalFile()) : PathBytes(url.toString()));
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const int line = LineAt(event->position().toPoint());
  event->acceptProposedAction();
  // The drop is finished first and the files are opened afterwards: the shell
  // that dragged them waits until this handler returns, and opening may show
  // message boxes that wait for the user.
  PostDeferred(this,
               [this, files, shift, line] { Call([&] { Form.DropFiles(Window, files, shift, line); }); });
}

}  // namespace qtui
