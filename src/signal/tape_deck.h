// The tape deck without widgets: what the modal deck window does when it is
// shown, at each tick of its 50 ms timer, on Cancel and on its controls. It
// copies what the playback thread renders into the device's two-second
// looping buffer, draws the oscilloscope trace into a 32-bit pixel buffer and
// moves the tracked list's cursor with the block being rendered. It pauses
// and resumes the device, starts the walk again at the previous or next
// block, shapes the signal (invert, volume, speed) and tells which block is
// being heard and when. The desktop deck window and the command-line tool
// drive the same object.
//
// Every sample the deck hands out has an index in the session's sample
// stream: the stream runs on across skips (what was rendered ahead and not
// heard is simply never played), so "the sample being heard" is one number.
//
// To be used as follows:
//   TRenderSession session(tape, LiveOptions(micEmulation));
//   PrepareDeck(deck, session, selectLine, lineBlocks);
//   auto thread = StartPlayback(session, start);
//   if (deck.FormShow())                       // false: DeviceError() says why
//     while (!deck.Closed()) { wait 50 ms; deck.Timer1Timer(); }  // or Button1Click()
//   thread->Join();
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "signal/render_session.h"
#include "signal/sound_output.h"

inline constexpr int32_t DeckBufferSize = 88200;  // two seconds at 44 100 Hz
inline constexpr int DeckTickMs = 50;
inline constexpr int DeckRefillTicks = 10;  // the buffer is refilled every 10th tick
inline constexpr int DeckTracePoints = 2205;
inline constexpr int DeckDesignWidth = 441;
inline constexpr int DeckDesignHeight = 64;
inline constexpr uint32_t DeckTraceColour = 0xFF4BF3A7;  // 0xAARRGGBB
inline constexpr uint32_t DeckBackground = 0xFF000000;

// Moves a list's cursor to a line (-1: no line).
using TLineSelect = std::function<void(int line)>;

// What the deck's controls set; the programs remember it from run to run.
struct TDeckSettings {
  TSignalShape Shape;
  // Pause where a Stop the tape block (a pause of 0) is reached, as
  // hardware players do, rather than playing on through it.
  bool PauseAtStop = false;
  bool operator==(const TDeckSettings&) const = default;
};

class TTapeDeck {
 public:
  // Plays through output (not owned; it outlives the deck), which the
  // programs choose; without one the first show fails as a device error.
  explicit TTapeDeck(TSoundOutput* output = nullptr);
  ~TTapeDeck();
  TTapeDeck(const TTapeDeck&) = delete;
  TTapeDeck& operator=(const TTapeDeck&) = delete;

  // Plays through output from the next show on (before the first show only:
  // the device is set up once).
  void UseOutput(TSoundOutput* output) { Sound = output; }

  // What to play and whom to tell (set by PrepareDeck).
  TRenderSession* Session = nullptr;
  TLineSelect Track;                 // empty: no list is tracked
  std::vector<int32_t> LineOfBlock;  // index = block, value = list line

  // The deck is shown: at the first show the device is set up; then the
  // first two seconds are rendered, copied and played, and the timer runs.
  // Returns false when the device cannot be set up: DeviceError() holds its
  // text, the playback thread is told to stop and the deck is closed.
  bool FormShow();
  // One tick of the 50 ms timer: closes the deck once the walk has ended,
  // refills every 10th tick, draws the trace, follows PlayBlock.
  void Timer1Timer();
  // Cancel (the button or Escape): stops the sound and the playback thread
  // and closes the deck. Does nothing when the deck is not playing.
  void Button1Click();

  // Pause/Resume (Space): the device stops where it is and gets silence;
  // resuming plays on from the very next sample. While paused the deck does
  // not close at the walk's end. Does nothing when the deck is not playing.
  void PauseResume();
  bool Paused() const { return IsPaused; }
  // Previous/Next block (PgUp/PgDn): playing starts again at the first
  // sample of the block that makes sound before (after) the one being
  // heard, in walking order, with the flow (loops, calls) the walk had
  // there. Previous before the first such block starts again where the
  // playing began. Nothing happens when there is no such block, when the
  // deck is not playing or once the walk has ended. A paused deck stays
  // paused.
  void PreviousBlock();
  void NextBlock();
  // Invert, volume and speed, from the next rendered pulse on (what was
  // rendered ahead, up to two seconds, plays as it was).
  void SetShape(const TSignalShape& shape);
  const TSignalShape& Shape() const { return Session->Shape; }
  // Pause at Stop the tape (TDeckSettings): the device plays up to the
  // block's first sample and the deck pauses there. The deck does not close
  // at the walk's end before it is reached.
  bool PauseAtStop = false;

  // The block being heard (0 before any), the index of the sample being
  // heard, and the time heard of the tape and its whole time (from the block
  // playing began at, closing pause included), in seconds at the speed set.
  int32_t HeardBlock() const;
  int64_t HeardSample() const { return Initialised ? HeardAt(Sound->PlayPosition()) : 0; }
  double ElapsedSeconds() const;
  double TotalSeconds() const;

  bool Closed() const { return !Showing; }
  bool TimerEnabled() const { return TimerOn; }
  // The text of the last device failure of FormShow ("" when none).
  const std::string& DeviceError() const { return Error; }

  // The drawing surface: resized with the window (at least 1 x 1 pixel),
  // rows of Width() pixels 0xAARRGGBB, redrawn at every tick.
  void Resize(int width, int height);
  int Width() const { return SurfaceWidth; }
  int Height() const { return SurfaceHeight; }
  const std::vector<uint32_t>& Pixels() const { return Surface; }

  // Playing state, for the front ends' status and for tests.
  int32_t WriteCursor() const { return Written; }
  int TickCounter() const { return Ticks; }
  int32_t LastShownBlock() const { return ShownBlock; }
  TSoundOutput& Output() { return *Sound; }
  const std::vector<uint8_t>& Staging() const { return StagingBuffer; }

 private:
  void SetUp();
  void Render(int32_t from, int32_t n);
  void CopyOut(std::span<uint8_t> region, int32_t from);
  void RenderRegion(std::span<uint8_t> region, int32_t from);
  void Refill(int32_t p);
  void DrawTrace(int32_t p);
  void FollowBlock();
  void Close();
  int64_t HeardAt(int32_t p) const;
  // The step of the walk heard at sample heard (an index into
  // Session->Walked, -1 before the first).
  int StepAt(int64_t heard) const;
  int32_t PositionOf(int64_t stream) const;
  void WriteFrom(int64_t from, bool silent);
  void ArmStop();
  void Disarm(int32_t& p, bool pause);
  void ForgetOldSteps();
  void Restart(TWalkStep step, size_t keep);
  bool CanSkip() const;

  TSoundOutput* Sound;
  bool Initialised = false;
  bool Showing = false;
  bool TimerOn = false;
  std::string Error;
  std::vector<uint8_t> StagingBuffer;
  int32_t Written = 0;
  int Ticks = 0;
  std::atomic<bool> Busy{false};
  int32_t ShownBlock = 0;
  bool IsPaused = false;
  int64_t StreamAtWrite = 0;  // the stream index of the sample at Written
  int64_t LastHeard = -1;     // the sample heard at the last tick
  int64_t StopAt = -1;        // the armed Stop the tape block's first sample
  double TotalTStates = 0;
  int SurfaceWidth = DeckDesignWidth;
  int SurfaceHeight = DeckDesignHeight;
  std::vector<uint32_t> Surface;
};

// Seconds as minutes and seconds, "mm:ss".
std::string DeckTimeText(double seconds);

// The deck's status line: "Block 3: Pure tone  00:12 / 03:40", the number in
// the session's radix, " (paused)" after it while paused; "" before the
// deck was shown.
std::string DeckStatus(const TTapeDeck& deck);

// Tells the deck what to play (the session's tape) and track. With no select
// the line map is empty; otherwise block j (1 .. LastBlock) is shown on the
// last line whose first block (lineBlocks, one per 0-based line) is <= j.
void PrepareDeck(TTapeDeck& deck, TRenderSession& session, TLineSelect select,
                 const std::vector<int32_t>& lineBlocks);
