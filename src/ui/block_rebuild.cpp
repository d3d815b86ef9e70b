#include "ui/block_rebuild.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>

#include "script/decode_info.h"
#include "script/interpreter.h"
#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/consistency.h"
#include "tape/errors.h"
#include "ui/commit_texts.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Texts that a one-byte length field counts.
constexpr size_t MaxShortText = 255;

uint32_t Word(const TControl& edit, TRadix radix) {
  return uint32_t(radix.ParseNumInRange(edit.Text, 0, 65535));
}

// A text cut to what a one-byte length can count; the panel's controls hold
// no more, so this only matters to a caller that fills them otherwise.
std::string Short(std::string text) {
  if (text.size() > MaxShortText) text.resize(MaxShortText);
  return text;
}

void Append(TBytes& bytes, const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

// A body of fixed fields of the given size, all 0, to be set by a writer.
TBytes Fields(int64_t size) { return TBytes(size_t(size), 0); }

// Fixed fields as above followed by the parts, made at their final size and
// filled in place: growing a vector made at a size known when compiling lets
// g++ 12 see a copy past that size in a reallocation that never happens
// (-Warray-bounds), and one allocation is all a body needs anyway.
TBytes FieldsThen(int64_t size, std::initializer_list<std::span<const uint8_t>> parts) {
  size_t total = size_t(size);
  for (const std::span<const uint8_t> part : parts) total += part.size();
  TBytes body(total, 0);
  auto at = body.begin() + size;
  for (const std::span<const uint8_t> part : parts) at = std::copy(part.begin(), part.end(), at);
  return body;
}

// Block targets are stored as signed 16-bit offsets from the block, so a
// target must lie within reach of one as well as on the tape.
int32_t LowestTarget(int block) { return std::max(1, block - 32768); }
int32_t HighestTarget(const TTape& tape, int block) { return std::min(tape.LastBlock, block + 32767); }

// ---- Data blocks

// The data types of the block-type list, by choice 0..3.
constexpr uint8_t DataTypes[] = {idStandardSpeed, idTurboSpeed, idPureData, idGeneralizedData};

uint8_t TargetType(const TBlockPanel& panel, uint8_t stored) {
  const int choice = panel.ComboBox1.ItemIndex + panel.StandardSpeedOmitted;
  return choice >= 0 && choice < 4 ? DataTypes[choice] : stored;
}

// The data bytes of the stored block, kept through every conversion.
struct TKeptData {
  TBytes Bytes;
  int64_t Whole = 0;
  int LastBits = 0;  // valid bits of a partial last byte; 0 none

  int UsedBits() const { return LastBits > 0 ? LastBits : 8; }
  int64_t Bits() const { return Whole * 8 + LastBits; }
};

TKeptData KeptData(const TTape& tape, int block) {
  const TDataLocation where = tape.LocateData(block);
  const uint8_t* first = tape.Image.data() + where.DataOffset;
  return TKeptData{TBytes(first, first + where.StoredBytes()), where.WholeBytes, where.LastBits};
}

// A length field too narrow for the data would cut it off; refused.
void CheckDataFits(bool fits, const char* type) {
  if (!fits) throw EConvertError(std::string("The data does not fit a ") + type + " block");
}

TBytes StandardBody(const TBlockPanel& panel, const TKeptData& data) {
  using namespace StandardSpeedLayout;
  const uint32_t pause = Word(panel.Edit7, panel.Radix());
  // The type list offers Standard speed only for such data; a block given
  // another block's choice (setting timings over a selection) may not fit.
  CheckDataFits(data.LastBits == 0 && data.Whole <= 0xFFFF, "Standard speed");
  TBytes body = Fields(Data);
  TBlockFieldWriter w(body);
  w.Set(Pause, pause);
  w.Set(DataLength, uint32_t(data.Whole));
  return body;
}

TBytes TurboBody(const TBlockPanel& panel, const TKeptData& data) {
  using namespace TurboSpeedLayout;
  // Read in the order of the form's fields, which sets which error shows.
  const uint32_t pilot = Word(panel.Edit1, panel.Radix()), sync1 = Word(panel.Edit3, panel.Radix()),
                 sync2 = Word(panel.Edit4, panel.Radix());
  const uint32_t zero = Word(panel.Edit5, panel.Radix()), one = Word(panel.Edit6, panel.Radix()),
                 pilotLength = Word(panel.Edit2, panel.Radix());
  const uint32_t pause = Word(panel.Edit7, panel.Radix());
  CheckDataFits(int64_t(data.Bytes.size()) <= 0xFFFFFF, "Turbo speed");
  TBytes body = Fields(Data);
  TBlockFieldWriter w(body);
  w.Set(PilotPulse, pilot);
  w.Set(Sync1, sync1);
  w.Set(Sync2, sync2);
  w.Set(ZeroPulse, zero);
  w.Set(OnePulse, one);
  w.Set(PilotLength, pilotLength);
  w.Set(UsedBits, uint32_t(data.UsedBits()));
  w.Set(Pause, pause);
  w.Set(DataLength, uint32_t(data.Bytes.size()));
  return body;
}

TBytes PureDataBody(const TBlockPanel& panel, const TKeptData& data) {
  using namespace PureDataLayout;
  const uint32_t zero = Word(panel.Edit5, panel.Radix()), one = Word(panel.Edit6, panel.Radix()),
                 pause = Word(panel.Edit7, panel.Radix());
  CheckDataFits(int64_t(data.Bytes.size()) <= 0xFFFFFF, "Pure data");
  TBytes body = Fields(Data);
  TBlockFieldWriter w(body);
  w.Set(ZeroPulse, zero);
  w.Set(OnePulse, one);
  w.Set(UsedBits, uint32_t(data.UsedBits()));
  w.Set(Pause, pause);
  w.Set(DataLength, uint32_t(data.Bytes.size()));
  return body;
}

TBytes GeneralizedBody(const TBlockPanel& panel, const TKeptData& data) {
  using namespace GeneralizedLayout;
  TSymbolTable pilot = ParseSymbolTable(panel.Memo1.Text, "pilot/sync", panel.Radix());
  const TBytes stream = ParsePilotStream(panel.Memo2.Text, pilot.Count, panel.Radix());
  // Without a stream the pilot/sync table is not stored.
  if (stream.empty()) pilot = TSymbolTable{};
  TSymbolTable symbols;
  int64_t totd = 0;
  if (!data.Bytes.empty()) {
    symbols = ParseSymbolTable(panel.Memo3.Text, "data", panel.Radix());
    totd = CheckDataSymbols(symbols.Count, data.Bits(), data.Bytes, panel.Radix());
  }
  const uint32_t pause = Word(panel.Edit7, panel.Radix());

  TBytes body = FieldsThen(Tables, {pilot.Bytes, stream, symbols.Bytes});
  TBlockFieldWriter w(body);
  // RestLength counts the data too, which the caller appends.
  w.Set(RestLength, uint32_t(int64_t(body.size()) - RestLength.End() + int64_t(data.Bytes.size())));
  w.Set(Pause, pause);
  w.Set(Totp, uint32_t(stream.size() / StreamEntrySize));
  w.Set(Npp, uint32_t(pilot.MaxPulses));
  w.Set(Asp, uint32_t(pilot.Count));  // 256 is stored as 0
  w.Set(Totd, uint32_t(totd));
  w.Set(Npd, uint32_t(symbols.MaxPulses));
  w.Set(Asd, uint32_t(symbols.Count));
  return body;
}

TRebuiltBlock DataBlock(const TBlockPanel& panel, const TTape& tape, int block) {
  const uint8_t target = TargetType(panel, tape.BlockId(block));
  const TKeptData data = KeptData(tape, block);
  TRebuiltBlock rebuilt{target, {}};
  switch (target) {
    case idStandardSpeed: rebuilt.Body = StandardBody(panel, data); break;
    case idTurboSpeed: rebuilt.Body = TurboBody(panel, data); break;
    case idPureData: rebuilt.Body = PureDataBody(panel, data); break;
    default: rebuilt.Body = GeneralizedBody(panel, data); break;
  }
  rebuilt.Body.insert(rebuilt.Body.end(), data.Bytes.begin(), data.Bytes.end());
  return rebuilt;
}

// ---- Other blocks

// The stored body, for the blocks whose commit changes one field of it.
TBytes StoredBody(const TTape& tape, int block) {
  const uint8_t* body = tape.Body(block);
  return TBytes(body, body + tape.Blocks[block].Length - 1);
}

TBytes WithField(TBytes body, TField field, uint32_t value) {
  TBlockFieldWriter(body).Set(field, value);
  return body;
}

TBytes LengthAndText(const std::string& text) {
  TBytes body{uint8_t(text.size())};
  Append(body, text);
  return body;
}

TBytes PulseSequenceBody(const TBlockPanel& panel) {
  const std::vector<int32_t> pulses = panel.Radix().ParseNumList(panel.Edit8.Text, 0, 65535);
  if (pulses.size() > 255) throw EConvertError("You can specify at most 255 pulses.");
  TBytes body = Fields(PulseSequenceLayout::Pulse(int64_t(pulses.size())).At);
  TBlockFieldWriter w(body);
  w.Set(PulseSequenceLayout::PulseCount, uint32_t(pulses.size()));
  for (size_t k = 0; k < pulses.size(); ++k)
    w.Set(PulseSequenceLayout::Pulse(int64_t(k)), uint32_t(pulses[k]));
  return body;
}

TBytes CallSequenceBody(const TBlockPanel& panel, const TTape& tape, int block) {
  const std::vector<int32_t> targets =
      panel.Radix().ParseNumList(panel.Edit8.Text, LowestTarget(block), HighestTarget(tape, block));
  if (targets.size() > 65535) throw EConvertError("You can specify at most 65535 calls.");
  TBytes body = Fields(CallSequenceLayout::Call(int64_t(targets.size())).At);
  TBlockFieldWriter w(body);
  w.Set(CallSequenceLayout::CallCount, uint32_t(targets.size()));
  for (size_t k = 0; k < targets.size(); ++k)
    w.Set(CallSequenceLayout::Call(int64_t(k)), uint32_t(targets[k] - block));
  return body;
}

TBytes SelectBody(const TBlockPanel& panel, const TTape& tape, int block) {
  using namespace SelectBlockLayout;
  int count = 0;
  const TBytes entries = ParseSelections(panel.Memo1.Text, block, LowestTarget(block),
                                         HighestTarget(tape, block), count, panel.Radix());
  // The length field is a WORD: 255 long descriptions would overflow it.
  const int64_t rest = int64_t(entries.size()) + Selections - RestLength.End();
  if (rest > 0xFFFF) throw EConvertError("The selections take more than 65535 bytes");
  TBytes body = Fields(Selections);
  TBlockFieldWriter w(body);
  w.Set(RestLength, uint32_t(rest));
  w.Set(SelectionCount, uint32_t(count));
  body.insert(body.end(), entries.begin(), entries.end());
  return body;
}

TBytes MessageBody(const TBlockPanel& panel) {
  const uint32_t seconds = uint32_t(panel.Radix().ParseNumInRange(panel.Edit7.Text, 0, 255));
  const std::string text = Short(MessageText(panel.Memo1.Text));
  TBytes body{uint8_t(seconds), uint8_t(text.size())};
  Append(body, text);
  return body;
}

TBytes ArchiveInfoBody(const TBlockPanel& panel) {
  using namespace ArchiveInfoLayout;
  struct TItem {
    uint8_t Type;
    const TControl& Field;
    bool Memo;
  };
  const TItem items[] = {
      {0, panel.Edit9, false},  {1, panel.Edit11, false}, {2, panel.Memo2, true},   {3, panel.Edit12, false},
      {4, panel.Edit13, false}, {5, panel.Edit10, false}, {6, panel.Edit15, false}, {7, panel.Edit14, false},
      {8, panel.Edit16, false}, {255, panel.Memo3, true},
  };
  TBytes body = Fields(Strings);
  int count = 0;
  for (const TItem& item : items) {
    const std::string text = Short(item.Memo ? MessageText(item.Field.Text) : TrimRight(item.Field.Text));
    if (text.empty()) continue;
    body.push_back(item.Type);
    body.push_back(uint8_t(text.size()));
    Append(body, text);
    ++count;
  }
  TBlockFieldWriter w(body);
  w.Set(RestLength, uint32_t(int64_t(body.size()) - RestLength.End()));
  w.Set(StringCount, uint32_t(count));
  return body;
}

// ---- Metadata working copies. The editors keep them well formed; one that
// is not (none was loaded for this block) is not written.

bool IsHardwareBody(const TBytes& body) {
  return !body.empty() &&
         int64_t(body.size()) == HardwareTypeLayout::Entries + HardwareTypeLayout::EntrySize * body[0];
}

bool IsTrainerList(const TBytes& body) {
  if (body.empty()) return false;
  size_t at = 1;
  for (int k = 0; k < body[0]; ++k) {
    if (at >= body.size()) return false;
    at += 1 + body[at];  // description
    if (at >= body.size()) return false;
    at += 1 + 5 * size_t(body[at]);  // POKEs
  }
  return at == body.size();
}

// A custom info body: the stored identification, the length, then info.
TBytes CustomInfoBody(const TTape& tape, int block, const TBytes& info) {
  using namespace CustomInfoLayout;
  TBytes body = FieldsThen(Info, {info});
  std::copy_n(tape.Body(block) + Identification, IdentificationSize, body.begin());
  TBlockFieldWriter(body).Set(InfoLength, uint32_t(info.size()));
  return body;
}

TBytes Assemble(const std::string& text, TRadix radix) {
  const std::vector<std::string> lines = MemoLines(text);
  return AssembleScript(lines, radix);
}

TBytes DecodeInfoBody(const TBlockPanel& panel, const TTape& tape, int block) {
  TDecodeInfo record;
  record.Options =
      uint8_t((panel.CheckBox7.Checked ? optGroupChecksum : 0) |
              (panel.CheckBox1.Checked ? optReverseOrder : 0) | (panel.CheckBox2.Checked ? optFlipBytes : 0));
  record.BaseAddress =
      panel.CheckBox3.Checked ? panel.Radix().ParseNumInRange(panel.Edit17.Text, 0, 65535) : -1;
  record.FlagCount = panel.CheckBox4.Checked
                         ? UsePreviousFlagCount
                         : uint8_t(panel.Radix().ParseNumInRange(panel.Edit18.Text, 0, 254));
  record.ChecksumSize = panel.CheckBox5.Checked
                            ? UsePreviousChecksum
                            : uint8_t(panel.Radix().ParseNumInRange(panel.Edit20.Text, 0, 4));
  if (record.HasChecksumInfo()) {
    record.ChecksumPos = panel.Radix().ParseNum(panel.Edit19.Text);
    record.ChecksumScript = Assemble(panel.Memo2.Text, panel.Radix());
  }
  if (panel.CheckBox1.Checked) {
    record.DecryptLength = 0;  // reverse order and decryption exclude each other
  } else if (panel.CheckBox6.Checked) {
    record.DecryptLength = -1;
  } else {
    record.DecryptScript = Assemble(panel.Memo3.Text, panel.Radix());
    record.DecryptLength = int32_t(record.DecryptScript.size());
  }
  return CustomInfoBody(tape, block, DecodeInfoRecord(record));
}

std::optional<TBytes> PokesBody(const TBlockPanel& panel, const TTape& tape, int block) {
  if (!IsTrainerList(panel.WorkingBody)) return std::nullopt;
  const std::string description = Short(MessageText(panel.Memo1.Text));
  TBytes info = LengthAndText(description);
  info.insert(info.end(), panel.WorkingBody.begin(), panel.WorkingBody.end());
  return CustomInfoBody(tape, block, info);
}

std::optional<TBytes> OtherBody(const TBlockPanel& panel, const TTape& tape, int block) {
  switch (tape.BlockId(block)) {
    case idPureTone: {
      const uint32_t length = Word(panel.Edit1, panel.Radix()), count = Word(panel.Edit2, panel.Radix());
      TBytes body = Fields(PureToneLayout::Size);
      TBlockFieldWriter w(body);
      w.Set(PureToneLayout::PulseLength, length);
      w.Set(PureToneLayout::PulseCount, count);
      return body;
    }
    case idPulseSequence: return PulseSequenceBody(panel);
    case idDirectRecording:
      return WithField(StoredBody(tape, block), DirectRecordingLayout::Pause,
                       Word(panel.Edit7, panel.Radix()));
    case idCswRecording:
      return WithField(StoredBody(tape, block), CswRecordingLayout::Pause, Word(panel.Edit7, panel.Radix()));
    case idPause:
      return WithField(Fields(PauseLayout::Pause.End()), PauseLayout::Pause,
                       Word(panel.Edit1, panel.Radix()));
    case idGroupStart:
    case idTextDescription: return LengthAndText(Short(TrimRight(panel.Edit8.Text)));
    case idJump: {
      const int32_t target =
          panel.Radix().ParseNumInRange(panel.Edit1.Text, LowestTarget(block), HighestTarget(tape, block));
      return WithField(Fields(JumpLayout::Jump.End()), JumpLayout::Jump, uint32_t(target - block));
    }
    case idLoopStart:
      return WithField(Fields(LoopStartLayout::Repetitions.End()), LoopStartLayout::Repetitions,
                       uint32_t(panel.Radix().ParseNumInRange(panel.Edit1.Text, 2, 65535)));
    case idCallSequence: return CallSequenceBody(panel, tape, block);
    case idSelectBlock: return SelectBody(panel, tape, block);
    case idSetSignalLevel:
      return WithField(StoredBody(tape, block), SignalLevelLayout::Level,
                       panel.ComboBox2.ItemIndex > 0 ? 1 : 0);
    case idMessage: return MessageBody(panel);
    case idArchiveInfo: return ArchiveInfoBody(panel);
    case idHardwareType:
      if (!IsHardwareBody(panel.WorkingBody)) return std::nullopt;
      return panel.WorkingBody;
    case idCustomInfo:
      switch (CustomInfoKind(tape, block)) {
        case TCustomInfoKind::DecodeInfo: return DecodeInfoBody(panel, tape, block);
        case TCustomInfoKind::Pokes: return PokesBody(panel, tape, block);
        default: return std::nullopt;
      }
    default: return std::nullopt;
  }
}

}  // namespace

bool IsConvertibleDataBlock(uint8_t id) {
  return id == idStandardSpeed || id == idTurboSpeed || id == idPureData || id == idGeneralizedData;
}

std::optional<TRebuiltBlock> RebuildBlock(const TBlockPanel& panel, const TTape& tape, int block) {
  const uint8_t id = tape.BlockId(block);
  if (IsConvertibleDataBlock(id)) return DataBlock(panel, tape, block);
  std::optional<TBytes> body = OtherBody(panel, tape, block);
  if (!body) return std::nullopt;
  return TRebuiltBlock{id, std::move(*body)};
}
