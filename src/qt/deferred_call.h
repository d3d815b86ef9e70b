// Work that runs after the current event handler has returned, e.g. opening
// the files of a drop once the drop itself is over.
//
// It travels as an event of the program's own kind rather than as a queued Qt
// call, because such an event can be copied: the Escape poll of a running
// script (escape_poll.h) holds every waiting event back and posts it again
// after the script, and a queued Qt call cannot be copied.
//
// To be used as follows:
//   PostDeferred(list, [..] { ... });                 // from a handler
//   bool TTapeList::event(QEvent* e) { return RunDeferred(e) || QListView::event(e); }
#pragma once

#include <QEvent>
#include <functional>

class QObject;

namespace qtui {

class TDeferredCall : public QEvent {
 public:
  explicit TDeferredCall(std::function<void()> work);
  ~TDeferredCall() override;
  TDeferredCall* clone() const override;

  // The event type of every deferred call.
  static QEvent::Type Kind();
  void Run() const { Work(); }

 protected:
  TDeferredCall(const TDeferredCall&) = default;

 private:
  std::function<void()> Work;
};

// Posts work for receiver; it runs when receiver's event() passes the event
// to RunDeferred. Nothing runs if receiver is deleted first.
void PostDeferred(QObject* receiver, std::function<void()> work);

// Runs event's work and returns true when it is a deferred call; false for
// any other event.
bool RunDeferred(QEvent* event);

}  // namespace qtui
