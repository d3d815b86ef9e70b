#include "signal/tape_deck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "signal/playback.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/describe.h"
#include "tape/tape_length.h"

namespace {

constexpr double DeckTStatesPerSecond = 3500000;
// The closing pause of a live walk is 2.2 s where TapeLength counts 1 s.
constexpr double LiveClosingExtra = 1.2 * DeckTStatesPerSecond;

bool IsStopTheTape(const TTape& tape, int32_t block) {
  return tape.BlockId(block) == idPause && TBlockFields(tape, block).Get(PauseLayout::Pause) == 0;
}

// Clears the timer's busy flag however the tick ends.
struct TBusy {
  std::atomic<bool>& Flag;
  ~TBusy() { Flag = false; }
};

}  // namespace

TTapeDeck::TTapeDeck(TSoundOutput* output) : Sound(output) { Resize(DeckDesignWidth, DeckDesignHeight); }

TTapeDeck::~TTapeDeck() {
  if (Showing && Initialised) Sound->Stop();
}

void TTapeDeck::SetUp() {
  // The programs choose the device; a deck that was given none has none.
  if (Sound == nullptr) throw ESoundError("No sound device");
  Sound->Initialise();
  Sound->SetFormat(TSoundFormat{});
  Sound->CreateBuffer(DeckBufferSize);
  StagingBuffer.assign(DeckBufferSize, 128);
  Initialised = true;
}

bool TTapeDeck::FormShow() {
  Error.clear();
  Showing = true;
  TimerOn = false;
  if (!Initialised) {
    try {
      SetUp();
    } catch (const ESoundError& error) {
      Error = error.what();
      // The playback thread waits for its first region; no region will come.
      Session->CancelPlay = true;
      Session->BufferFree.Set();
      Showing = false;
      return false;
    }
  }
  // The thread waits for its first region: the walk has not begun.
  TotalTStates = TapeLength(Session->Tape, Session->PlayBlock) + LiveClosingExtra;
  // Two seconds are rendered before the sound starts.
  Render(0, DeckBufferSize);
  const TLockedRegion all = Sound->Lock(0, DeckBufferSize);
  CopyOut(all.First, 0);
  CopyOut(all.Second, int32_t(all.First.size()));
  Sound->Unlock(all);
  Written = 0;
  StreamAtWrite = DeckBufferSize;
  LastHeard = -1;
  StopAt = -1;
  IsPaused = false;
  Ticks = 0;
  Busy = false;
  ShownBlock = 0;
  Sound->SetPlayPosition(0);
  ArmStop();
  Sound->Play();
  TimerOn = true;
  return true;
}

// Has the playback thread render staging[from, from + n): the one hand-over
// between the threads.
void TTapeDeck::Render(int32_t from, int32_t n) {
  Session->WritePos = StagingBuffer.data() + from;
  Session->BufferEnd = StagingBuffer.data() + from + n;
  Session->BufferFree.Set();
  Session->BufferFull.Wait();
}

// Copies staging[from, ...) into a region of the sound buffer.
void TTapeDeck::CopyOut(std::span<uint8_t> region, int32_t from) {
  std::copy_n(StagingBuffer.begin() + from, region.size(), region.begin());
}

// Renders a region of the sound buffer that starts at from and fills it.
void TTapeDeck::RenderRegion(std::span<uint8_t> region, int32_t from) {
  Render(from, int32_t(region.size()));
  CopyOut(region, from);
  // Past an armed stop the device gets silence.
  if (StopAt >= 0) {
    const int64_t silent = std::clamp<int64_t>(StopAt - StreamAtWrite, 0, int64_t(region.size()));
    std::fill(region.begin() + silent, region.end(), uint8_t(128));
  }
  StreamAtWrite += int64_t(region.size());
}

void TTapeDeck::Refill(int32_t p) {
  int32_t w = Written;
  if (p < w) {
    // What was played wraps round the buffer's end: up to two regions.
    const TLockedRegion region = Sound->Lock(w, p - w + DeckBufferSize);
    RenderRegion(region.First, w);
    if (!Session->PlayDone) {
      w += int32_t(region.First.size());
      if (w > DeckBufferSize - 1) w = 0;
      if (!region.Second.empty()) {
        RenderRegion(region.Second, 0);
        w = int32_t(region.Second.size());
      }
    }
    Sound->Unlock(region);
  } else {
    const TLockedRegion region = Sound->Lock(w, p - w);
    if (!region.First.empty()) {
      RenderRegion(region.First, w);
      w += int32_t(region.First.size());
    }
    Sound->Unlock(region);
  }
  Written = w;
}

void TTapeDeck::Timer1Timer() {
  if (!TimerOn || Busy.exchange(true)) return;
  const TBusy busy{Busy};
  // A paused deck, or one still to stop at a Stop the tape block, waits.
  if (Session->PlayDone && !IsPaused && StopAt < 0) {
    Close();
    return;
  }
  int32_t p = Sound->PlayPosition();
  if (StopAt >= 0 && !PauseAtStop) Disarm(p, false);
  if (StopAt >= 0 && !IsPaused && HeardAt(p) >= StopAt)
    Disarm(p, true);
  else
    LastHeard = HeardAt(p);
  if (Ticks == 0 && !IsPaused && !Session->PlayDone) {
    Refill(p);
    ForgetOldSteps();
  }
  ArmStop();
  DrawTrace(p);
  Ticks = (Ticks + 1) % DeckRefillTicks;
  FollowBlock();
}

// Samples from p up to the write cursor are still to be heard: 1 .. the
// buffer's size (all of it right after a show or a refill).
int64_t TTapeDeck::HeardAt(int32_t p) const {
  const int32_t ahead = (Written - p + DeckBufferSize - 1) % DeckBufferSize + 1;
  return StreamAtWrite - ahead;
}

int TTapeDeck::StepAt(int64_t heard) const {
  const std::deque<TWalkStep>& walked = Session->Walked;
  const auto after = std::upper_bound(walked.begin(), walked.end(), heard,
                                      [](int64_t s, const TWalkStep& step) { return s < step.Sample; });
  return int(after - walked.begin()) - 1;
}

// Stream index and buffer position: the sample at Written is StreamAtWrite.
int32_t TTapeDeck::PositionOf(int64_t stream) const {
  const int64_t back = (StreamAtWrite - stream) % DeckBufferSize;
  return int32_t((Written - back + DeckBufferSize) % DeckBufferSize);
}

// Writes the sound buffer from stream index from up to the write cursor:
// silence, or what the staging buffer holds there.
void TTapeDeck::WriteFrom(int64_t from, bool silent) {
  const int32_t start = PositionOf(from);
  const TLockedRegion region = Sound->Lock(start, int32_t(StreamAtWrite - from));
  if (silent) {
    std::fill(region.First.begin(), region.First.end(), uint8_t(128));
    std::fill(region.Second.begin(), region.Second.end(), uint8_t(128));
  } else {
    CopyOut(region.First, start);
    CopyOut(region.Second, 0);
  }
  Sound->Unlock(region);
}

// Pause at Stop the tape: the first Stop the tape block rendered and not yet
// heard is armed. The device gets silence from its first sample on, so that
// what it plays stops exactly there even though the deck only looks every
// tick; the samples stay in the staging buffer.
void TTapeDeck::ArmStop() {
  if (!PauseAtStop || StopAt >= 0) return;
  for (const TWalkStep& step : Session->Walked) {
    if (step.Sample <= LastHeard || !IsStopTheTape(Session->Tape, step.Block)) continue;
    StopAt = step.Sample;
    WriteFrom(StopAt, true);
    return;
  }
}

// The armed stop was reached (pause) or switched off: the device gets the
// samples back, and plays from the stop's first sample when it plays again.
void TTapeDeck::Disarm(int32_t& p, bool pause) {
  if (pause) {
    Sound->Stop();
    IsPaused = true;
    p = PositionOf(StopAt);
    Sound->SetPlayPosition(p);
    LastHeard = StopAt;
  }
  WriteFrom(StopAt, false);
  StopAt = -1;
}

// The walk's notes are kept from the block that makes sound before the one
// being heard on: all that Previous and the status need.
void TTapeDeck::ForgetOldSteps() {
  std::deque<TWalkStep>& walked = Session->Walked;
  int k = StepAt(HeardSample());
  while (--k >= 0 && !MakesSound(Session->Tape.BlockId(walked[size_t(k)].Block))) {
  }
  if (k > 0) walked.erase(walked.begin(), walked.begin() + k);
}

// The playback thread waits for its next region unless the walk has ended.
bool TTapeDeck::CanSkip() const { return Showing && TimerOn && !Session->PlayDone; }

void TTapeDeck::PreviousBlock() {
  if (!CanSkip()) return;
  const std::deque<TWalkStep>& walked = Session->Walked;
  int k = StepAt(HeardSample());
  while (--k >= 0 && !MakesSound(Session->Tape.BlockId(walked[size_t(k)].Block))) {
  }
  if (walked.empty()) return;
  const size_t target = size_t(std::max(k, 0));
  Restart(walked[target], target);
}

void TTapeDeck::NextBlock() {
  if (!CanSkip()) return;
  const std::deque<TWalkStep>& walked = Session->Walked;
  const int h = StepAt(HeardSample());
  if (h < 0) return;
  // The walk from the heard block on, as far as the next block that makes
  // sound; it may lie beyond what was rendered.
  const TTape& tape = Session->Tape;
  TTapeFlow flow(tape, walked[size_t(h)].Flow);
  double tstates = walked[size_t(h)].TStates;
  for (int32_t i = flow.Next(); i != 0;) {
    tstates += BlockLength(tape, i);
    const TFlowMark mark = flow.Mark();
    i = flow.Next();
    if (i != 0 && MakesSound(tape.BlockId(i))) {
      Restart(TWalkStep{0, i, mark, tstates}, size_t(h) + 1);
      return;
    }
  }
}

// The walk starts again at step, which becomes the note after the first
// keep ones; the two seconds ahead of the play position are rendered anew.
void TTapeDeck::Restart(TWalkStep step, size_t keep) {
  Sound->Stop();
  const int32_t p = Sound->PlayPosition();
  std::deque<TWalkStep>& walked = Session->Walked;
  walked.erase(walked.begin() + std::ptrdiff_t(std::min(keep, walked.size())), walked.end());
  Session->RestartAt = step;
  StopAt = -1;
  Render(p, DeckBufferSize - p);
  if (p > 0) {
    if (Session->PlayDone)
      std::fill_n(StagingBuffer.begin(), p, uint8_t(128));
    else
      Render(0, p);
  }
  const TLockedRegion all = Sound->Lock(p, DeckBufferSize);
  CopyOut(all.First, p);
  CopyOut(all.Second, 0);
  Sound->Unlock(all);
  StreamAtWrite += DeckBufferSize;
  Written = p;
  LastHeard = HeardAt(p);
  ArmStop();
  if (!IsPaused) Sound->Play();
}

void TTapeDeck::PauseResume() {
  if (!Showing || !TimerOn) return;
  IsPaused = !IsPaused;
  if (IsPaused)
    Sound->Stop();
  else
    Sound->Play();
}

void TTapeDeck::SetShape(const TSignalShape& shape) {
  CheckSignalShape(shape);
  // The playback thread waits between regions whenever the deck runs.
  Session->SetShape(shape);
}

int32_t TTapeDeck::HeardBlock() const {
  if (!Initialised) return 0;
  const int k = StepAt(HeardSample());
  return k < 0 ? 0 : Session->Walked[size_t(k)].Block;
}

double TTapeDeck::ElapsedSeconds() const {
  if (!Initialised) return 0;
  const int64_t heard = HeardSample();
  const int k = StepAt(heard);
  if (k < 0) return double(std::max<int64_t>(heard, 0)) / LiveSampleRate;
  const TWalkStep& step = Session->Walked[size_t(k)];
  return step.TStates / DeckTStatesPerSecond * 100 / Session->Shape.Speed +
         double(heard - step.Sample) / LiveSampleRate;
}

double TTapeDeck::TotalSeconds() const {
  return Session == nullptr ? 0 : TotalTStates / DeckTStatesPerSecond * 100 / Session->Shape.Speed;
}

void TTapeDeck::DrawTrace(int32_t p) {
  std::fill(Surface.begin(), Surface.end(), DeckBackground);
  const double step = double(SurfaceWidth) / DeckTracePoints;
  for (int i = 0; i < DeckTracePoints; ++i) {
    // The last points may round to one column past the edge, which the
    // surface clips.
    const long column = std::lround(i * step);
    if (column >= SurfaceWidth) continue;
    const int sample = StagingBuffer[size_t((p + i) % DeckBufferSize)];
    const int row = (255 - sample) * SurfaceHeight / 256;
    Surface[size_t(row) * size_t(SurfaceWidth) + size_t(column)] = DeckTraceColour;
  }
}

// PlayBlock is the block being rendered, up to two seconds ahead of what is
// heard; the list follows it.
void TTapeDeck::FollowBlock() {
  const int32_t block = Session->PlayBlock;
  if (!Track || block == ShownBlock) return;
  ShownBlock = block;
  if (ShownBlock > Session->Tape.LastBlock || ShownBlock < 1 || size_t(ShownBlock) >= LineOfBlock.size())
    Track(-1);
  else
    Track(LineOfBlock[size_t(ShownBlock)]);
}

void TTapeDeck::Button1Click() {
  if (!Showing) return;
  Session->CancelPlay = true;
  Close();
  // The playback thread waits for the next region: it wakes, sees the
  // cancel and ends. After the walk's end nobody waits.
  if (!Session->PlayDone) Session->BufferFree.Set();
}

void TTapeDeck::Close() {
  TimerOn = false;
  if (Initialised) Sound->Stop();
  Showing = false;
}

void TTapeDeck::Resize(int width, int height) {
  SurfaceWidth = std::max(1, width);
  SurfaceHeight = std::max(1, height);
  Surface.assign(size_t(SurfaceWidth) * size_t(SurfaceHeight), DeckBackground);
}

std::string DeckTimeText(double seconds) {
  const int whole = int(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
  return text;
}

std::string DeckStatus(const TTapeDeck& deck) {
  const int32_t block = deck.HeardBlock();
  if (deck.Session == nullptr || block < 1 || block > deck.Session->Tape.LastBlock) return "";
  const TRenderSession& session = *deck.Session;
  return "Block " + session.Radix.NumText(block) + ": " +
         BlockDescription(session.Tape, block, session.Radix) + "  " + DeckTimeText(deck.ElapsedSeconds()) +
         " / " + DeckTimeText(deck.TotalSeconds()) + (deck.Paused() ? " (paused)" : "");
}

void PrepareDeck(TTapeDeck& deck, TRenderSession& session, TLineSelect select,
                 const std::vector<int32_t>& lineBlocks) {
  deck.Session = &session;
  const TTape& tape = session.Tape;
  deck.Track = std::move(select);
  deck.LineOfBlock.clear();
  if (!deck.Track) return;
  deck.LineOfBlock.assign(size_t(tape.LastBlock) + 1, -1);
  int line = -1;
  for (int j = 1; j <= tape.LastBlock; ++j) {
    while (line + 1 < int(lineBlocks.size()) && lineBlocks[size_t(line + 1)] <= j) ++line;
    deck.LineOfBlock[size_t(j)] = line;
  }
}
