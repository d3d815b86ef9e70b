// The consistency check walks the tape as the player would. Loops and called
// sequences make the player pass the same blocks again and again (a loop of
// 65 535 repetitions around a call of 65 535 entries is a small file), so the
// walk below skips work whose outcome is already known instead of repeating
// it, while reaching exactly the result of the plain walk:
//   - blocks that are not flow blocks only step on to the next block, so the
//     walk moves from one flow block to the next in one step, and the
//     content of a CSW or Generalized data block is checked the first time
//     the walk reaches it (a later pass finds the same);
//   - a loop pass that visited no new block and ended with the call state it
//     began with will be followed by identical passes, so the loop ends at
//     once;
//   - a called sequence entered again at the same target with the same loop
//     state, when no block has been visited for the first time since it was
//     last walked, returns as it did then.
// Only jumps look at the visited flags, which is why "nothing newly visited"
// is enough to make a stretch of the walk repeat itself.
#include "tape/consistency.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/csw_pulses.h"
#include "tape/errors.h"

namespace {

[[noreturn]] void Fail(TRadix radix, int block, const std::string& text) {
  throw EConvertError("Block " + radix.NumText(block) + ": " + text);
}

bool IsFlowBlock(uint8_t id) { return id >= idJump && id <= idReturn; }

// Thrown through the walk when the progress callable asks to stop.
struct TStopped {};

// Tells the progress of the walk: the bytes of the blocks visited so far, and
// of the compressed data counted in the block being checked, as a share of
// the blocks. Only CSW and Generalized data blocks take real time, but their
// data is most of the image wherever the check is slow.
class TWalkProgress {
 public:
  TWalkProgress(const TTape& tape, const TCheckProgress& progress)
      : Progress(progress), Size(tape.Image.size() - size_t(tape.Blocks[0].Length)) {}
  void Tell(int64_t inBlock) const {
    if (Progress && !Progress(Size == 0 ? 1.0 : std::min(1.0, double(Done + inBlock) / double(Size))))
      throw TStopped();
  }
  void BlockDone(int64_t length) {
    Done += length;
    Tell(0);
  }

 private:
  const TCheckProgress& Progress;
  const size_t Size;
  int64_t Done = 0;
};

void CheckCswBlock(const TTape& tape, int i, TRadix radix, const TWalkProgress& progress) {
  using namespace CswRecordingLayout;
  const TBlockFields f(tape, i);
  const std::span<const uint8_t> data = CswBlockData(f);
  const uint32_t stored = f.Get(PulseCount);
  int64_t pulses = 0;
  try {
    // Counting stops once it passes the stored count: the block is wrong
    // whatever the rest of its data holds.
    // The data starts after the ID byte and the block's fixed fields.
    pulses = CswCountPulses(data, uint8_t(f.Get(Compression)), stored,
                            [&progress](size_t read) { progress.Tell(1 + Data + int64_t(read)); });
  } catch (const ECSWError& e) {
    Fail(radix, i, e.what());
  }
  if (pulses != stored) Fail(radix, i, "Wrong number of pulses");
}

void CheckGeneralizedBlock(const TTape& tape, int i, TRadix radix) {
  using namespace GeneralizedLayout;
  const TBlockFields f(tape, i);
  uint8_t fixed[Tables];
  for (int k = 0; k < Tables; ++k) fixed[k] = f.Byte(k);
  const uint32_t totp = f.Get(Totp);
  if (totp > 0) {
    const int asp = f.Get(Asp) == 0 ? 256 : int(f.Get(Asp));
    const int64_t stream = Tables + int64_t(asp) * SymbolSize(f.Get(Npp));
    // Entries beyond the block read as symbol 0, which every table defines,
    // so the scan ends with the block.
    for (int64_t k = 0; k < totp && stream + StreamEntrySize * k < f.Available(); ++k) {
      const int symbol = int(f.Get(stream + StreamEntrySize * k, EntrySymbol));
      if (symbol >= asp)
        Fail(radix, i,
             "Pilot symbol " + radix.NumText(symbol) + " at offset " + radix.NumText(k) + " undefined");
    }
  }
  if (f.Get(Totd) > 0) {
    const TGeneralizedData located = LocateGeneralizedStream(fixed);
    try {
      CheckDataSymbols(f.Get(Asd) == 0 ? 256 : int(f.Get(Asd)), located.DataBits,
                       f.Bytes(located.DataOffset, located.DataBits / 8 + 1), radix);
    } catch (const EConvertError& e) {
      Fail(radix, i, e.what());
    }
  }
}

struct TLoopState {
  int Start = 0;  // the Loop start block; 0 = no loop open
  int Left = 0;   // repetitions left
  bool operator==(const TLoopState&) const = default;
};

// Where the current loop pass began.
struct TPass {
  int64_t Visited = 0;
  int CallBlock = 0;
  int CallIndex = 0;
};

// One walk of a called sequence, from its target to the Return that ends it.
struct TSegment {
  int64_t VisitedAtStart = 0;
  int64_t VisitedAtEnd = 0;
  TLoopState EntryLoop;
  TLoopState ExitLoop;
};

class TWalk {
 public:
  TWalk(const TTape& tape, TRadix radix, const TCheckProgress& progress)
      : Tape(tape), Radix(radix), Last(tape.LastBlock), Progress(tape, progress) {
    NextFlow.resize(size_t(Last) + 2);
    NextFlow[size_t(Last) + 1] = Last + 1;
    for (int i = Last; i >= 1; --i) NextFlow[i] = IsFlowBlock(tape.BlockId(i)) ? i : NextFlow[i + 1];
    Link.resize(size_t(Last) + 2);
    for (int i = 0; i <= Last + 1; ++i) Link[i] = i;
  }

  void Run(int start) {
    int c = start < 1 ? 1 : start;
    while (c <= Last) {
      const int flow = NextFlow[c];
      Visit(c, flow);
      if (flow > Last) break;
      c = flow;
      if (!Step(c)) break;
    }
    if (Loop.Start != 0) Fail(Radix, Loop.Start, "Unfinished loop");
    if (CallBlock != 0) Fail(Radix, CallBlock, "Call without return");
  }

 private:
  // Processes flow block c; false ends the walk.
  bool Step(int& c) {
    const TBlockFields f(Tape, c);
    switch (Tape.BlockId(c)) {
      case idJump: {
        const int64_t target = c + int64_t(int16_t(f.Get(JumpLayout::Jump)));
        if (target == c) Fail(Radix, c, "Wrong jump - infinite loop");
        if (target < 1 || target > Last)
          Fail(Radix, c, "Jump to non-existent block " + Radix.NumText(target));
        if (target == c + 1) Fail(Radix, c, "Wrong jump - useless");
        if (Visited(int(target))) return false;
        c = int(target);
        return true;
      }
      case idLoopStart:
        if (Loop.Start != 0) Fail(Radix, c, "Forbidden loop nesting");
        Loop = {c, int(f.Get(LoopStartLayout::Repetitions))};
        if (Loop.Left < 2)
          Fail(Radix, c, "Loop useless - number of repetitions is " + Radix.NumText(Loop.Left));
        BeginPass();
        c = c + 1;
        return true;
      case idLoopEnd:
        if (Loop.Start == 0) Fail(Radix, c, "Loop end without loop start");
        --Loop.Left;
        if (Loop.Left == 0 || PassRepeats()) {
          Loop = {};
          c = c + 1;
        } else {
          c = Loop.Start + 1;
          BeginPass();
        }
        return true;
      case idCallSequence: {
        if (CallBlock != 0) Fail(Radix, c, "Forbidden call nesting");
        CallCount = int(f.Get(CallSequenceLayout::CallCount));
        if (CallCount == 0) Fail(Radix, c, "Empty call sequence");
        const int64_t target = CallTarget(f, c, 0);
        CallBlock = c;
        CallIndex = 0;
        Segments.clear();
        BeginSegment(int(target));
        c = int(target);
        return true;
      }
      case idReturn: return Return(c);
      default: return true;  // only flow blocks come here
    }
  }

  int64_t CallTarget(const TBlockFields& call, int callBlock, int index) const {
    const int64_t target = callBlock + int64_t(int16_t(call.Get(CallSequenceLayout::Call(index))));
    if (target < 1 || target > Last)
      Fail(Radix, callBlock, "Call to non-existent block " + Radix.NumText(target));
    return target;
  }

  bool Return(int& c) {
    if (CallBlock == 0) Fail(Radix, c, "Return without call");
    Segments[SegmentTarget] = {SegmentVisited, VisitedCount, SegmentLoop, Loop};
    const TBlockFields call(Tape, CallBlock);
    for (;;) {
      if (++CallIndex >= CallCount) {
        c = CallBlock + 1;
        CallBlock = 0;
        return true;
      }
      const int target = int(CallTarget(call, CallBlock, CallIndex));
      const auto known = Segments.find(target);
      if (known == Segments.end() || !Repeats(known->second)) {
        BeginSegment(target);
        c = target;
        return true;
      }
      // The sequence at target runs as it did last time, up to its Return.
      // A loop pass begun inside it is left with an older call index, which
      // only keeps that pass from ending early, as the Return inside it would.
      Loop = known->second.ExitLoop;
    }
  }

  bool Repeats(const TSegment& s) const {
    return s.VisitedAtStart == s.VisitedAtEnd && s.VisitedAtEnd == VisitedCount && s.EntryLoop == Loop;
  }

  void BeginSegment(int target) {
    SegmentTarget = target;
    SegmentVisited = VisitedCount;
    SegmentLoop = Loop;
  }

  void BeginPass() { Pass = {VisitedCount, CallBlock, CallIndex}; }

  bool PassRepeats() const {
    return Pass.Visited == VisitedCount && Pass.CallBlock == CallBlock && Pass.CallIndex == CallIndex;
  }

  // The first block at or after i that has not been visited. Visited blocks
  // link onwards, and the links are shortened as they are followed.
  int NextUnvisited(int i) {
    while (Link[i] != i) {
      Link[i] = Link[Link[i]];
      i = Link[i];
    }
    return i;
  }
  bool Visited(int i) { return NextUnvisited(i) != i; }

  // Marks blocks first .. end (end included when it is a block) visited, and
  // checks the content of those seen for the first time, in order.
  void Visit(int first, int end) {
    const int last = end > Last ? Last : end;
    for (int i = NextUnvisited(first); i <= last; i = NextUnvisited(i + 1)) {
      Link[i] = i + 1;
      ++VisitedCount;
      const uint8_t id = Tape.BlockId(i);
      if (id == idCswRecording) CheckCswBlock(Tape, i, Radix, Progress);
      if (id == idGeneralizedData) CheckGeneralizedBlock(Tape, i, Radix);
      Progress.BlockDone(Tape.Blocks[i].Length);
    }
  }

  const TTape& Tape;
  const TRadix Radix;
  const int Last;
  TWalkProgress Progress;
  std::vector<int> NextFlow;  // the first flow block at or after i; Last + 1 = none
  std::vector<int> Link;
  int64_t VisitedCount = 0;

  TLoopState Loop;
  TPass Pass;

  int CallBlock = 0;  // 0 = no call open
  int CallIndex = 0;
  int CallCount = 0;
  int SegmentTarget = 0;
  int64_t SegmentVisited = 0;
  TLoopState SegmentLoop;
  std::unordered_map<int, TSegment> Segments;  // by target, for the open call
};

int BitsPerSymbol(int asd) {
  int bits = 1;
  while ((1 << bits) < asd) ++bits;
  return bits;
}

}  // namespace

bool CheckConsistency(const TTape& tape, TRadix radix, int start, const TCheckProgress& progress) {
  try {
    TWalk(tape, radix, progress).Run(start);
  } catch (const TStopped&) {
    return false;
  }
  return true;
}

int64_t CheckDataSymbols(int asd, int64_t bits, std::span<const uint8_t> data, TRadix radix) {
  if (asd < 0 || asd > 256) throw std::invalid_argument("CheckDataSymbols: alphabet beyond 256 symbols");
  if (asd == 0) {
    if (bits != 0) throw EConvertError("Data not empty - specify some data symbols");
    return 0;
  }
  const int nb = BitsPerSymbol(asd);
  if (bits % nb != 0)
    throw EConvertError("Data length incompatible with the symbol length of " + radix.NumText(nb) + " bits");
  const int64_t symbols = bits / nb;
  if (asd == (1 << nb)) return symbols;  // every value of nb bits is a symbol
  // Symbols beyond the data read as 0, which is defined: the scan ends with
  // the data.
  const int64_t present = std::min<int64_t>(symbols, (int64_t(data.size()) * 8 + nb - 1) / nb);
  auto byteAt = [&data](int64_t k) -> unsigned { return k < int64_t(data.size()) ? data[k] : 0; };
  for (int64_t i = 0; i < present; ++i) {
    const int64_t bit = i * nb;
    const unsigned window = (byteAt(bit / 8) << 8) | byteAt(bit / 8 + 1);
    const unsigned symbol = (window >> (16 - bit % 8 - nb)) & ((1u << nb) - 1);
    if (symbol >= unsigned(asd))
      throw EConvertError("Data symbol " + radix.NumText(symbol) + " at offset " + radix.NumText(i) +
                          " is not defined in the symbol table");
  }
  return symbols;
}
