#include "tape/compare.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/describe.h"
#include "tape/settings.h"

namespace {

// Flow-control and information blocks: they have no data and timings to tell
// apart, so they match only when every byte, the ID included, is the same,
// whatever the block compare mode.
bool IsInformation(uint8_t id) {
  return (id >= idGroupStart && id <= idSelectBlock) || id == idStop48K || id == idSetSignalLevel ||
         (id >= idTextDescription && id <= idCustomInfo) || id == idSnapshot || id == idGlue;
}

// Block byte (the ID being byte 0) of the pause field that data and timings
// leave out; -1 for the blocks that cannot be compared that way (a Pause
// block is all pause).
int PauseAt(uint8_t id) {
  const std::optional<TField> pause = PauseField(id);
  if (!pause || id == idPause) return -1;
  return int(1 + pause->At);
}

std::span<const uint8_t> BlockBytes(const TTape& tape, int i) {
  const TBlockEntry& entry = tape.Blocks[i];
  return {tape.Image.data() + entry.Offset, static_cast<size_t>(entry.Length)};
}

std::span<const uint8_t> LocatedData(const TTape& tape, const TDataLocation& where) {
  return {tape.Image.data() + where.DataOffset, static_cast<size_t>(where.StoredBytes())};
}

// A data length read from the block's own field (which need not fit the
// block) and the data bytes the block actually holds of it.
struct TFieldData {
  int64_t Length;
  std::span<const uint8_t> Data;
  bool operator==(const TFieldData& other) const {
    return Length == other.Length && std::ranges::equal(Data, other.Data);
  }
};

TFieldData DirectRecordingData(const TTape& tape, int i) {
  const TBlockFields f(tape, i);
  const int64_t length = f.Get(DirectRecordingLayout::DataLength);
  return {length, f.Bytes(DirectRecordingLayout::Data, length)};
}

TFieldData CswData(const TTape& tape, int i) {
  const TBlockFields f(tape, i);
  const int64_t length = int64_t(f.Get(CswRecordingLayout::RestLength)) - CswRecordingLayout::RestFields;
  return {length, f.Bytes(CswRecordingLayout::Data, length)};
}

bool DataMatch(const TTape& tape, int i, const TTape& other, int j) {
  const uint8_t a = tape.BlockId(i), b = other.BlockId(j);
  // Any two blocks whose data LocateData finds compare by that data alone,
  // whatever their types.
  if (IsDataBlock(a) && IsDataBlock(b)) {
    const TDataLocation x = tape.LocateData(i), y = other.LocateData(j);
    // The partial last byte is compared whole, unused bits included.
    return x.LastBits == y.LastBits && x.WholeBytes == y.WholeBytes &&
           std::ranges::equal(LocatedData(tape, x), LocatedData(other, y));
  }
  if (a == idDirectRecording && b == idDirectRecording)
    return DirectRecordingData(tape, i) == DirectRecordingData(other, j);
  if (a == idCswRecording && b == idCswRecording) return CswData(tape, i) == CswData(other, j);
  return false;
}

bool MatchBesidesPause(const TTape& tape, int i, const TTape& other, int j) {
  const int pause = PauseAt(tape.BlockId(i));
  if (pause < 0) return false;
  const std::span<const uint8_t> x = BlockBytes(tape, i), y = BlockBytes(other, j);
  if (x.size() != y.size()) return false;
  for (size_t k = 0; k < x.size(); ++k)
    if (x[k] != y[k] && k != size_t(pause) && k != size_t(pause) + 1) return false;
  return true;
}

// True when block i with this ID is compared byte for byte with any other
// block under the block compare mode.
bool ComparesExactly(uint8_t id, int blockMode) {
  return blockMode == 2 || IsInformation(id) ||
         (blockMode == 1 && (id == idPureTone || id == idPulseSequence));
}

size_t Hash(std::span<const uint8_t> bytes) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

size_t Mix(size_t seed, size_t value) {
  return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

// A fingerprint of what BlocksMatch looks at in block i under
// the block compare mode, the same for any two blocks that match (whichever of the
// two is asked about); none for a block that matches nothing in this mode.
std::optional<size_t> MatchKey(const TTape& tape, int i, int blockMode) {
  const uint8_t id = tape.BlockId(i);
  if (ComparesExactly(id, blockMode)) return Mix(1, Hash(BlockBytes(tape, i)));
  if (blockMode == 0) {
    if (IsDataBlock(id)) {
      const TDataLocation where = tape.LocateData(i);
      return Mix(Mix(Mix(2, size_t(where.LastBits)), size_t(where.WholeBytes)),
                 Hash(LocatedData(tape, where)));
    }
    if (id == idDirectRecording || id == idCswRecording) {
      const TFieldData data = id == idDirectRecording ? DirectRecordingData(tape, i) : CswData(tape, i);
      return Mix(Mix(id, size_t(data.Length)), Hash(data.Data));
    }
    return std::nullopt;
  }
  const int pause = PauseAt(id);
  if (pause < 0) return std::nullopt;
  const std::span<const uint8_t> bytes = BlockBytes(tape, i);
  const size_t before = std::min(size_t(pause), bytes.size()),
               after = std::min(size_t(pause) + 2, bytes.size());
  return Mix(Mix(Mix(3, bytes.size()), Hash(bytes.first(before))), Hash(bytes.subspan(after)));
}

// True when the block takes part in a tape comparison under the tape compare
// mode.
bool Considered(uint8_t id, int tapeMode) {
  switch (tapeMode) {
    case 0: return IsDataBlock(id) || id == idDirectRecording || id == idCswRecording;
    case 1:
      return (id >= idStandardSpeed && id <= idGeneralizedData) || id == idLoopStart || id == idLoopEnd ||
             id == idSetSignalLevel;
    default: return true;
  }
}

// Marks the right blocks from first to last: cmDiffer for those taken into
// the comparison, cmSkipped for the others. True when none was taken.
bool MarkUnpaired(const TTape& right, TBlockLooks& rightLooks, int first, int last, int tapeMode) {
  bool none = true;
  for (int j = first; j <= last; ++j) {
    const bool considered = Considered(right.BlockId(j), tapeMode);
    SetCompareMark(rightLooks[j], considered ? cmDiffer : cmSkipped);
    if (considered) none = false;
  }
  return none;
}

}  // namespace

bool BlocksMatch(const TTape& tape, int i, const TTape& other, int j, int blockMode) {
  if (ComparesExactly(tape.BlockId(i), blockMode))
    return std::ranges::equal(BlockBytes(tape, i), BlockBytes(other, j));
  if (blockMode == 0) return DataMatch(tape, i, other, j);
  return MatchBesidesPause(tape, i, other, j);
}

int FindMatches(const TTape& tape, TBlockLooks& looks, int i, const TTape& other, TBlockLooks& otherLooks,
                bool clearIfNone, int blockMode) {
  CoverBlocks(looks, tape.LastBlock);
  CoverBlocks(otherLooks, other.LastBlock);
  int count = 0;
  for (int j = 1; j <= other.LastBlock; ++j) {
    if (&other == &tape && j == i) continue;
    const bool match = BlocksMatch(tape, i, other, j, blockMode);
    SetCompareMark(otherLooks[j], match ? cmMatch : cmNone);
    if (match) ++count;
  }
  if (count > 0)
    SetCompareMark(looks[i], cmMatch);
  else if (clearIfNone)
    SetCompareMark(looks[i], cmNone);
  return count;
}

namespace {

// The considered blocks of the right tape by fingerprint, each list in
// order: a left block need only be tried against the right blocks that share
// its fingerprint, which keeps the comparison of two long tapes that differ
// throughout from trying every pair.
class TRightBlocks {
 public:
  TRightBlocks(const TTape& right, const TSettings& settings) : BlockMode(settings.BlockCompareMode) {
    for (int j = 1; j <= right.LastBlock; ++j)
      if (Considered(right.BlockId(j), settings.TapeCompareMode))
        if (const std::optional<size_t> key = MatchKey(right, j, BlockMode)) ByKey[*key].push_back(j);
  }
  // The first considered right block from k on that matches left block i,
  // or 0.
  int FirstMatch(const TTape& left, int i, const TTape& right, int k) const {
    const std::optional<size_t> key = MatchKey(left, i, BlockMode);
    if (!key) return 0;
    const auto found = ByKey.find(*key);
    if (found == ByKey.end()) return 0;
    const std::vector<int>& blocks = found->second;
    for (auto j = std::lower_bound(blocks.begin(), blocks.end(), k); j != blocks.end(); ++j)
      if (BlocksMatch(left, i, right, *j, BlockMode)) return *j;
    return 0;
  }

 private:
  int BlockMode;
  std::unordered_map<size_t, std::vector<int>> ByKey;
};

}  // namespace

bool CompareWith(const TTape& left, TBlockLooks& leftLooks, const TTape& right, TBlockLooks& rightLooks,
                 const TSettings& settings) {
  CoverBlocks(leftLooks, left.LastBlock);
  CoverBlocks(rightLooks, right.LastBlock);
  const int tapeMode = settings.TapeCompareMode;
  const TRightBlocks candidates(right, settings);
  bool equal = true;
  int k = 1;  // the first right block not yet paired or passed
  for (int i = 1; i <= left.LastBlock; ++i) {
    if (!Considered(left.BlockId(i), tapeMode)) {
      SetCompareMark(leftLooks[i], cmSkipped);
      continue;
    }
    const int found = candidates.FirstMatch(left, i, right, k);
    if (found == 0) {
      SetCompareMark(leftLooks[i], cmDiffer);
      equal = false;
      continue;
    }
    // The considered right blocks passed over on the way have no counterpart.
    if (!MarkUnpaired(right, rightLooks, k, found - 1, tapeMode)) equal = false;
    SetCompareMark(leftLooks[i], cmNone);
    SetCompareMark(rightLooks[found], cmNone);
    k = found + 1;
  }
  if (!MarkUnpaired(right, rightLooks, k, right.LastBlock, tapeMode)) equal = false;
  return equal;
}

std::optional<size_t> TapeFingerprint(const TTape& tape, const TSettings& settings) {
  size_t fingerprint = 0;
  for (int i = 1; i <= tape.LastBlock; ++i) {
    if (!Considered(tape.BlockId(i), settings.TapeCompareMode)) continue;
    const std::optional<size_t> key = MatchKey(tape, i, settings.BlockCompareMode);
    if (!key) return std::nullopt;
    fingerprint = Mix(fingerprint, *key);
  }
  return fingerprint;
}

bool HasDataBlocks(const TTape& tape) {
  for (int i = 1; i <= tape.LastBlock; ++i)
    if (Considered(tape.BlockId(i), 0)) return true;
  return false;
}

uint32_t CompareViewColor(const TBlockLook& look) {
  constexpr uint32_t markColors[] = {0, clGreen, clPurple, clSilver};
  const uint32_t mark = CompareMark(look);
  return mark == cmNone ? look.Color : markColors[mark];
}

std::string CompareMessage(bool equal, const TSettings& settings) {
  if (settings.TapeCompareMode == 0)
    return equal ? "Data of the tapes are the same" : "Data of the tapes are different";
  if (settings.TapeCompareMode == 2 && settings.BlockCompareMode == 2)
    return equal ? "The tapes are identical" : "The tapes differ";
  return equal ? "The tapes are equal" : "The tapes differ";
}
