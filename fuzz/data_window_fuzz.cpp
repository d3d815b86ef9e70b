// Drives the Data Window model with random settings, data and a random
// sequence of the user's clicks and keys. Every operation must leave the
// model's arrays consistent and read no byte outside them; input errors end
// as EConvertError with nothing changed.
//
// Input: flags (bit 0 flip, 1 reverse, 2 hexadecimal, 3 group checksum, 4 a
// decryption script follows), flag count, checksum size, checksum position
// (signed), last bits, base address (2 bytes), data length n and repeat r
// (the n data bytes repeated r + 1 times), [script length m, m script
// bytes], the n data bytes, then up to 64 operations of two bytes: code,
// argument.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "tape/auxproc.h"
#include "tape/errors.h"
#include "views/data_window.h"

namespace {

constexpr int32_t MaxGrownLength = 1 << 18;
// Operations per input: every one may redraw a view over 64 KiB of data.
constexpr int MaxOperations = 64;

class TReader {
 public:
  TReader(const uint8_t* data, size_t size) : Data(data), Size(size) {}
  uint8_t Byte() { return Pos < Size ? Data[Pos++] : 0; }
  bool More() const { return Pos < Size; }
  std::vector<uint8_t> Bytes(size_t n) {
    std::vector<uint8_t> bytes;
    while (n-- > 0 && Pos < Size) bytes.push_back(Data[Pos++]);
    return bytes;
  }

 private:
  const uint8_t* Data;
  size_t Size;
  size_t Pos = 0;
};

void CheckConsistent(const TDataW& w) {
  Check(w.RawData.size() == size_t(w.RawLength));
  Check(w.ShownData.size() == size_t(w.RawLength));
  Check(w.VisibleData.size() >= 65536 && w.VisibleData.size() >= size_t(w.RawLength));
  Check(w.VisibleLength >= 0 && size_t(w.VisibleLength) <= w.VisibleData.size());
  Check(w.RawLastBits >= 1 && w.RawLastBits <= 8);
  Check(w.RawLength > 0 || w.RawLastBits == 8);
  Check(w.VisibleLength == 0 || (w.Cursor >= 0 && w.Cursor < w.VisibleLength) || w.SelectedView() != dvDump);
  Check(w.BaseAddress >= 0 && w.BaseAddress <= 65535);
  Check(w.PatternLength >= 0 && w.PatternLength <= 32);
}

void Operate(TDataW& w, uint8_t code, uint8_t argument) {
  using Click = void (TDataW::*)();
  static const Click buttons[] = {&TDataW::BitDropClick,       &TDataW::BitAddClick,
                                  &TDataW::BitShiftLeftClick,  &TDataW::BitShiftRightClick,
                                  &TDataW::ByteDropClick,      &TDataW::ByteAddClick,
                                  &TDataW::ByteShiftLeftClick, &TDataW::ByteShiftRightClick};
  const auto field = [argument, &w](TDataControl& edit) {
    edit.Text = w.Radix().NumText(int64_t(argument) * 257 - 1000);
    edit.Modified = true;
  };
  switch (code % 24) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
      // Counts around the edges: small, and near the data's bit count.
      // The growing buttons stop at 256 KiB, so that an input's time stays bounded.
      if (code % 2 == 1 && w.RawLength > MaxGrownLength) break;
      w.CountEdit.Text =
          w.Radix().NumText(argument < 128 ? argument : int64_t(w.RawLength) * 8 - (argument - 128));
      (w.*buttons[code % 8])();
      break;
    case 8: w.LastByteMaskClick(argument % 8 + 1); break;
    case 9: w.DumpKeyDown(TDumpKey(argument % 9)); break;
    case 10: w.DumpKeyPress(argument); break;
    case 11: w.DumpMouseDown(argument % 16, argument * 7, 8); break;
    case 12: w.NumPatternKey(char(argument % 3 == 0 ? "?\b"[argument & 1] : argument)); break;
    case 13: w.CharPatternKey(argument); break;
    case 14:
      if (argument % 3 == 0) w.FindFirst();
      if (argument % 3 == 1) w.FindNext();
      if (argument % 3 == 2) w.FindPrev();
      break;
    case 15: w.ViewChange(argument % 6); break;
    case 16: w.OptionClick(argument % 3, argument & 4); break;
    case 17: w.HideFlagClick(argument & 1); break;
    case 18: w.HideChecksumClick(argument & 1); break;
    case 19: w.FlipBytesClick(argument & 1); break;
    case 20:
      if (w.ReverseOrderBox.Enabled) w.ReverseOrderClick(argument & 1);
      if (w.DecryptBox.Enabled) w.DecryptClick(argument & 2);
      break;
    case 21: w.BaseAddressSpin(argument & 1 ? 1 : -1); break;
    case 22:
      switch (argument % 6) {
        case 0: w.RadixClick(); break;
        case 1: field(w.BaseAddressEdit), w.BaseAddressEnter(); break;
        case 2: field(w.CurrentAddressEdit), w.CurrentAddressEnter(); break;
        case 3: field(w.StartEdit), w.StartEnter(); break;
        case 4: field(w.ProgEdit), w.ProgEnter(); break;
        default: w.FlashTick(); break;
      }
      break;
    default:
      switch (argument % 4) {
        case 0: w.HeaderTypeChange(argument / 4 % 5); break;
        case 1: field(w.HeaderLengthEdit), w.HeaderCommit(); break;
        case 2: w.ThirdEdit.Text = std::string(1, char(argument)), w.HeaderCommit(); break;
        default: w.HeaderRevert(); break;
      }
      break;
  }
  // What the widgets would read after any operation.
  if (w.SelectedView() == dvDump) {
    for (int line = 0; line < w.DumpLineCount && line < 4; ++line) w.DumpLine(line);
    w.DumpLine(w.DumpSelectedLine);
  }
  w.ScrBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TReader in(data, size);
  const uint8_t flags = in.Byte();
  TDataW w;
  w.ShowHex = flags & 4;
  w.StopPoll = StopAfterPolls(1);
  w.FlipBytesBox.Checked = flags & 1;
  w.ReverseOrderBox.Checked = flags & 2;
  w.GroupChecksum = flags & 8;
  w.FlagCount = in.Byte() % 4;
  w.ChecksumSize = in.Byte() % 5;
  w.ChecksumPos = int8_t(in.Byte());
  w.RawLastBits = in.Byte() % 8 + 1;
  w.BaseAddress = in.Byte();
  w.BaseAddress |= in.Byte() << 8;
  const size_t n = in.Byte(), repeat = size_t(in.Byte()) + 1;
  if (flags & 16) w.DecryptScript = in.Bytes(in.Byte());
  const std::vector<uint8_t> piece = in.Bytes(n);
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < repeat; ++i) bytes.insert(bytes.end(), piece.begin(), piece.end());
  w.LoadData(bytes);
  w.SelectView(dvDump);
  w.SwitchView();
  w.UpdateLabels();
  w.RefreshView();
  CheckConsistent(w);
  for (int operations = 0; in.More() && operations < MaxOperations; ++operations) {
    const uint8_t code = in.Byte(), argument = in.Byte();
    try {
      Operate(w, code, argument);
    } catch (const EConvertError&) {
      // a count or field out of range: refused with its message
    }
    CheckConsistent(w);
  }
  return 0;
}
