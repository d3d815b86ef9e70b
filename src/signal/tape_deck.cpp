#include "signal/tape_deck.h"

#include <algorithm>
#include <cmath>

namespace {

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
  // Two seconds are rendered before the sound starts.
  Render(0, DeckBufferSize);
  const TLockedRegion all = Sound->Lock(0, DeckBufferSize);
  CopyOut(all.First, 0);
  CopyOut(all.Second, int32_t(all.First.size()));
  Sound->Unlock(all);
  Written = 0;
  Ticks = 0;
  Busy = false;
  ShownBlock = 0;
  Sound->SetPlayPosition(0);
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
  if (Session->PlayDone) {
    Close();
    return;
  }
  const int32_t p = Sound->PlayPosition();
  if (Ticks == 0) Refill(p);
  DrawTrace(p);
  Ticks = (Ticks + 1) % DeckRefillTicks;
  FollowBlock();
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
