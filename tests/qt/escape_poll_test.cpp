// Escape stops a checksum script that does not end; every other event that
// arrives while the script runs waits until it is over, in its order, and is
// handled once.
#include "qt/escape_poll.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include "qt/deferred_call.h"
#include "qt/main_window.h"
#include "qt/tape_list.h"
#include "script/decode_record.h"
#include "support/tape_builder.h"
#include "ui/scripted_dialogs.h"

namespace {

const Bytes Forever = {20, 0, 0};  // JMP 0

TEST(EscapePoll, EscapeEndsAnEndlessScript_AClickAndADeferredCallWaitUntilItIsOver) {
  TempDir dir;
  const std::string endless = dir.Path("endless.tzx");
  TapeBuilder()
      .Custom("Decode info", DecodeRecord({.ChecksumScript = Forever}))
      .Standard(0, XorData({0xFF, 1, 2, 3}))
      .Save(endless);

  TScriptedDialogs dialogs;
  qtui::TMainWindow window(&dialogs);
  window.show();
  TMainForm& form = window.Form();
  form.OpenInto(form.RightWindow, form.LeftWindow, "tests/data/zesarux_elautobus.tzx");
  qtui::TTapeList* right = window.List(TMenu::Right);
  const QPoint fourth = right->visualRect(right->model()->index(3, 0)).center();

  // The window's own poll, watched: at the second look a click on the right
  // list and a deferred call arrive, at the fourth an Escape key press.
  const TStopPoll escape = form.ScriptStop;
  ASSERT_TRUE(escape);
  int polls = 0, escapedAt = 0;
  bool running = false;
  std::vector<std::string> handled;  // what ran, and when
  form.ScriptStop = [&] {
    ++polls;
    if (polls == 2) {
      QCoreApplication::postEvent(
          right->viewport(), new QMouseEvent(QEvent::MouseButtonPress, QPointF(fourth),
                                             QPointF(right->viewport()->mapToGlobal(fourth)), Qt::LeftButton,
                                             Qt::LeftButton, Qt::NoModifier));
      qtui::PostDeferred(right, [&] {
        handled.push_back(std::string(running ? "during" : "after") + " the run, block " +
                          std::to_string(form.CurrentBlock));
      });
    }
    if (polls == 4)
      QCoreApplication::postEvent(window.List(TMenu::Left),
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    if (escape()) {
      escapedAt = polls;
      return true;
    }
    return polls >= 50;  // the test's own bound, should the poll never see Escape
  };

  running = true;
  form.OpenInto(form.LeftWindow, form.RightWindow, endless);
  running = false;

  EXPECT_EQ(escapedAt, 4);
  EXPECT_EQ(form.LeftWindow.LineCount, 2);  // the tape loaded all the same
  EXPECT_TRUE(handled.empty());
  EXPECT_EQ(form.CurrentWindow, &form.LeftWindow);

  QCoreApplication::sendPostedEvents();
  // The click first (the right list became current, its fourth line the
  // cursor), then the deferred call, each once.
  EXPECT_EQ(handled, std::vector<std::string>{"after the run, block 4"});
  EXPECT_EQ(form.CurrentWindow, &form.RightWindow);
}

// Records the type of every event it receives.
class TEventLog : public QObject {
 public:
  std::vector<QEvent::Type> Seen;
  bool event(QEvent* event) override {
    Seen.push_back(event->type());
    return true;
  }
};

TEST(EscapePoll, WhatALookHoldsBack_EatsOrLetsThrough) {
  qtui::TEscapePoll poll;
  TEventLog log;
  int ticks = 0;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();
  QMimeData dragged;
  QCoreApplication::postEvent(&log, new QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1),
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      &log, new QDragMoveEvent(QPoint(1, 1), Qt::MoveAction, &dragged, Qt::LeftButton, Qt::NoModifier));
  qtui::PostDeferred(&log, [] {});
  QMetaObject::invokeMethod(
      &log, [] {}, Qt::QueuedConnection);

  EXPECT_FALSE(poll());
  EXPECT_FALSE(poll());  // the held events come back to the next look, and are held again
  // Inside the looks only Qt's queued call, which cannot be copied, got
  // through; the timer did not tick.
  EXPECT_EQ(log.Seen, std::vector<QEvent::Type>{QEvent::MetaCall});
  EXPECT_EQ(ticks, 0);

  QCoreApplication::sendPostedEvents(&log);
  // The click and the deferred call once each, in their order; the drag's
  // event is gone with the drag.
  EXPECT_EQ(log.Seen, (std::vector<QEvent::Type>{QEvent::MetaCall, QEvent::MouseButtonPress,
                                                 qtui::TDeferredCall::Kind()}));
  QCoreApplication::processEvents();
  EXPECT_GT(ticks, 0);  // the timer still runs after the looks
}

}  // namespace
