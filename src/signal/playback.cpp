#include "signal/playback.h"

#include <algorithm>
#include <utility>

#include "signal/csw.h"
#include "signal/pulse_writer.h"
#include "signal/pulses.h"
#include "tape/consistency.h"

namespace {

// The end of the walk: the rest of the region the deck asked for is silence,
// and the deck is told that nothing more comes.
void EndOfTape(TTape& tape) {
  if (tape.WritePos != nullptr && tape.BufferEnd != nullptr) {
    std::fill(tape.WritePos, tape.BufferEnd, uint8_t(128));
    tape.WritePos = tape.BufferEnd;
  }
  tape.PlayDone = true;
  tape.BufferFull.Set();
}

}  // namespace

TPlayThread::TPlayThread(TTape& tape, std::function<void(TTape&)> method) : Tape(tape) {
  Thread = std::thread([this, method = std::move(method)] {
    try {
      method(Tape);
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
    if (!Done && !Tape.PlayDone && !Tape.CancelPlay) {
      Tape.CancelPlay = true;
      Tape.BufferFree.Set();
    }
    Thread.join();
  }
  if (Error) std::rethrow_exception(std::exchange(Error, nullptr));
}

std::unique_ptr<TPlayThread> StartPlayback(TTape& tape, int start, const TSettings& settings) {
  CheckConsistency(tape, settings.Radix(), start);
  tape.BufferFull.Reset();
  tape.BufferFree.Reset();
  tape.LiveMode = true;
  tape.SampleRate = LiveSampleRate;
  tape.MicEmulation = settings.MicEmulation;
  tape.CancelPlay = false;
  tape.PlayDone = false;
  tape.PlayBlock = start;
  return std::make_unique<TPlayThread>(tape, PlaybackBody);
}

void PlaybackBody(TTape& tape) {
  tape.BufferFree.Wait();
  if (tape.CancelPlay) return;
  try {
    RunTape(tape);
  } catch (const EPlayCancel&) {
    return;
  } catch (const ECSWError&) {
    // Played as far as it decodes; the message is not shown while playing.
  } catch (...) {
    EndOfTape(tape);
    throw;
  }
  EndOfTape(tape);
}
