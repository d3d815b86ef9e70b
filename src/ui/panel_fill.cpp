// Filling the editor panel from the block's stored fields. Every text here is
// in the form the commit reads back, so a commit of an untouched panel stores
// the block as it was.
#include <iterator>
#include <string>
#include <vector>

#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/block_layout.h"
#include "tape/catalogue.h"
#include "tape/describe.h"
#include "ui/block_panel.h"
#include "ui/panel_texts.h"

namespace {

// Text stored with CR line ends, as a memo shows it (CR LF).
std::string MemoText(std::string_view stored) {
  std::string text;
  // The reserved size is a lower bound: each CR adds one character, so "a\rb" grows from 3
  // characters to 4.
  text.reserve(stored.size());
  for (char c : stored) {
    text += c;
    if (c == '\r') text += '\n';
  }
  return text;
}

// Puts CR LF between lines but not after the last, so a memo gets no empty line at its end. {"a",
// "b"} gives "a\r\nb", and an empty list gives "".
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\r\n" : "") + lines[i];
  return text;
}

// Raises PanelFilling for the lifetime of the object, so that the change
// handlers ignore what the program writes.
class TFilling {
 public:
  explicit TFilling(bool& flag) : Flag(flag) { Flag = true; }
  // Runs on every way out of the scope, early returns included. It clears the flag instead of
  // restoring an earlier value, so two guards on the same flag must not nest: the inner one would
  // end the protection of the outer one.
  ~TFilling() { Flag = false; }
  // A copy would clear the flag when destroyed, while the original is still filling.
  TFilling(const TFilling&) = delete;
  TFilling& operator=(const TFilling&) = delete;

 private:
  bool& Flag;
};

}  // namespace

// Writes one timing twice, as the six number fields and as the symbol tables in the memos. Both
// forms are filled whatever the block's type, because LayoutPanel can later show the block as
// another type without refilling anything.
void TBlockPanel::FillTimings(int pilot, int pilotLength, int sync1, int sync2, int zero, int one) {
  const std::string p = Radix().NumText(pilot), l = Radix().NumText(pilotLength), s1 = Radix().NumText(sync1),
                    s2 = Radix().NumText(sync2), z = Radix().NumText(zero), o = Radix().NumText(one);
  SetText(Edit1, p);
  SetText(Edit2, l);
  SetText(Edit3, s1);
  SetText(Edit4, s2);
  SetText(Edit5, z);
  SetText(Edit6, o);
  // The same timing as a generalized data description, ready for a change of
  // the block type to "Generalized data".
  SetText(Memo1, "0: 0; " + p + "\r\n1: 0; " + s1 + ", " + s2);
  // Symbol 0, the pilot pulse, is repeated for the pilot length, then symbol 1, the sync pair,
  // comes once.
  SetText(Memo2, "0, " + l + "; 1, 1");
  // Each data bit is two equal pulses: a zero pulse of 500 gives "0: 0; 500, 500".
  SetText(Memo3, "0: 0; " + z + ", " + z + "\r\n1: 0; " + o + ", " + o);
}

// Goes by the stored block type, while LayoutPanel goes by the type it is given. For a Decode info
// record this must run after LayoutPanel, whose HideAll would otherwise hide the script memos that
// FillDecodeInfo shows. A block number outside 1 .. LastBlock leaves the fields as they were.
void TBlockPanel::FillPanel(const TTape& tape, int32_t block) {
  if (block < 1 || block > tape.LastBlock) return;
  TFilling filling(PanelFilling);
  const TBlockFields f(tape, block);
  auto number = [this, &f](TField field) { return Radix().NumText(f.Get(field)); };
  // Jump, call and selection targets are stored relative to this block.
  auto target = [this, &f, block](int64_t base, TField field) {
    // The cast makes the stored word signed, so targets can lie before this block: 65534 reads as
    // -2, and from block 10 that shows as 8. base is 0 for fields counted from the body, or the
    // start of a list entry.
    return Radix().NumText(block + int16_t(f.Get(base, field)));
  };
  using namespace StandardTiming;
  switch (tape.BlockId(block)) {
    case idStandardSpeed:
      // This type stores no timings of its own, so the standard ones are shown. The pilot length
      // depends on the first data byte.
      FillTimings(PilotPulse, StandardPilotLength(tape, block), Sync1, Sync2, ZeroPulse, OnePulse);
      SetText(Edit7, number(StandardSpeedLayout::Pause));
      break;
    case idTurboSpeed:
      FillTimings(f.Get(TurboSpeedLayout::PilotPulse), f.Get(TurboSpeedLayout::PilotLength),
                  f.Get(TurboSpeedLayout::Sync1), f.Get(TurboSpeedLayout::Sync2),
                  f.Get(TurboSpeedLayout::ZeroPulse), f.Get(TurboSpeedLayout::OnePulse));
      SetText(Edit7, number(TurboSpeedLayout::Pause));
      break;
    case idPureTone:
      SetText(Edit1, number(PureToneLayout::PulseLength));
      SetText(Edit2, number(PureToneLayout::PulseCount));
      break;
    case idPulseSequence: {
      std::string pulses;
      const int64_t count = f.Get(PulseSequenceLayout::PulseCount);
      // The stored count may promise more than the block holds, so the list ends at the first
      // pulse that is not wholly inside. A count of 5 with room for 3 lists 3.
      for (int64_t k = 0; k < count && f.Has(PulseSequenceLayout::Pulse(k).At, 2); ++k)
        pulses += (k > 0 ? ", " : "") + number(PulseSequenceLayout::Pulse(k));
      SetText(Edit8, pulses);
      break;
    }
    case idPureData:
      // Pure data has no pilot or sync. The standard values stand in for them, so that a change to
      // turbo speed or generalized data has something to start from.
      FillTimings(PilotPulse, StandardPilotLength(tape, block), Sync1, Sync2,
                  f.Get(PureDataLayout::ZeroPulse), f.Get(PureDataLayout::OnePulse));
      SetText(Edit7, number(PureDataLayout::Pause));
      break;
    case idDirectRecording: SetText(Edit7, number(DirectRecordingLayout::Pause)); break;
    case idCswRecording: SetText(Edit7, number(CswRecordingLayout::Pause)); break;
    case idGeneralizedData: FillGeneralized(tape, block); break;
    case idPause: SetText(Edit1, number(PauseLayout::Pause)); break;
    case idGroupStart:
      SetText(Edit8, f.Text(GroupStartLayout::Name, f.Get(GroupStartLayout::NameLength)));
      break;
    case idTextDescription: SetText(Edit8, f.Text(TextLayout::Text, f.Get(TextLayout::TextLength))); break;
    case idJump: SetText(Edit1, target(0, JumpLayout::Jump)); break;
    case idLoopStart: SetText(Edit1, number(LoopStartLayout::Repetitions)); break;
    case idCallSequence: {
      std::string calls;
      const int64_t count = f.Get(CallSequenceLayout::CallCount);
      // The calls are shown as absolute block numbers, and stop at the block's end like the pulses
      // above.
      for (int64_t k = 0; k < count && f.Has(CallSequenceLayout::Call(k).At, 2); ++k)
        calls += (k > 0 ? ", " : "") + target(0, CallSequenceLayout::Call(k));
      SetText(Edit8, calls);
      break;
    }
    case idSelectBlock: {
      using namespace SelectBlockLayout;
      std::vector<std::string> lines;
      int64_t at = Selections;
      // Entries vary in length, so each can be found only by walking over the ones before it. The
      // head of an entry must lie inside the block before its length is read.
      for (uint32_t k = 0; k < f.Get(SelectionCount) && f.Has(at, EntryText); ++k) {
        const uint32_t length = f.Get(at, EntryTextLength);
        // The offset is read relative to the entry, hence at as the base. A target of block 12
        // named "Part 2" becomes the line "12:Part 2".
        lines.push_back(target(at, EntryOffset) + ":" + f.Text(at + EntryText, length));
        at += EntryText + length;
      }
      SetText(Memo1, JoinLines(lines));
      Button1.Enabled = Button2.Enabled = false;
      break;
    }
    // Any level other than 0 selects the second item.
    case idSetSignalLevel: ComboBox2.ItemIndex = f.Get(SignalLevelLayout::Level) != 0 ? 1 : 0; break;
    case idMessage:
      SetText(Edit7, number(MessageLayout::DisplayTime));
      SetText(Memo1, MemoText(f.Text(MessageLayout::Text, f.Get(MessageLayout::TextLength))));
      break;
    case idArchiveInfo: FillArchiveInfo(tape, block); break;
    case idHardwareType: FillHardwareType(tape, block); break;
    case idCustomInfo:
      // Custom info blocks share one id, so the kind of record decides which fields are filled.
      // Other kinds have none.
      switch (CustomInfoKind(tape, block)) {
        case TCustomInfoKind::DecodeInfo: FillDecodeInfo(tape, block); break;
        case TCustomInfoKind::Pokes: FillPokes(tape, block); break;
        case TCustomInfoKind::Instructions:
          SetText(Memo2, MemoText(f.Text(CustomInfoLayout::Info, f.Get(CustomInfoLayout::InfoLength))));
          break;
        case TCustomInfoKind::Other: break;
      }
      break;
    default: break;
  }
}

void TBlockPanel::FillGeneralized(const TTape& tape, int32_t block) {
  using namespace GeneralizedLayout;
  const TBlockFields f(tape, block);
  // Must come before the memos are written below: FillTimings also fills Memo1 to Memo3, and here
  // the stored tables have to replace its text. What remains of it are the number fields, ready
  // for a change to another block type.
  FillTimings(StandardTiming::PilotPulse, StandardPilotLength(tape, block), StandardTiming::Sync1,
              StandardTiming::Sync2, StandardTiming::ZeroPulse, StandardTiming::OnePulse);
  SetText(Edit7, Radix().NumText(f.Get(Pause)));
  const std::span<const uint8_t> body = f.Bytes(0, f.Available());
  // The alphabet size is stored so that 0 means 256 symbols; other values stand for themselves.
  auto symbols = [&f](TField count) { return f.Get(count) == 0 ? 256 : int(f.Get(count)); };
  const uint32_t streamEntries = f.Get(Totp);
  // The tables follow each other without stored offsets. Without a pilot stream the data table
  // starts right here; otherwise at is moved past the pilot table and its stream first.
  int64_t at = Tables;
  std::vector<std::string> lines;
  std::string stream;
  if (streamEntries > 0) {
    // The return value is where the symbol table ends, which is where the stream entries begin.
    const int64_t streamAt = ListSymbols(body, at, f.Get(Npp), symbols(Asp), lines, Radix());
    for (uint32_t k = 0; k < streamEntries; ++k) {
      const int64_t entry = streamAt + StreamEntrySize * k;
      if (!f.Has(entry, StreamEntrySize)) break;
      stream += (k > 0 ? ";  " : "") + Radix().NumText(f.Get(entry, EntrySymbol)) + ", " +
                Radix().NumText(f.Get(entry, EntryRepeats));
    }
    // Entries beyond the block's end still count for where the data table lies.
    at = streamAt + StreamEntrySize * int64_t(streamEntries);
  }
  SetText(Memo1, JoinLines(lines));
  SetText(Memo2, stream);
  // The list is reused, and without this the pilot symbols would show up in the data table's memo
  // too.
  lines.clear();
  // With no data symbols there is no table to list, and Memo3 becomes empty.
  if (f.Get(Totd) > 0) ListSymbols(body, at, f.Get(Npd), symbols(Asd), lines, Radix());
  SetText(Memo3, JoinLines(lines));
  Button1.Enabled = Button2.Enabled = false;
}

void TBlockPanel::FillArchiveInfo(const TTape& tape, int32_t block) {
  using namespace ArchiveInfoLayout;
  const TBlockFields f(tape, block);
  // The fields by the type byte of their text item (0 .. 8).
  TControl* byType[] = {&Edit9, &Edit11, &Memo2, &Edit12, &Edit13, &Edit10, &Edit15, &Edit14, &Edit16};
  constexpr uint8_t authorsType = 2, commentsType = 255;
  // A block need not hold all the items, so the fields are emptied first; otherwise texts of the
  // block shown before would remain.
  for (TControl* control : byType) SetText(*control, "");
  SetText(Memo3, "");
  int64_t at = Strings;
  for (uint32_t k = 0; k < f.Get(StringCount) && f.Has(at, EntryText); ++k) {
    const uint32_t type = f.Get(at, EntryType);
    const uint32_t length = f.Get(at, EntryLength);
    const std::string text = f.Text(at + EntryText, length);
    // The type byte is the index into byType, so the order of that array matters. Types 9 to 254
    // match no field and are passed over, and if a type occurs twice the later text replaces the
    // earlier one.
    if (type < std::size(byType))
      SetText(*byType[type], type == authorsType ? MemoText(text) : text);
    else if (type == commentsType)
      SetText(Memo3, MemoText(text));
    // Advances for unknown types as well, so the items after them are still found.
    at += EntryText + length;
  }
}
