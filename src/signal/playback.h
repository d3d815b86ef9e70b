// Live playback's worker thread: the pulse generator renders into the region
// of the deck's staging buffer that WritePos / BufferEnd point at, hands it
// over with BufferFull and waits for BufferFree before the next region. The
// two events are the only synchronisation with the deck.
//
// To be used as follows:
//   TRenderSession session(tape, LiveOptions(micEmulation));
//   auto thread = StartPlayback(session, start);  // checks, then waits for the deck
//   ... show the deck (tape_deck.h), which drives the hand-over ...
//   thread->Join();                            // after the deck closed
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

#include "signal/render_session.h"
#include "tape/settings.h"

// The playback thread: runs one method and ends when it returns. Join (and
// the destructor) never leave it waiting: a thread still waiting for the
// next region is cancelled first.
class TPlayThread {
 public:
  // Starts method on a new thread for session, which outlives the thread.
  TPlayThread(TRenderSession& session, std::function<void(TRenderSession&)> method);
  ~TPlayThread();
  TPlayThread(const TPlayThread&) = delete;
  TPlayThread& operator=(const TPlayThread&) = delete;

  // Waits for the thread to end, cancelling it when it is still waiting;
  // rethrows an error that ended the method (once).
  void Join();
  // True once the method has returned (or thrown).
  bool Finished() const { return Done; }

 private:
  TRenderSession& Session;
  std::exception_ptr Error;
  std::atomic<bool> Done{false};
  std::thread Thread;
};

// Runs CheckConsistency(session.Tape, session.Radix, start) (its EConvertError propagates
// and nothing starts), switches the session to live mode at 44 100 samples a
// second with CancelPlay and PlayDone clear, PlayBlock = start and no walk
// noted, and starts
// the playback thread running PlaybackBody. Events left signalled by an
// earlier playing are cleared first.
std::unique_ptr<TPlayThread> StartPlayback(TRenderSession& session, int start);

// The playback thread's method: waits for the first BufferFree, then (unless
// cancelled) walks the tape, starting again wherever the deck asks
// (RestartAt), fills the rest of the last region with silence,
// sets PlayDone and BufferFull. A cancel ends it quietly; a CSW block that
// cannot be decoded ends the playing as the tape's end does. Any other error
// also sets PlayDone and BufferFull, so the deck never waits in vain, and
// is rethrown.
void PlaybackBody(TRenderSession& session);

// Samples a second of live playback.
inline constexpr int32_t LiveSampleRate = 44100;

// The options of a live playback.
inline TRenderOptions LiveOptions(bool micEmulation, TRadix radix = {}, TSignalShape shape = {}) {
  return TRenderOptions{LiveSampleRate, micEmulation, true, radix, shape};
}
// ... shaped and checked as the settings say.
inline TRenderOptions LiveOptions(const TSettings& settings, TSignalShape shape = {}) {
  return LiveOptions(settings.MicEmulation, settings.Radix(), shape);
}
