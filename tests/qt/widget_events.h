// Mouse clicks and drags sent to the widgets of the main window as Qt would
// deliver them, for the offscreen tests.
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <string>

#include "qt/tape_list.h"

namespace qttest {

// A press and a release of button at a point of widget.
inline void Click(QWidget* widget, QPoint at, Qt::MouseButton button,
                  Qt::KeyboardModifiers keys = Qt::NoModifier) {
  const QPointF local(at);
  const QPointF global(widget->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, keys);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, keys);
  QApplication::sendEvent(widget, &release);
}

// What row of a list shows, with its size text (the tooltip holds both).
inline std::string RowText(qtui::TTapeList* list, int row) {
  return list->model()->index(row, 0).data(Qt::ToolTipRole).toString().toStdString();
}

// The centre of row in the list's viewport.
inline QPoint RowCentre(qtui::TTapeList* list, int row) {
  return list->visualRect(list->model()->index(row, 0)).center();
}

// What a drag that enters the list's viewport, moves to a point and drops
// there was told.
struct TDropSeen {
  bool EnterAccepted = false;
  bool DropAccepted = false;
  Qt::DropAction Action = Qt::IgnoreAction;
};

// A drag carrying data enters the list, moves to at and drops there, with
// keys held down throughout.
inline TDropSeen DragOnto(qtui::TTapeList* list, const QMimeData& data, QPoint at,
                          Qt::KeyboardModifiers keys = Qt::NoModifier) {
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  TDropSeen seen;
  QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, keys);
  QApplication::sendEvent(list->viewport(), &enter);
  seen.EnterAccepted = enter.isAccepted();
  if (!seen.EnterAccepted) return seen;
  QDragMoveEvent move(at, actions, &data, Qt::LeftButton, keys);
  QApplication::sendEvent(list->viewport(), &move);
  QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, keys);
  QApplication::sendEvent(list->viewport(), &drop);
  seen.DropAccepted = drop.isAccepted();
  seen.Action = drop.dropAction();
  return seen;
}

}  // namespace qttest
