#include "qt/escape_poll.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <typeinfo>

namespace qtui {

namespace {

// Events that keep Qt's object tree in order; holding them back would leave
// parents and layouts out of step with their children.
bool Housekeeping(QEvent::Type type) {
  switch (type) {
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::ParentAboutToChange:
    case QEvent::ParentChange:
    case QEvent::DeferredDelete:  // Qt itself delays it to the loop that asked for it
    case QEvent::ThreadChange:
    case QEvent::PlatformSurface:
    case QEvent::ActionAdded:  // carries an action that may be gone by the time it came back
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved: return true;
    default: return false;
  }
}

// The events of a drag point at data that lives only as long as the drag,
// which ends before a held copy would come back.
bool OfADrag(QEvent::Type type) {
  switch (type) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop: return true;
    default: return false;
  }
}

bool IsEscape(const QEvent* event) { return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape; }

}  // namespace

bool TEscapePoll::operator()() {
  QCoreApplication* app = QCoreApplication::instance();
  // A look inside a look (an event let through that ran a script) answers
  // no: the outer look is still collecting.
  if (!app || Looking) return false;
  Looking = true;
  EscapePressed = false;
  app->installEventFilter(this);
  struct TEndLook {
    TEscapePoll* Poll;
    QCoreApplication* App;
    ~TEndLook() {
      App->removeEventFilter(Poll);
      Poll->Looking = false;
      Poll->Release();
    }
  } endLook{this, app};
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return EscapePressed;
}

bool TEscapePoll::eventFilter(QObject* receiver, QEvent* event) {
  if (!Looking) return false;
  const QEvent::Type type = event->type();
  // Qt asks whether a key is a shortcut before it sends the key itself.
  if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && IsEscape(event)) {
    EscapePressed = true;
    return true;
  }
  if (type == QEvent::KeyRelease && IsEscape(event)) return true;
  if (type == QEvent::Timer || OfADrag(type)) return true;
  if (type == QEvent::Paint) {
    Unpainted.emplace_back(receiver);
    return true;
  }
  if (Housekeeping(type)) return false;
  std::unique_ptr<QEvent> copy(event->clone());
  // A class without its own clone() copies as its base class only, which
  // would lose what the event carries: such an event (Qt's queued calls) is
  // let through rather than lost.
  if (!copy || typeid(*copy) != typeid(*event)) return false;
  Held.push_back({receiver, std::move(copy)});
  return true;
}

void TEscapePoll::Release() {
  std::vector<THeld> held = std::move(Held);
  Held.clear();
  for (THeld& h : held)
    if (h.Receiver) QCoreApplication::postEvent(h.Receiver, h.Event.release());
  std::vector<QPointer<QObject>> unpainted = std::move(Unpainted);
  Unpainted.clear();
  for (const QPointer<QObject>& target : unpainted) {
    if (auto* widget = qobject_cast<QWidget*>(target.data()))
      widget->update();
    else if (auto* window = qobject_cast<QWindow*>(target.data()))
      window->requestUpdate();
  }
}

}  // namespace qtui
