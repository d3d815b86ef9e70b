#include "tape/pzx_read.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tape/auxproc.h"
#include "tape/block_layout.h"
#include "tape/catalogue.h"
#include "tape/errors.h"
#include "tape/pzx_blocks.h"
#include "tape/pzx_format.h"

namespace {

// A block the file could not hold whole: reading stops before it.
struct EDamaged {};

struct TPzxBlock {
  std::string_view Tag;
  std::span<const uint8_t> Body;
};

// Reads the body of a block field by field; a field beyond the body is damage.
class TBodyReader {
 public:
  explicit TBodyReader(std::span<const uint8_t> body) : Body(body) {}
  bool AtEnd() const { return At >= Body.size(); }
  size_t Left() const { return Body.size() - At; }
  uint32_t U8() { return Take(1)[0]; }
  uint32_t U16() { return GetU16(Take(2).data()); }
  uint32_t U32() { return GetU32(Take(4).data()); }
  std::span<const uint8_t> Take(size_t n) {
    if (n > Left()) throw EDamaged{};
    const std::span<const uint8_t> part = Body.subspan(At, n);
    At += n;
    return part;
  }

 private:
  std::span<const uint8_t> Body;
  size_t At = 0;
};

// The pulses of a PULS block as intervals: pulses of no length only turn the
// level, so the pulses on either side of an odd number of them are one.
std::vector<TLevelRun> PulseRuns(std::span<const uint8_t> body) {
  TBodyReader in(body);
  std::vector<TLevelRun> runs;
  int level = 0;  // a PULS block starts low
  while (!in.AtEnd()) {
    int64_t count = 1;
    uint32_t duration = in.U16();
    if (duration > 0x8000) {
      count = duration & 0x7FFF;
      duration = in.U16();
    }
    if (duration >= 0x8000) duration = ((duration & 0x7FFF) << 16) | in.U16();
    if (duration == 0) {
      level ^= int(count & 1);
      continue;
    }
    AddInterval(runs, level, duration, count);
    level ^= int(count & 1);
  }
  return runs;
}

// A symbol of a DATA block as a Generalized data block plays it: the first
// pulse toggles the level (Keep false) or keeps it (true), the others
// toggle; only the first may last no time.
struct TSymbolShape {
  bool Keep = false;
  std::vector<uint16_t> Pulses;
};

// The shape that gives the same signal as the PZX pulse sequence, or
// nothing when a Generalized data symbol cannot (an odd number of pulses of
// no length at its end, or two pulses joined by them too long for a field).
std::optional<TSymbolShape> ShapeOf(std::span<const uint16_t> pulses) {
  TSymbolShape shape;
  size_t k = 0;
  int zeros = 0;
  while (k < pulses.size() && pulses[k] == 0) ++zeros, ++k;
  if (k == pulses.size()) {
    // Only pulses of no length: the level turns if there is an odd number.
    shape.Keep = zeros % 2 == 0;
    shape.Pulses = {0};
    return shape;
  }
  shape.Keep = zeros % 2 == 1;
  uint32_t current = pulses[k++];
  zeros = 0;
  for (; k < pulses.size(); ++k) {
    if (pulses[k] == 0) {
      ++zeros;
      continue;
    }
    if (zeros % 2 == 1) {
      current += pulses[k];
      if (current > 0xFFFF) return std::nullopt;
    } else {
      shape.Pulses.push_back(uint16_t(current));
      current = pulses[k];
    }
    zeros = 0;
  }
  if (zeros % 2 == 1) return std::nullopt;
  shape.Pulses.push_back(uint16_t(current));
  return shape;
}

struct TPzxData {
  int64_t Bits = 0;
  int Level = 0;
  uint16_t Tail = 0;
  std::vector<uint16_t> Symbol[2];
  std::span<const uint8_t> Bytes;

  int Bit(int64_t k) const { return (Bytes[size_t(k >> 3)] >> (7 - (k & 7))) & 1; }
  // Every bit two equal pulses, as the ROM saves them.
  bool RomShaped() const {
    return Symbol[0].size() == 2 && Symbol[0][0] == Symbol[0][1] && Symbol[1].size() == 2 &&
           Symbol[1][0] == Symbol[1][1];
  }
};

TPzxData ParseData(std::span<const uint8_t> body) {
  TBodyReader in(body);
  TPzxData data;
  const uint32_t count = in.U32();
  data.Bits = count & ~pzx::LevelBit;
  data.Level = (count & pzx::LevelBit) ? 1 : 0;
  data.Tail = uint16_t(in.U16());
  const uint32_t p0 = in.U8(), p1 = in.U8();
  for (int s = 0; s < 2; ++s)
    for (uint32_t k = 0; k < (s == 0 ? p0 : p1); ++k) data.Symbol[s].push_back(uint16_t(in.U16()));
  data.Bytes = in.Take(size_t((data.Bits + 7) / 8));
  return data;
}

bool DataIsWhole(std::span<const uint8_t> body) {
  try {
    ParseData(body);
    return true;
  } catch (const EDamaged&) {
    return false;
  }
}

struct TPzxPause {
  int64_t TStates = 0;
  int Level = 0;
};

TPzxPause ParsePause(std::span<const uint8_t> body) {
  TBodyReader in(body);
  const uint32_t value = in.U32();
  return {value & ~pzx::LevelBit, (value & pzx::LevelBit) ? 1 : 0};
}

constexpr int64_t LongestBlockPause = 0xFFFF;

// The pause (in ms) of a block whose signal ends with a pulse of tail
// T-states, toggled from the level before, and then low for low T-states:
// the walker's pause shaping gives exactly that. 0 when it does not.
int64_t FoldedPause(int64_t tail, int64_t low) {
  if (tail == TStatesPerMs / 2 && low == TStatesPerMs / 2) return 1;
  if (tail == TStatesPerMs && low > 0 && low % TStatesPerMs == 0 && low / TStatesPerMs < LongestBlockPause)
    return low / TStatesPerMs + 1;
  return 0;
}

class TPzxReader {
 public:
  TPzxReader(TTape& tape, int64_t limit) : Tape(tape), Blocks(tape, limit) {}

  TLoadCode Read(std::span<const uint8_t> file);

 private:
  void Header(std::span<const uint8_t> body);
  // Returns the number of blocks used (the DATA, and the PAUS after it).
  size_t PulsesBlock(size_t i);
  size_t DataBlock(size_t i, std::vector<TLevelRun>* lead);
  // A DATA block played as plain pulses, after the pulses before it.
  void FallbackPulses(const TPzxData& data, std::vector<TLevelRun>& before);
  void PauseBlock(const TPzxPause& pause);
  void Text(uint8_t id, std::span<const uint8_t> text);
  // The pause in ms folded into the block that ends with the tail: 0 when
  // the block after i is no PAUS that fits.
  int64_t PauseAfter(size_t i, int64_t tail) const;

  TTape& Tape;
  TSignalBlocks Blocks;
  std::vector<TPzxBlock> Parsed;
  TLoadCode Code = TLoadCode::Loaded;
};

TLoadCode TPzxReader::Read(std::span<const uint8_t> file) {
  bool damaged = false;
  for (size_t at = 0; at < file.size();) {
    if (file.size() - at < size_t(pzx::BlockHeaderSize)) {
      damaged = true;
      break;
    }
    const std::string_view tag(reinterpret_cast<const char*>(file.data() + at), 4);
    const uint32_t size = GetU32(file.data() + at + 4);
    if (size > file.size() - at - pzx::BlockHeaderSize) {
      damaged = true;
      break;
    }
    Parsed.push_back({tag, file.subspan(at + pzx::BlockHeaderSize, size)});
    at += pzx::BlockHeaderSize + size_t(size);
  }
  if (Parsed.empty() || Parsed[0].Tag != pzx::Header) return TLoadCode::NotPzx;
  // Every PZXT is checked first: a file joined from another major version
  // is refused whole.
  for (const TPzxBlock& block : Parsed) {
    if (block.Tag != pzx::Header) continue;
    if (block.Body.size() < 2) break;
    if (block.Body[0] != pzx::MajorVersion) return TLoadCode::PzxWrongMajor;
    if (block.Body[1] > pzx::MinorVersion) Code = TLoadCode::PzxNewerMinor;
  }
  try {
    for (size_t i = 0; i < Parsed.size();) {
      const TPzxBlock& block = Parsed[i];
      if (block.Tag == pzx::Header) {
        Header(block.Body);
      } else if (block.Tag == pzx::Pulses) {
        i += PulsesBlock(i);
        continue;
      } else if (block.Tag == pzx::Data) {
        i += DataBlock(i, nullptr);
        continue;
      } else if (block.Tag == pzx::Pause) {
        PauseBlock(ParsePause(block.Body));
      } else if (block.Tag == pzx::Browse) {
        Text(idTextDescription, block.Body);
      } else if (block.Tag == pzx::Stop) {
        TBodyReader in(block.Body);
        if (in.U16() == pzx::Stop48K) {
          const uint8_t body[4] = {};
          Blocks.Append(idStop48K, body);
        } else {
          const uint8_t body[2] = {};
          Blocks.Append(idPause, body);
        }
      } else if (Code == TLoadCode::Loaded) {
        Code = TLoadCode::PzxSkippedBlocks;
      }
      ++i;
    }
  } catch (const EDamaged&) {
    damaged = true;
  }
  return damaged ? TLoadCode::Truncated : Code;
}

void TPzxReader::Header(std::span<const uint8_t> body) {
  TBodyReader in(body);
  in.Take(2);
  if (in.AtEnd()) return;
  // Strings end at a 0 byte or at the end of the block.
  std::vector<std::string> strings;
  while (!in.AtEnd()) {
    std::string text;
    for (uint32_t c = in.U8(); c != 0; c = in.AtEnd() ? 0 : in.U8()) text += char(c);
    strings.push_back(std::move(text));
  }
  std::vector<uint8_t> texts;
  int count = 0;
  auto add = [&](uint8_t id, std::string text) {
    if (text.size() > 255) text.resize(255);
    if (count == 255 || 1 + texts.size() + 2 + text.size() > 0xFFFF) return;
    texts.push_back(id);
    texts.push_back(uint8_t(text.size()));
    texts.insert(texts.end(), text.begin(), text.end());
    ++count;
  };
  add(0x00, strings[0]);
  for (size_t k = 1; k < strings.size(); k += 2) {
    const std::string& key = strings[k];
    const std::string value = k + 1 < strings.size() ? strings[k + 1] : std::string();
    const auto known = std::find_if(pzx::InfoKeys.begin(), pzx::InfoKeys.end(),
                                    [&](const pzx::TInfoKey& info) { return info.Key == key; });
    if (known != pzx::InfoKeys.end()) {
      add(known->TextId, value);
    } else {
      add(0xFF, key + ": " + value);
    }
  }
  std::vector<uint8_t> block(3);
  PutU16(block.data(), uint32_t(1 + texts.size()));
  block[2] = uint8_t(count);
  block.insert(block.end(), texts.begin(), texts.end());
  Blocks.Append(idArchiveInfo, block);
}

int64_t TPzxReader::PauseAfter(size_t i, int64_t tail) const {
  // A damaged PAUS is left to be found in its turn, after the block before.
  if (i + 1 >= Parsed.size() || Parsed[i + 1].Tag != pzx::Pause || Parsed[i + 1].Body.size() < 4) return 0;
  const TPzxPause pause = ParsePause(Parsed[i + 1].Body);
  return pause.Level == 0 ? FoldedPause(tail, pause.TStates) : 0;
}

size_t TPzxReader::PulsesBlock(size_t i) {
  std::vector<TLevelRun> runs = PulseRuns(Parsed[i].Body);
  if (i + 1 < Parsed.size() && Parsed[i + 1].Tag == pzx::Data && DataIsWhole(Parsed[i + 1].Body))
    return 1 + DataBlock(i + 1, &runs);
  if (!runs.empty() && runs.back().LastLevel() == 1) {
    const int64_t ms = PauseAfter(i, runs.back().TStates);
    if (ms > 0) {
      // The last pulse is the edge of a pause block.
      DropLastInterval(runs);
      Blocks.Pulses(runs);
      Blocks.SetNextLevel(1);
      uint8_t body[2];
      PutU16(body, uint32_t(ms));
      Blocks.Append(idPause, body, 0);
      return 2;
    }
  }
  Blocks.Pulses(runs);
  return 1;
}

size_t TPzxReader::DataBlock(size_t i, std::vector<TLevelRun>* lead) {
  const TPzxData data = ParseData(Parsed[i].Body);
  std::vector<TLevelRun> none;
  std::vector<TLevelRun>& before = lead ? *lead : none;
  const std::optional<TSymbolShape> shapes[2] = {ShapeOf(data.Symbol[0]), ShapeOf(data.Symbol[1])};
  const int64_t bytes = (data.Bits + 7) / 8;
  const bool romShaped = data.RomShaped() && data.Bits > 0 && bytes <= 0xFFFFFF;
  const bool generalized =
      !romShaped && data.Bits > 0 && shapes[0] && shapes[1] && bytes <= 0xFFFFFF && data.Bits <= 0xFFFFFFFF;
  if (!romShaped && !generalized) {
    FallbackPulses(data, before);
    return 1;
  }

  // The level of the last pulse the block plays, and of its first, which
  // keeps the level before it when its symbol's first pulse does (that level
  // is then the one to set up), else toggles from it.
  int first = data.Level, last = data.Level;
  const bool keepsFirst = generalized && shapes[data.Bit(0)]->Keep;
  if (romShaped) {
    last = data.Level ^ 1;
  } else {
    first = keepsFirst ? data.Level ^ 1 : data.Level;
    int level = keepsFirst ? first : first ^ 1;  // the level before the block
    for (int64_t k = 0; k < data.Bits; ++k) {
      const TSymbolShape& shape = *shapes[data.Bit(k)];
      level = (shape.Keep ? level : level ^ 1) ^ int((shape.Pulses.size() - 1) & 1);
    }
    last = level;
  }
  const int64_t pauseMs = PauseAfter(i, data.Tail);
  const int usedBits = data.Bits % 8 == 0 ? 8 : int(data.Bits % 8);

  // Pilot and sync from the pulses before: a tone, then two pulses, ending
  // where the data begins.
  std::optional<TLevelRun> pilot;
  uint16_t sync[2] = {};
  if (romShaped && !before.empty() && before.back().LastLevel() != data.Level) {
    // The two sync pulses, then the tone before them (up to the longest a
    // Turbo speed block holds).
    std::vector<TLevelRun> rest = before;
    bool fits = true;
    for (int s = 1; s >= 0 && fits; --s) {
      fits = !rest.empty() && rest.back().TStates <= 0xFFFF;
      if (fits) sync[s] = uint16_t(rest.back().TStates);
      DropLastInterval(rest);
    }
    if (fits && !rest.empty() && rest.back().TStates <= 0xFFFF) {
      TLevelRun& tone = rest.back();
      const int64_t count = std::min<int64_t>(tone.Count, 0xFFFF);
      pilot = TLevelRun{tone.LastLevel() ^ int((count - 1) & 1), tone.TStates, count};
      tone.Count -= count;
      if (tone.Count == 0) rest.pop_back();
      before = std::move(rest);
    }
  }
  Blocks.Pulses(before);

  if (pilot) {
    namespace rom = StandardTiming;
    const bool standard = pilot->TStates == rom::PilotPulse && sync[0] == rom::Sync1 &&
                          sync[1] == rom::Sync2 && data.Symbol[0][0] == rom::ZeroPulse &&
                          data.Symbol[1][0] == rom::OnePulse && usedBits == 8 && bytes <= 0xFFFF &&
                          pilot->Count == rom::PilotLength(true, data.Bytes[0]);
    Blocks.SetNextLevel(pilot->Level);
    std::vector<uint8_t> body;
    if (standard) {
      body.resize(StandardSpeedLayout::Data);
      PutU16(body.data(), uint32_t(pauseMs));
      PutU16(body.data() + 2, uint32_t(bytes));
    } else {
      using namespace TurboSpeedLayout;
      body.resize(Data);
      PutU16(body.data() + PilotPulse.At, uint32_t(pilot->TStates));
      PutU16(body.data() + Sync1.At, sync[0]);
      PutU16(body.data() + Sync2.At, sync[1]);
      PutU16(body.data() + ZeroPulse.At, data.Symbol[0][0]);
      PutU16(body.data() + OnePulse.At, data.Symbol[1][0]);
      PutU16(body.data() + PilotLength.At, uint32_t(pilot->Count));
      body[UsedBits.At] = uint8_t(usedBits);
      PutU16(body.data() + Pause.At, uint32_t(pauseMs));
      PutU24(body.data() + DataLength.At, uint32_t(bytes));
    }
    body.insert(body.end(), data.Bytes.begin(), data.Bytes.end());
    Blocks.Append(standard ? idStandardSpeed : idTurboSpeed, body, pauseMs > 0 ? 0 : last);
  } else if (romShaped) {
    using namespace PureDataLayout;
    Blocks.SetNextLevel(first);
    std::vector<uint8_t> body(Data);
    PutU16(body.data() + ZeroPulse.At, data.Symbol[0][0]);
    PutU16(body.data() + OnePulse.At, data.Symbol[1][0]);
    body[UsedBits.At] = uint8_t(usedBits);
    PutU16(body.data() + Pause.At, uint32_t(pauseMs));
    PutU24(body.data() + DataLength.At, uint32_t(bytes));
    body.insert(body.end(), data.Bytes.begin(), data.Bytes.end());
    Blocks.Append(idPureData, body, pauseMs > 0 ? 0 : last);
  } else {
    using namespace GeneralizedLayout;
    Blocks.SetNextLevel(first, keepsFirst);
    const size_t npd = std::max(shapes[0]->Pulses.size(), shapes[1]->Pulses.size());
    std::vector<uint8_t> body(Tables);
    PutU16(body.data() + Pause.At, uint32_t(pauseMs));
    PutU32(body.data() + Totd.At, uint32_t(data.Bits));
    body[Npd.At] = uint8_t(npd);
    body[Asd.At] = 2;
    for (const std::optional<TSymbolShape>& shape : shapes) {
      body.push_back(shape->Keep ? 1 : 0);
      for (size_t k = 0; k < npd; ++k) {
        const uint16_t pulse = k < shape->Pulses.size() ? shape->Pulses[k] : 0;
        body.push_back(uint8_t(pulse));
        body.push_back(uint8_t(pulse >> 8));
      }
    }
    body.insert(body.end(), data.Bytes.begin(), data.Bytes.end());
    PutU32(body.data(), uint32_t(body.size() - 4));
    Blocks.Append(idGeneralizedData, body, pauseMs > 0 ? 0 : last);
  }
  if (pauseMs > 0) return 2;
  if (data.Tail > 0) {
    const TLevelRun tail{last ^ 1, data.Tail, 1};
    Blocks.Pulses(std::span(&tail, 1));
  }
  return 1;
}

void TPzxReader::FallbackPulses(const TPzxData& data, std::vector<TLevelRun>& before) {
  // Each pulse is looked at once, and the intervals go out as they are
  // complete (the last one may still grow), so memory stays small; a limit
  // on the pulses keeps a hostile block from running for hours.
  constexpr int64_t MostPulses = int64_t(1) << 26;
  std::vector<TLevelRun> runs = std::move(before);
  int level = data.Level;
  int64_t pulses = 0;
  for (int64_t k = 0; k < data.Bits; ++k) {
    const std::vector<uint16_t>& symbol = data.Symbol[data.Bit(k)];
    pulses += int64_t(symbol.size());
    if (pulses > MostPulses) throw ETapeTooLarge();
    for (const uint16_t pulse : symbol) {
      if (pulse > 0) AddInterval(runs, level, pulse);
      level ^= 1;
    }
    if (runs.size() > 1024) {
      Blocks.Pulses(std::span(runs.data(), runs.size() - 1));
      runs.erase(runs.begin(), runs.end() - 1);
    }
  }
  if (data.Tail > 0) AddInterval(runs, level, data.Tail);
  Blocks.Pulses(runs);
}

void TPzxReader::PauseBlock(const TPzxPause& pause) {
  if (pause.TStates == 0) return;
  if (pause.Level == 0 && pause.TStates % TStatesPerMs == 0) {
    Blocks.LowPause(pause.TStates / TStatesPerMs);
  } else {
    const TLevelRun run{pause.Level, pause.TStates, 1};
    Blocks.Pulses(std::span(&run, 1));
  }
}

void TPzxReader::Text(uint8_t id, std::span<const uint8_t> text) {
  const size_t length = std::min<size_t>(text.size(), 255);
  std::vector<uint8_t> body(1, uint8_t(length));
  body.insert(body.end(), text.begin(), text.begin() + std::ptrdiff_t(length));
  Blocks.Append(id, body);
}

}  // namespace

TLoadCode ReadPzx(TTape& tape, std::span<const uint8_t> file, int64_t imageLimit) {
  TPzxReader reader(tape, imageLimit);
  try {
    return reader.Read(file);
  } catch (const ETapeTooLarge&) {
    return TLoadCode::ReadError;
  }
}
