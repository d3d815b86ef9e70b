// Live playback's worker thread: the pulse generator renders into the region
// of the deck's staging buffer that WritePos / BufferEnd point at, hands it
// over with BufferFull and waits for BufferFree before the next region. The
// two events are the only synchronisation with the deck.
//
// To be used as follows:
//   auto thread = StartPlayback(tape, start, settings);  // checks, then waits for the deck
//   ... show the deck (tape_deck.h), which drives the hand-over ...
//   thread->Join();                            // after the deck closed
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

#include "tape/settings.h"
#include "tape/tapes.h"

// The playback thread: runs one method and ends when it returns. Join (and
// the destructor) never leave it waiting: a thread still waiting for the
// next region is cancelled first.
class TPlayThread {
 public:
  // Starts method on a new thread for tape.
  TPlayThread(TTape& tape, std::function<void(TTape&)> method);
  ~TPlayThread();
  TPlayThread(const TPlayThread&) = delete;
  TPlayThread& operator=(const TPlayThread&) = delete;

  // Waits for the thread to end, cancelling it when it is still waiting;
  // rethrows an error that ended the method (once).
  void Join();
  // True once the method has returned (or thrown).
  bool Finished() const { return Done; }

 private:
  TTape& Tape;
  std::exception_ptr Error;
  std::atomic<bool> Done{false};
  std::thread Thread;
};

// Runs CheckConsistency(tape, start) (its EConvertError, numbers in the
// settings' radix, propagates and nothing starts), switches the tape to live
// mode at 44 100 samples a second shaped as settings.MicEmulation says,
// with CancelPlay and PlayDone clear and PlayBlock = start, and starts the
// playback thread running PlaybackBody. Events left signalled by an earlier
// playing are cleared first.
std::unique_ptr<TPlayThread> StartPlayback(TTape& tape, int start, const TSettings& settings);

// The playback thread's method: waits for the first BufferFree, then (unless
// cancelled) walks the tape, fills the rest of the last region with silence,
// sets PlayDone and BufferFull. A cancel ends it quietly; a CSW block that
// cannot be decoded ends the playing as the tape's end does. Any other error
// also sets PlayDone and BufferFull, so the deck never waits in vain, and
// is rethrown.
void PlaybackBody(TTape& tape);

// Samples a second of live playback.
inline constexpr int32_t LiveSampleRate = 44100;
