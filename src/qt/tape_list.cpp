/*
 * Shows the lines of one tape window and translates mouse, key and focus events into calls on the
 * main form, which answers whether a drag or a popup may follow. Cursor, line count and top line
 * live in Window, not in the view; the list writes back TopLine and VisibleLines as it scrolls and
 * resizes. Calls on the form run through Call and so through Guarded. After the lines are rebuilt,
 * LinesChanged must run to bring model, layout and scroll bar back in step with Window.
 */
#include "qt/tape_list.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>

#include "qt/deferred_call.h"
#include "qt/guard.h"
#include "qt/tape_line_delegate.h"
#include "qt/tape_list_model.h"

namespace qtui {

TTapeList::TTapeList(TMainForm& form, TTapeWindow& window, TDialogs& dialogs, QMenu* popup, QWidget* parent)
    : QListView(parent), Window(window), Form(form), Dialogs(dialogs), Popup(popup) {
  Model = new TTapeListModel(form, window, this);
  setModel(Model);
  setItemDelegate(new TTapeLineDelegate(this));
  // One height for every line: the view never measures the lines one by one.
  setUniformItemSizes(true);
  // The view's own selection stays off because the cursor is Window.CursorLine, set through the
  // form.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Scrolling by item makes the scroll bar's value a line number, which is what lets it be stored
  // in TopLine as it is.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(false);
  setDragDropMode(QAbstractItemView::DropOnly);
  setFocusPolicy(Qt::StrongFocus);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  setPalette(colours);

  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    // Scrolling by the user is recorded here; while ScrollToTopLine moves the bar, that method
    // writes TopLine itself.
    if (!Syncing) Window.TopLine = value;
  });
}

// Gives -1 where there is no line, such as below the last one. The mouse handlers pass that on to
// the form unchanged.
int TTapeList::LineAt(const QPoint& point) const {
  const QModelIndex index = indexAt(point);
  return index.isValid() ? index.row() : -1;
}

void TTapeList::LinesChanged() {
  Model->LinesRebuilt();
  // Lay the lines out now rather than at the next event loop turn, so that the
  // scroll bar has its new range before the top line is set.
  doItemsLayout();
  // The old top line is restored first; scrollTo then moves the view only if the cursor line is
  // out of sight. TopLine is read back because either step may end elsewhere.
  ScrollToTopLine();
  if (Window.CursorLine >= 0) scrollTo(Model->index(Window.CursorLine));
  Window.TopLine = verticalScrollBar()->value();
}

void TTapeList::ScrollToTopLine() {
  Syncing = true;
  verticalScrollBar()->setValue(Window.TopLine);
  Syncing = false;
  // The bar clamps what it is given: a TopLine of 90 with a maximum of 40 becomes 40 here.
  Window.TopLine = verticalScrollBar()->value();
  // Setting the bar to the value it already has repaints nothing, though the lines may have
  // changed, so a repaint is always requested.
  viewport()->update();
}

void TTapeList::UpdateVisibleLines() {
  // With no row to measure, sizeHintForRow gives no positive height, and the delegate's own
  // formula, font height plus 2, stands in.
  const int lineHeight = std::max(1, sizeHintForRow(0) > 0 ? sizeHintForRow(0) : fontMetrics().height() + 2);
  // Counts whole lines only: a viewport 300 high with lines of 18 gives 16. The minimum of 1
  // covers a viewport lower than one line.
  Window.VisibleLines = std::max(1, viewport()->height() / lineHeight);
}

void TTapeList::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  UpdateVisibleLines();
}

bool TTapeList::Call(const std::function<void()>& action) { return Guarded(Dialogs, action); }

void TTapeList::MoveCursorTo(int line) {
  if (Window.LineCount == 0) return;
  line = std::clamp(line, 0, Window.LineCount - 1);
  Call([&] { Form.SelectLine(Window, line); });
  scrollTo(Model->index(line));
  Window.TopLine = verticalScrollBar()->value();
}

// Deferred calls arrive as events and are tried first; QListView sees only what RunDeferred does
// not take.
bool TTapeList::event(QEvent* event) { return RunDeferred(event) || QListView::event(event); }

void TTapeList::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const int line = LineAt(at);
  const Qt::KeyboardModifiers keys = event->modifiers();
  if (event->button() == Qt::LeftButton) {
    // The mouse reason matters: focusInEvent does not call Activate for it, so the press is
    // handled once, by SelectLine below.
    setFocus(Qt::MouseFocusReason);
    // Stays false unless SelectLine returns true, so a call that does not complete arms no drag.
    bool mayDrag = false;
    Call([&] { mayDrag = Form.SelectLine(Window, line); });
    DragArmed = mayDrag;
    DragFrom = at;
  } else if (event->button() == Qt::RightButton) {
    bool openPopup = false;
    Call([&] {
      openPopup = Form.RightButtonDown(Window, line, keys & Qt::ShiftModifier, keys & Qt::ControlModifier);
      if (openPopup) Form.PopupMenuOpening();
    });
    if (openPopup) {
      setFocus(Qt::MouseFocusReason);
      emit PopupOpening();
      if (Popup) Popup->popup(event->globalPosition().toPoint());
    }
  }
  event->accept();
}

void TTapeList::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) && DragArmed) {
    if ((event->position().toPoint() - DragFrom).manhattanLength() >= QApplication::startDragDistance()) {
      // Disarmed before the drag starts, so one press begins at most one drag.
      DragArmed = false;
      StartLineDrag();
    }
    return;
  }
  if (!(event->buttons() & Qt::RightButton) || !Window.MarkDragging) return;
  const QPoint at = event->position().toPoint();
  Call([&] {
    // The pressed widget keeps receiving moves outside its area, so the point may lie beyond the
    // viewport and the line be -1; the form gets the viewport's size to compare with.
    Form.TWMouseMove(Window, at.x(), at.y(), viewport()->width(), viewport()->height(), LineAt(at));
  });
}

void TTapeList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) DragArmed = false;
  Call([&] { Form.TWMouseUp(Window, event->button() == Qt::RightButton); });
}

void TTapeList::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click is a press first, as on every list.
  mousePressEvent(event);
  if (event->button() == Qt::LeftButton) Call([&] { Form.WDblClick(Window); });
}

// Keyboard route to the popup: the form is told of a right press at the cursor line with Ctrl and
// without Shift. Without a cursor, line is -1.
void TTapeList::PopupAtCursor() {
  const int line = Window.CursorLine;
  bool openPopup = false;
  Call([&] {
    openPopup = Form.RightButtonDown(Window, line, false, true);
    if (openPopup) Form.PopupMenuOpening();
  });
  if (!openPopup || !Popup) return;
  emit PopupOpening();
  // Below the cursor line's start, or at the list's top without a line.
  const QRect rect = line >= 0 ? visualRect(Model->index(line)) : QRect();
  const QPoint at = line >= 0 ? QPoint(rect.left() + 16, rect.bottom()) : QPoint(16, 0);
  Popup->popup(viewport()->mapToGlobal(at));
}

void TTapeList::keyPressEvent(QKeyEvent* event) {
  const int page = std::max(1, Window.VisibleLines - 1);
  const int cursor = Window.CursorLine;
  if (event->key() == Qt::Key_Menu ||
      (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
    PopupAtCursor();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Control: Call([&] { Form.WKeyDown(Window, TListKey::Ctrl); }); return;
    case Qt::Key_Delete: Call([&] { Form.WKeyDown(Window, TListKey::Delete); }); return;
    case Qt::Key_Up: MoveCursorTo(cursor < 0 ? 0 : cursor - 1); return;
    case Qt::Key_Down: MoveCursorTo(cursor + 1); return;
    case Qt::Key_PageUp: MoveCursorTo(cursor - page); return;
    case Qt::Key_PageDown: MoveCursorTo(cursor < 0 ? page : cursor + page); return;
    case Qt::Key_Home: MoveCursorTo(0); return;
    case Qt::Key_End: MoveCursorTo(Window.LineCount - 1); return;
    default:
      // The form hears of other keys too, but the event is ignored so that it travels on to the
      // parent widget.
      Call([&] { Form.WKeyDown(Window, TListKey::Other); });
      event->ignore();
      return;
  }
}

void TTapeList::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Control)
    Call([&] { Form.WKeyUp(Window, TListKey::Ctrl); });
  else if (event->key() == Qt::Key_Delete)
    Call([&] { Form.WKeyUp(Window, TListKey::Delete); });
  else
    event->ignore();
}

void TTapeList::focusInEvent(QFocusEvent* event) {
  QListView::focusInEvent(event);
  // Entering the list from another control makes it current. A press does
  // that itself, and focus that merely comes back (a menu, a message box or
  // the window closing over it) must not rerun the click handler, which would
  // reload the block editor over the user's uncommitted edits.
  switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    // A plain setFocus() call carries this reason, so focus given by code also makes the list
    // current.
    case Qt::OtherFocusReason: Call([&] { Form.Activate(Window); }); break;
    default: break;
  }
}

}  // namespace qtui
