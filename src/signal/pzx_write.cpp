/*
 * Turns a tape into PZX bytes by playing it: TPzxWriter makes itself the session's pulse sink, so
 * EmitBlock calls back into Section and Pulse. Pulses of a data section are matched one by one
 * against the form ShapeOfBlock expects; a full match becomes a DATA block, anything else falls
 * back to plain pulses. A finished DATA block waits in DataBlock for its tail, while plain pulses
 * gather in Runs, and only one of the two is pending at a time. Whatever is pending is closed
 * before another block is written, which keeps Out in playing order.
 */
#include "signal/pzx_write.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>

#include "signal/pulses.h"
#include "signal/render_session.h"
#include "tape/block_fields.h"
#include "tape/block_signal.h"
#include "tape/catalogue.h"
#include "tape/consistency.h"
#include "tape/pzx_blocks.h"
#include "tape/pzx_format.h"
#include "tape/tape_flow.h"
#include "tape/tape_write.h"

namespace {

// The bits of a data block as a DATA block would play them: each bit is
// the pulses of its symbol, every pulse toggling the level.
struct TDataShape {
  std::vector<uint16_t> Symbol[2];
  const uint8_t* Bytes = nullptr;
  int64_t Bits = 0;

  // Bits run from the top of each byte down: k = 10 is in byte 1, shifted right by 5.
  int Bit(int64_t k) const { return (Bytes[k >> 3] >> (7 - (k & 7))) & 1; }
};

// A Generalized data symbol as DATA pulses: a symbol that keeps the level
// begins with a pulse of no length. Symbols that force a level have no
// such form.
std::optional<std::vector<uint16_t>> DataPulses(const TSymbol& symbol) {
  const int flags = symbol.Flags() & 3;
  if (flags > 1 || symbol.Pulses == 0) return std::nullopt;
  // The first length counts even when it is 0 and the later ones end at the first 0, as Symbol
  // plays them: flags 1 with lengths 500, 300, 0, 200 gives 0, 500, 300.
  std::vector<uint16_t> pulses;
  if (flags == 1) pulses.push_back(0);
  pulses.push_back(symbol.Pulse(0));
  for (int k = 1; k < symbol.Pulses && symbol.Pulse(k) != 0; ++k) pulses.push_back(symbol.Pulse(k));
  return pulses;
}

// Gives nothing for a block whose bits have no DATA form; its pulses then all go out as plain
// ones. The bytes are pointed to, not copied.
std::optional<TDataShape> ShapeOfBlock(const TTape& tape, int i) {
  TDataShape shape;
  const TBlockFields f(tape, i);
  switch (tape.BlockId(i)) {
    case idStandardSpeed:
      shape.Symbol[0] = {StandardTiming::ZeroPulse, StandardTiming::ZeroPulse};
      shape.Symbol[1] = {StandardTiming::OnePulse, StandardTiming::OnePulse};
      break;
    case idTurboSpeed:
    case idPureData: {
      const bool turbo = tape.BlockId(i) == idTurboSpeed;
      const uint16_t zero = uint16_t(f.Get(turbo ? TurboSpeedLayout::ZeroPulse : PureDataLayout::ZeroPulse));
      const uint16_t one = uint16_t(f.Get(turbo ? TurboSpeedLayout::OnePulse : PureDataLayout::OnePulse));
      shape.Symbol[0] = {zero, zero};
      shape.Symbol[1] = {one, one};
      break;
    }
    case idGeneralizedData: {
      const TGeneralizedBlock block(tape, i);
      // A DATA block picks one of two symbols by a single bit, so wider symbols cannot be
      // expressed.
      if (block.DataSymbols() == 0 || block.BitsPerSymbol() != 1) return std::nullopt;
      // With a table of one symbol both bit values take entry 0.
      const bool single = f.Get(GeneralizedLayout::Asd) == 1;
      for (uint32_t s = 0; s < 2; ++s) {
        std::optional<std::vector<uint16_t>> pulses = DataPulses(block.DataTableSymbol(single ? 0 : s));
        if (!pulses) return std::nullopt;
        shape.Symbol[s] = std::move(*pulses);
      }
      shape.Bytes = tape.Image.data() + tape.LocateData(i).DataOffset;
      shape.Bits = block.DataSymbols();
      return shape;
    }
    default: return std::nullopt;
  }
  const TBlockBits bits = PlayedBits(tape, i);
  shape.Bytes = bits.Data;
  shape.Bits = bits.Count;
  return shape;
}

// The size goes last, so that ClosePulses can find it in the four bytes before the body.
void PutTag(std::vector<uint8_t>& out, std::string_view tag, size_t size) {
  out.insert(out.end(), tag.begin(), tag.end());
  const size_t at = out.size();
  out.resize(at + 4);
  PutU32(out.data() + at, uint32_t(size));
}

// Low byte first; bits above the lowest 16 are dropped.
void PutWord(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

class TPzxWriter : public TPulseSink {
 public:
  explicit TPzxWriter(const TTape& tape) : Tape(tape) {}

  std::vector<uint8_t> Write();

  void Pulse(int level, int64_t tstates) override;
  void Section(TPulseSection section) override;

 private:
  void Header();
  void BeginBlock(int i);
  void EndBlock();
  void EndData();
  // Gives up the DATA form of the block's bits: the pulses matched so far
  // become plain pulses.
  void DropData();
  void PlainPulse(int level, int64_t tstates);
  void Pause(int edgeLevel, int64_t edge, int64_t low);
  void CloseData(uint16_t tail);
  void ClosePulses();
  void EncodeRuns(size_t count);
  void Browse(std::span<const uint8_t> text);
  void Stop(uint16_t flags);
  void PauseBlock(int64_t tstates);

  const TTape& Tape;
  std::vector<uint8_t> Out;

  TPulseSection Current = TPulseSection::Data;
  bool InSection = false;

  // The bits of the block being played, while its pulses match them.
  std::optional<TDataShape> Shape;
  // BitAt and PulseAt point at the pulse expected next. Matched also counts the zero-length pulses
  // passed over, as DropData needs the full number to play them again.
  int64_t BitAt = 0, PulseAt = 0, Matched = 0;
  int FirstLevel = 0, NextLevel = 0;

  // A DATA block written up to its tail, which the next pulse may be.
  bool DataOpen = false;
  // A tail must have the opposite level to this one.
  int DataLastLevel = 0;
  std::vector<uint8_t> DataBlock;

  // Pulses for the next PULS block; those of an open block are in Out.
  std::vector<TLevelRun> Runs;
  size_t PulsesAt = 0;
  bool PulsesOpen = false;

  // Held until EndBlock, because what becomes of the edge depends on both pulses and on an open
  // DATA block.
  std::vector<std::pair<int, int64_t>> PausePulses;
};

std::vector<uint8_t> TPzxWriter::Write() {
  Header();
  TRenderSession session(Tape, TRenderOptions{44100, false, false});
  session.PulseSink = this;
  TTapeFlow flow(Tape, 1);
  // Blocks are emitted directly and not through RunTape, which would add its closing pause to the
  // file.
  for (int32_t i = flow.Next(); i != 0; i = flow.Next()) {
    BeginBlock(i);
    EmitBlock(session, i);
    EndBlock();
  }
  // The last block may have left a DATA block waiting for its tail or runs not yet encoded.
  CloseData(0);
  ClosePulses();
  return std::move(Out);
}

void TPzxWriter::Header() {
  std::vector<uint8_t> body = {pzx::MajorVersion, pzx::MinorVersion};
  for (int i = 1; i <= Tape.LastBlock; ++i) {
    if (Tape.BlockId(i) != idArchiveInfo) continue;
    const TBlockFields f(Tape, i);
    std::string title;
    std::vector<std::string> pairs;
    int64_t at = 3;
    // Both the id and the length byte must lie within the block.
    for (uint32_t k = 0; k < f.Byte(2) && at + 2 <= f.Available(); ++k) {
      const uint8_t id = f.Byte(at);
      // A text that claims more than the block holds is cut: with 10 bytes available and at = 3, a
      // length of 20 becomes 5.
      const int64_t length = std::min<int64_t>(f.Byte(at + 1), f.Available() - at - 2);
      const std::span<const uint8_t> bytes = f.Bytes(at + 2, length);
      std::string text(bytes.begin(), bytes.end());
      at += 2 + length;
      // A text of several lines keeps them: PZX strings end only at a 0.
      std::replace(text.begin(), text.end(), '\0', ' ');
      if (id == 0x00) {
        title = text;
        continue;
      }
      const auto key = std::find_if(pzx::InfoKeys.begin(), pzx::InfoKeys.end(),
                                    [id](const pzx::TInfoKey& info) { return info.TextId == id; });
      if (key == pzx::InfoKeys.end()) continue;
      pairs.emplace_back(key->Key);
      pairs.push_back(std::move(text));
    }
    // Title, keys and texts are separated by zeros. Without a title the body still starts with a
    // 0, so the first key is not taken for the title.
    if (!title.empty() || !pairs.empty()) {
      body.insert(body.end(), title.begin(), title.end());
      for (const std::string& text : pairs) {
        body.push_back(0);
        body.insert(body.end(), text.begin(), text.end());
      }
    }
    break;
  }
  PutTag(Out, pzx::Header, body.size());
  Out.insert(Out.end(), body.begin(), body.end());
}

void TPzxWriter::BeginBlock(int i) {
  InSection = false;
  Shape = ShapeOfBlock(Tape, i);
  BitAt = PulseAt = Matched = 0;
  PausePulses.clear();
  const TBlockFields f(Tape, i);
  switch (Tape.BlockId(i)) {
    case idTextDescription:
    case idGroupStart: Browse(f.Bytes(1, f.Byte(0))); break;
    case idMessage: Browse(f.Bytes(2, f.Byte(1))); break;
    case idPause:
      // EmitPause plays nothing for a pause of 0, so it is written as a STOP block here.
      if (f.Get(PauseLayout::Pause) == 0) Stop(0);
      break;
    case idStop48K: Stop(pzx::Stop48K); break;
    default: break;
  }
}

void TPzxWriter::Section(TPulseSection section) {
  // Data is settled before the pause begins, so the DATA block is already open when the pause edge
  // arrives and can take it as its tail.
  if (InSection && Current == TPulseSection::Data) EndData();
  Current = section;
  InSection = true;
}

void TPzxWriter::EndBlock() {
  // A block with a pause of 0 opens no pause section, so its data is settled here.
  if (InSection && Current == TPulseSection::Data) EndData();
  if (InSection && Current == TPulseSection::Pause && PausePulses.size() == 2)
    Pause(PausePulses[0].first, PausePulses[0].second, PausePulses[1].second);
  InSection = false;
}

void TPzxWriter::Pulse(int level, int64_t tstates) {
  if (!InSection) {
    PlainPulse(level, tstates);
    return;
  }
  if (Current == TPulseSection::Pause) {
    PausePulses.emplace_back(level, tstates);
    return;
  }
  if (!Shape) {
    PlainPulse(level, tstates);
    return;
  }
  // Data: the pulse must be the next one of the DATA form. A pulse of no
  // length there may stand for a symbol's first pulse keeping the level,
  // which the walker plays as no pulse at all.
  auto expected = [this] { return Shape->Symbol[Shape->Bit(BitAt)][size_t(PulseAt)]; };
  auto advance = [this] {
    ++Matched;
    NextLevel ^= 1;
    if (++PulseAt == int64_t(Shape->Symbol[Shape->Bit(BitAt)].size())) {
      PulseAt = 0;
      ++BitAt;
    }
  };
  // The first pulse fixes the starting level. If the form opens with a zero length but a real
  // pulse comes, the zero was passed over and had the opposite level: for {0, 855} and 855 at
  // level 1, FirstLevel is 0, the loop skips the zero, and 855 then matches at level 1.
  if (Matched == 0 && BitAt < Shape->Bits)
    FirstLevel = NextLevel = expected() == 0 && tstates != 0 ? level ^ 1 : level;
  while (BitAt < Shape->Bits && expected() == 0 && (tstates != 0 || level != NextLevel)) advance();
  // Once DropData has cleared Shape, the rest of the section goes out as plain pulses too.
  if (BitAt >= Shape->Bits || level != NextLevel || tstates != expected()) {
    DropData();
    PlainPulse(level, tstates);
    return;
  }
  advance();
}

void TPzxWriter::DropData() {
  if (!Shape) return;
  const TDataShape shape = std::move(*Shape);
  Shape.reset();
  // The matched pulses were never stored, so they are rebuilt from the form: 5 matched at two
  // pulses a bit are bits 0 and 1 and the first pulse of bit 2.
  int level = FirstLevel;
  int64_t left = Matched;
  for (int64_t k = 0; k < shape.Bits && left > 0; ++k)
    for (const uint16_t pulse : shape.Symbol[shape.Bit(k)]) {
      if (left-- == 0) break;
      PlainPulse(level, pulse);
      level ^= 1;
    }
}

void TPzxWriter::EndData() {
  if (!Shape) return;
  // A DATA block always plays all its bits, so a partial match cannot use one.
  if (BitAt < Shape->Bits || Shape->Bits == 0 || Matched == 0) {
    DropData();
    return;
  }
  CloseData(0);
  ClosePulses();
  const TDataShape& shape = *Shape;
  DataBlock.clear();
  // The starting level shares the field with the bit count.
  const uint32_t count = uint32_t(shape.Bits) | (FirstLevel ? pzx::LevelBit : 0);
  DataBlock.resize(4);
  PutU32(DataBlock.data(), count);
  PutWord(DataBlock, 0);  // the tail, set when the block closes
  DataBlock.push_back(uint8_t(shape.Symbol[0].size()));
  DataBlock.push_back(uint8_t(shape.Symbol[1].size()));
  for (const std::vector<uint16_t>& symbol : shape.Symbol)
    for (const uint16_t pulse : symbol) PutWord(DataBlock, pulse);
  DataBlock.insert(DataBlock.end(), shape.Bytes, shape.Bytes + (shape.Bits + 7) / 8);
  DataOpen = true;
  // NextLevel has already toggled past the last pulse, so it is turned back.
  DataLastLevel = NextLevel ^ 1;
  Shape.reset();
}

void TPzxWriter::CloseData(uint16_t tail) {
  if (!DataOpen) return;
  PutU16(DataBlock.data() + 4, tail);
  PutTag(Out, pzx::Data, DataBlock.size());
  Out.insert(Out.end(), DataBlock.begin(), DataBlock.end());
  DataOpen = false;
}

void TPzxWriter::PlainPulse(int level, int64_t tstates) {
  // A pulse of no length only sets the level, and every pulse here comes
  // with its own.
  if (tstates <= 0) return;
  if (DataOpen) {
    // A tail toggles the level and has 16 bits. A longer pulse, or one that stays at the data's
    // last level, goes into a PULS block and the tail stays 0.
    const bool tail = level != DataLastLevel && tstates <= 0xFFFF;
    CloseData(tail ? uint16_t(tstates) : 0);
    if (tail) return;
  }
  AddInterval(Runs, level, tstates);
  // Long runs of pulses go out as they come; the last interval may still grow.
  if (Runs.size() > 4096) EncodeRuns(Runs.size() - 1);
}

void TPzxWriter::Pause(int edgeLevel, int64_t edge, int64_t low) {
  if (DataOpen && edgeLevel != DataLastLevel && edge <= 0xFFFF) {
    CloseData(uint16_t(edge));
    PauseBlock(low);
    return;
  }
  CloseData(0);
  // A low edge and the low rest are one stretch of level 0, so they join in one PAUS block. A high
  // edge has to be the last pulse of a PULS block instead.
  if (edgeLevel == 0) {
    ClosePulses();
    PauseBlock(edge + low);
  } else {
    AddInterval(Runs, 1, edge);
    ClosePulses();
    PauseBlock(low);
  }
}

void TPzxWriter::PauseBlock(int64_t tstates) {
  PutTag(Out, pzx::Pause, 4);
  const size_t at = Out.size();
  Out.resize(at + 4);
  PutU32(Out.data() + at, uint32_t(tstates));
}

// Writes the first count runs and keeps the others. The PULS block stays open between calls, with
// size 0 until ClosePulses fills it in.
void TPzxWriter::EncodeRuns(size_t count) {
  if (count == 0) return;
  if (!PulsesOpen) {
    PutTag(Out, pzx::Pulses, 0);
    PulsesAt = Out.size();
    PulsesOpen = true;
    // A PULS block starts low: a pulse of no length makes it start high.
    if (Runs[0].Level == 1) PutWord(Out, 0);
  }
  for (size_t r = 0; r < count; ++r) {
    const TLevelRun& run = Runs[r];
    // The top bit marks a repeat count or the high half of a long duration: 8063 pulses of 2168
    // give 0x9F7F 0x0878. A long duration needs its count even when that is 1, or its high half
    // would be read as the count: 70000 gives 0x8001 0x8001 0x1170.
    auto entry = [this](int64_t repeats, int64_t tstates) {
      if (repeats > 1 || tstates > 0x7FFF) PutWord(Out, 0x8000 | uint32_t(repeats));
      if (tstates > 0x7FFF) PutWord(Out, 0x8000 | uint32_t(tstates >> 16));
      PutWord(Out, uint32_t(tstates & (tstates > 0x7FFF ? 0xFFFF : 0x7FFF)));
    };
    if (run.TStates <= pzx::MaxDuration) {
      for (int64_t left = run.Count; left > 0; left -= pzx::MaxRepeats)
        entry(std::min<int64_t>(left, pzx::MaxRepeats), run.TStates);
      continue;
    }
    // Longer than a duration field: parts joined by pulses of no length.
    for (int64_t k = 0; k < run.Count; ++k)
      for (int64_t left = run.TStates; left > 0;) {
        if (left < run.TStates) PutWord(Out, 0);
        const int64_t part = std::min(left, pzx::MaxDuration);
        entry(1, part);
        left -= part;
      }
  }
  Runs.erase(Runs.begin(), Runs.begin() + std::ptrdiff_t(count));
}

void TPzxWriter::ClosePulses() {
  EncodeRuns(Runs.size());
  if (!PulsesOpen) return;
  PutU32(Out.data() + PulsesAt - 4, uint32_t(Out.size() - PulsesAt));
  PulsesOpen = false;
}

void TPzxWriter::Browse(std::span<const uint8_t> text) {
  // A DATA block closed here gets no tail, even if the next pulse would have fitted.
  CloseData(0);
  ClosePulses();
  PutTag(Out, pzx::Browse, text.size());
  Out.insert(Out.end(), text.begin(), text.end());
}

void TPzxWriter::Stop(uint16_t flags) {
  CloseData(0);
  ClosePulses();
  PutTag(Out, pzx::Stop, 2);
  PutWord(Out, flags);
}

}  // namespace

std::vector<uint8_t> PzxImage(const TTape& tape) { return TPzxWriter(tape).Write(); }

void SavePzx(const TTape& tape, const std::string& fileName, TRadix radix) {
  CheckConsistency(tape, radix, 1);
  // The image is complete before the file is touched, so a CSW block that fails to decode leaves
  // the old file alone.
  WriteTapeImageFile(fileName, PzxImage(tape));
}

bool IsPzxName(const std::string& fileName) {
  // A shorter name would make the start position wrap around.
  if (fileName.size() < 4) return false;
  std::string extension = fileName.substr(fileName.size() - 4);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return extension == ".pzx";
}
