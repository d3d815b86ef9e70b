#include "signal/playback.h"

#include <algorithm>
#include <utility>

#include "signal/pulse_writer.h"
#include "signal/pulses.h"
#include "tape/consistency.h"
#include "tape/csw_pulses.h"

namespace {

// The end of the walk: the rest of the region the deck asked for is silence,
// and the deck is told that nothing more comes.
void EndOfTape(TRenderSession& session) {
  if (session.WritePos != nullptr && session.BufferEnd != nullptr) {
    std::fill(session.WritePos, session.BufferEnd, uint8_t(128));
    session.WritePos = session.BufferEnd;
  }
  session.PlayDone = true;
  session.BufferFull.Set();
}

}  // namespace

TPlayThread::TPlayThread(TRenderSession& session, std::function<void(TRenderSession&)> method)
    : Session(session) {
  Thread = std::thread([this, method = std::move(method)] {
    try {
      method(Session);
    } catch (...) {
      Error = std::current_exception();
    }
    Done = true;
  });
}

TPlayThread::~TPlayThread() {
  try {
    Join();
  } catch (...) {
    // The error was the method's; a thread object going away has no one to
    // tell.
  }
}

void TPlayThread::Join() {
  if (Thread.joinable()) {
    // A thread that has not finished and was neither told to stop nor
    // reached the tape's end waits for BufferFree: the deck is gone, so no
    // region will come. (A thread past the end only has to return; waking
    // it again would leave BufferFree set for the next playing.)
    if (!Done && !Session.PlayDone && !Session.CancelPlay) {
      Session.CancelPlay = true;
      Session.BufferFree.Set();
    }
    Thread.join();
  }
  if (Error) std::rethrow_exception(std::exchange(Error, nullptr));
}

std::unique_ptr<TPlayThread> StartPlayback(TRenderSession& session, int start) {
  CheckSignalShape(session.Shape);
  CheckConsistency(session.Tape, session.Radix, start);
  session.BufferFull.Reset();
  session.BufferFree.Reset();
  session.LiveMode = true;
  session.SampleRate = LiveSampleRate;
  session.CancelPlay = false;
  session.PlayDone = false;
  session.PlayBlock = start;
  session.SampleCount = 0;
  session.Walked.clear();
  session.RestartAt.reset();
  return std::make_unique<TPlayThread>(session, PlaybackBody);
}

void PlaybackBody(TRenderSession& session) {
  session.BufferFree.Wait();
  if (session.CancelPlay) return;
  try {
    TWalkStep from{0, session.PlayBlock, TTapeFlow(session.Tape, session.PlayBlock).Mark(), 0};
    for (;;) {
      try {
        session.WalkTStates = from.TStates;
        RunTape(session, from.Flow);
        break;
      } catch (const EPlayRestart&) {
        from = *session.RestartAt;
        session.RestartAt.reset();
      }
    }
  } catch (const EPlayCancel&) {
    return;
  } catch (const ECSWError&) {
    // Played as far as it decodes; the message is not shown while playing.
  } catch (...) {
    EndOfTape(session);
    throw;
  }
  EndOfTape(session);
}
