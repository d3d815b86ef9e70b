/*
 * Wraps a function in an event of its own type: PostDeferred queues it, and RunDeferred, called
 * from the receiver's event(), knows it by that type and runs it.
 */
#include "qt/deferred_call.h"

#include <QCoreApplication>

namespace qtui {

TDeferredCall::TDeferredCall(std::function<void()> work) : QEvent(Kind()), Work(std::move(work)) {}

TDeferredCall::~TDeferredCall() = default;

TDeferredCall* TDeferredCall::clone() const { return new TDeferredCall(*this); }

QEvent::Type TDeferredCall::Kind() {
  // Registered once, at the first call; registering again would give a different type.
  static const QEvent::Type kind = static_cast<QEvent::Type>(QEvent::registerEventType());
  return kind;
}

void PostDeferred(QObject* receiver, std::function<void()> work) {
  QCoreApplication::postEvent(receiver, new TDeferredCall(std::move(work)));
}

bool RunDeferred(QEvent* event) {
  if (event->type() != TDeferredCall::Kind()) return false;
  static_cast<TDeferredCall*>(event)->Run();
  return true;
}

}  // namespace qtui
