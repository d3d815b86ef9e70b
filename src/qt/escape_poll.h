// The answer to a running script's stop poll: did the user press Escape?
//
// The script machine asks once per 2^20 instructions. The answer comes from
// the event queue, but nothing else may happen meanwhile: the script machine
// and the description pass above it are not re-entrant, so a click, a key, a
// timer tick or a deferred drop handled inside the poll would start a second
// pass over the tape the first one is walking. While it looks, the poll
// therefore holds every event back (a copy is kept and the original eaten),
// except an Escape key press, which is what it looks for. When the look is
// over the held copies are posted again, in their order, and are handled as
// usual once the script has ended.
//
// Not held back: timer ticks (eaten; a running timer fires again), paints
// (eaten; the widget is repainted afterwards), the events of a drag (eaten:
// their data ends with the drag, so a drop made while a script runs is
// refused), Qt's own housekeeping of the object tree and deferred deletion,
// and Qt's queued calls, which cannot be copied (none of them reaches the
// model; the program's own deferred work travels as TDeferredCall, which
// can).
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

namespace qtui {

class TEscapePoll : public QObject {
  Q_OBJECT
 public:
  explicit TEscapePoll(QObject* parent = nullptr) : QObject(parent) {}

  // Looks at the events waiting now; true when one of them was an Escape key
  // press. Every other event waits until after the look.
  bool operator()();

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  struct THeld {
    QPointer<QObject> Receiver;
    std::unique_ptr<QEvent> Event;
  };
  void Release();

  std::vector<THeld> Held;
  std::vector<QPointer<QObject>> Unpainted;
  bool Looking = false;
  bool EscapePressed = false;
};

}  // namespace qtui
