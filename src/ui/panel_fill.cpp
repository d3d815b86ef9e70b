// Filling the editor panel from the block's stored fields. Every text here is
// in the form the commit reads back, so a commit of an untouched panel stores
// the block as it was.
#include <string>
#include <vector>

#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/describe.h"
#include "ui/block_panel.h"
#include "ui/panel_texts.h"

namespace {

// Text stored with CR line ends, as a memo shows it (CR LF).
std::string MemoText(std::string_view stored) {
  std::string text;
  text.reserve(stored.size());
  for (char c : stored) {
    text += c;
    if (c == '\r') text += '\n';
  }
  return text;
}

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
  ~TFilling() { Flag = false; }
  TFilling(const TFilling&) = delete;
  TFilling& operator=(const TFilling&) = delete;

 private:
  bool& Flag;
};

}  // namespace

void TBlockPanel::FillTimings(int pilot, int pilotLength, int sync1, int sync2, int zero, int one) {
  const std::string p = NumText(pilot), l = NumText(pilotLength), s1 = NumText(sync1), s2 = NumText(sync2),
                    z = NumText(zero), o = NumText(one);
  SetText(Edit1, p);
  SetText(Edit2, l);
  SetText(Edit3, s1);
  SetText(Edit4, s2);
  SetText(Edit5, z);
  SetText(Edit6, o);
  // The same timing as a generalized data description, ready for a change of
  // the block type to "Generalized data".
  SetText(Memo1, "0: 0; " + p + "\r\n1: 0; " + s1 + ", " + s2);
  SetText(Memo2, "0, " + l + "; 1, 1");
  SetText(Memo3, "0: 0; " + z + ", " + z + "\r\n1: 0; " + o + ", " + o);
}

void TBlockPanel::FillPanel(const TTape& tape, int32_t block) {
  if (block < 1 || block > tape.LastBlock) return;
  TFilling filling(PanelFilling);
  const TBlockFields f(tape, block);
  switch (tape.BlockId(block)) {
    case idStandardSpeed:
      FillTimings(StdPilot, StandardPilotLength(tape, block), StdSync1, StdSync2, StdZero, StdOne);
      SetText(Edit7, NumText(f.Word(0)));
      break;
    case idTurboSpeed:
      FillTimings(f.Word(0), f.Word(10), f.Word(2), f.Word(4), f.Word(6), f.Word(8));
      SetText(Edit7, NumText(f.Word(13)));
      break;
    case idPureTone:
      SetText(Edit1, NumText(f.Word(0)));
      SetText(Edit2, NumText(f.Word(2)));
      break;
    case idPulseSequence: {
      std::string pulses;
      const int count = f.Byte(0);
      for (int k = 0; k < count && f.Has(1 + 2 * k, 2); ++k)
        pulses += (k > 0 ? ", " : "") + NumText(f.Word(1 + 2 * k));
      SetText(Edit8, pulses);
      break;
    }
    case idPureData:
      FillTimings(StdPilot, StandardPilotLength(tape, block), StdSync1, StdSync2, f.Word(0), f.Word(2));
      SetText(Edit7, NumText(f.Word(5)));
      break;
    case idDirectRecording: SetText(Edit7, NumText(f.Word(2))); break;
    case idCswRecording: SetText(Edit7, NumText(f.Word(4))); break;
    case idGeneralizedData: FillGeneralized(tape, block); break;
    case idPause: SetText(Edit1, NumText(f.Word(0))); break;
    case idGroupStart:
    case idTextDescription: SetText(Edit8, f.Text(1, f.Byte(0))); break;
    case idJump: SetText(Edit1, NumText(block + int16_t(f.Word(0)))); break;
    case idLoopStart: SetText(Edit1, NumText(f.Word(0))); break;
    case idCallSequence: {
      std::string calls;
      const int count = f.Word(0);
      for (int k = 0; k < count && f.Has(2 + 2 * k, 2); ++k)
        calls += (k > 0 ? ", " : "") + NumText(block + int16_t(f.Word(2 + 2 * k)));
      SetText(Edit8, calls);
      break;
    }
    case idSelectBlock: {
      std::vector<std::string> lines;
      int64_t at = 3;
      for (int k = 0; k < f.Byte(2) && f.Has(at, 3); ++k) {
        const int length = f.Byte(at + 2);
        lines.push_back(NumText(block + int16_t(f.Word(at))) + ":" + f.Text(at + 3, length));
        at += 3 + length;
      }
      SetText(Memo1, JoinLines(lines));
      Button1.Enabled = Button2.Enabled = false;
      break;
    }
    case idSetSignalLevel: ComboBox2.ItemIndex = f.Byte(4) != 0 ? 1 : 0; break;
    case idMessage:
      SetText(Edit7, NumText(f.Byte(0)));
      SetText(Memo1, MemoText(f.Text(2, f.Byte(1))));
      break;
    case idArchiveInfo: FillArchiveInfo(tape, block); break;
    case idHardwareType: FillHardwareType(tape, block); break;
    case idCustomInfo:
      switch (CustomInfoKind(tape, block)) {
        case TCustomInfoKind::DecodeInfo: FillDecodeInfo(tape, block); break;
        case TCustomInfoKind::Pokes: FillPokes(tape, block); break;
        case TCustomInfoKind::Instructions: SetText(Memo2, MemoText(f.Text(20, f.DWord(16)))); break;
        case TCustomInfoKind::Other: break;
      }
      break;
    default: break;
  }
}

void TBlockPanel::FillGeneralized(const TTape& tape, int32_t block) {
  const TBlockFields f(tape, block);
  FillTimings(StdPilot, StandardPilotLength(tape, block), StdSync1, StdSync2, StdZero, StdOne);
  SetText(Edit7, NumText(f.Word(4)));
  const std::span<const uint8_t> body = f.Bytes(0, f.Available());
  const uint32_t streamEntries = f.DWord(6);
  const uint32_t dataSymbols = f.DWord(12);
  int64_t at = 18;
  std::vector<std::string> lines;
  std::string stream;
  if (streamEntries > 0) {
    const int64_t streamAt = ListSymbols(body, at, f.Byte(10), f.Byte(11) == 0 ? 256 : f.Byte(11), lines);
    for (uint32_t k = 0; k < streamEntries && f.Has(streamAt + 3 * int64_t(k), 3); ++k) {
      const int64_t entry = streamAt + 3 * int64_t(k);
      stream += (k > 0 ? ";  " : "") + NumText(f.Byte(entry)) + ", " + NumText(f.Word(entry + 1));
    }
    at = streamAt + 3 * int64_t(streamEntries);
  }
  SetText(Memo1, JoinLines(lines));
  SetText(Memo2, stream);
  lines.clear();
  if (dataSymbols > 0) ListSymbols(body, at, f.Byte(16), f.Byte(17) == 0 ? 256 : f.Byte(17), lines);
  SetText(Memo3, JoinLines(lines));
  Button1.Enabled = Button2.Enabled = false;
}

void TBlockPanel::FillArchiveInfo(const TTape& tape, int32_t block) {
  const TBlockFields f(tape, block);
  TControl* byType[] = {&Edit9, &Edit11, &Memo2, &Edit12, &Edit13, &Edit10, &Edit15, &Edit14, &Edit16};
  for (TControl* control : byType) SetText(*control, "");
  SetText(Memo3, "");
  int64_t at = 3;
  for (int k = 0; k < f.Byte(2) && f.Has(at, 2); ++k) {
    const uint8_t type = f.Byte(at);
    const int length = f.Byte(at + 1);
    const std::string text = f.Text(at + 2, length);
    if (type < 9)
      SetText(*byType[type], type == 2 ? MemoText(text) : text);
    else if (type == 255)
      SetText(Memo3, MemoText(text));
    at += 2 + length;
  }
}
