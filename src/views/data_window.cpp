// The Data Window's data model: loading, the shown and visible data, the
// enabling of controls by the data's length, the labels and the switching
// between views.
#include "views/data_window.h"

#include <algorithm>

#include "script/checksum.h"
#include "script/decrypt.h"
#include "tape/auxproc.h"
#include "tape/spectrum_header.h"
#include "views/basic_view.h"
#include "views/data_window_parts.h"
#include "views/disassembly_view.h"

namespace {

const char* const ViewNames[] = {"Dump",        "Screen",           "BASIC listing",
                                 "Disassembly", "System variables", "Header"};
constexpr int32_t VisibleCapacityMin = 65536;

// Mirrors a byte by swapping its halves, then the pairs in each half, then the neighbours in each
// pair: 0x13 becomes 0x31, 0xC4 and at last 0xC8.
uint8_t ReversedBits(uint8_t b) {
  b = uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// "Raw length 9 bytes and 1 bit": bytes when the last byte is whole, only
// bits for a single partial byte.
std::string LengthText(const char* head, int32_t length, int32_t lastBits, TRadix radix) {
  if (lastBits == 8) return head + radix.CountText(length, "byte");
  if (length < 2) return head + radix.CountText(lastBits, "bit");
  // The length counts the partial byte, so 10 bytes with 1 used bit read as "9 bytes and 1 bit".
  return head + radix.CountText(length - 1, "byte") + " and " + radix.CountText(lastBits, "bit");
}

void Enable(TDataControl& box, bool enabled) { box.Enabled = enabled; }

}  // namespace

TDataW::TDataW() {
  // "Header" is left out at first; UpdateLabels adds it as the last item when the data is a
  // header. Item positions must match the TDataView values.
  ViewList.Items.assign(ViewNames, ViewNames + dvHeader);
  TypeList.Items = {"Program", "Number array", "Character array", "Bytes"};
  BaseAddressEdit.Text = "00000";
  CountEdit.Text = "1";
  FlipBytesBox.Text = "Flip bytes (RR L)";
  ReverseOrderBox.Text = "Reverse order (DEC IX)";
  HideFlagBox.Text = "Hide flag byte";
  HideChecksumBox.Text = "Hide checksum byte";
  DecryptBox.Text = "Decrypt data";
  ProgLabel.Text = "PROG";
  VarsLabel.Text = "VARS";
  StartLabel.Text = "Start";
  DisLengthLabel.Text = "Length";
  CurrentAddressLabel.Text = "Current address";
  FindFirstButton.Text = "Find first";
  FindNextButton.Text = "Find next";
  FindPrevButton.Text = "Find prev";
  SaveToScrButton.Text = "Save to SCR";
  BitDropButton.Text = ByteDropButton.Text = "Drop";
  BitAddButton.Text = ByteAddButton.Text = "Add";
  BitShiftLeftButton.Text = ByteShiftLeftButton.Text = "Shift left";
  BitShiftRightButton.Text = "Shift right";
  ByteShiftRightButton.Text = "Shift right";
  AppendFileButton.Text = "Append file";
  SaveToFileButton.Text = "Save to file";
  OkButton.Text = "OK";
  // "OK" stays off until DataChanged sees an edit with EditingUnlocked set.
  OkButton.Enabled = false;
  StatusPanel.Text = ShowHex ? "Hex" : "Dec";
  HeaderStartLabel.Text = "Start";
  ThirdLabel.Text = "Program length";
  CommitButton.Text = "Commit";
  RevertButton.Text = "Revert";
  VisibleData.assign(VisibleCapacityMin, 0);
  ShowPattern();
  SwitchView();
}

// A ticked box without a script does not count, so an empty script leaves the data undecrypted.
bool TDataW::Decrypting() const { return DecryptBox.Checked && !DecryptScript.empty(); }

bool TDataW::Reversed() const { return ReverseOrderBox.Checked && !Decrypting(); }

// Relies on the caller having set the decode settings and RawLastBits. It ends with the visible
// bytes rebuilt but draws nothing: the labels and the view still need UpdateLabels and
// RefreshView.
void TDataW::LoadData(std::span<const uint8_t> bytes) {
  HideFlagBox.Text = FlagCount == 1 ? "Hide flag byte" : "Hide flag bytes";
  HideChecksumBox.Text = ChecksumSize == 1 ? "Hide checksum byte" : "Hide checksum bytes";
  // These are only wishes taken from the settings; UpdateControls below clears them when the data
  // is too short to hold the flag or checksum bytes.
  HideFlag = FlagCount > 0;
  HideChecksum = ChecksumSize > 0;
  CameFromDump = false;
  {
    TUpdating updating(Updating);
    DecryptBox.Checked = DecryptBox.Enabled = !DecryptScript.empty();
    ReverseOrderBox.Enabled = DecryptScript.empty();
    OkButton.Enabled = false;
  }
  RawData.assign(bytes.begin(), bytes.end());
  RawLength = int32_t(RawData.size());
  // Empty data and counts outside 1..8 are treated as ending in a whole byte, which keeps the mask
  // below and the length texts in range.
  if (RawLength == 0 || RawLastBits < 1 || RawLastBits > 8) RawLastBits = 8;
  // The unused low bits of a partial last byte are 0 in the model, so that
  // shifting never moves stray bits into the data.
  if (RawLength > 0) RawData.back() &= LastByteMaskOf(RawLastBits);
  ShownData.assign(RawData.size(), 0);
  VisibleData.assign(std::max<size_t>(RawData.size(), VisibleCapacityMin), 0);
  // Must come before RebuildShown, because it may clear HideFlag and HideChecksum, which
  // RebuildVisible reads to decide what to cut.
  UpdateControls();
  Cursor = 0;
  EditPos = 0;
  RebuildShown();
}

void TDataW::RebuildShown() {
  // Editing can change the length of RawData, so the copy is resized before it is filled.
  ShownData.resize(RawData.size());
  if (FlipBytesBox.Checked)
    std::transform(RawData.begin(), RawData.end(), ShownData.begin(), ReversedBits);
  else
    std::copy(RawData.begin(), RawData.end(), ShownData.begin());
  RebuildVisible();
}

void TDataW::RebuildVisible() {
  // The buffer grows but is never shrunk here, so bytes beyond VisibleLength may be left over from
  // earlier data. Use VisibleLength, not the vector's size, as the end of the data.
  if (VisibleData.size() < std::max<size_t>(RawData.size(), VisibleCapacityMin))
    VisibleData.resize(std::max<size_t>(RawData.size(), VisibleCapacityMin));
  DecryptFailed = false;
  if (Decrypting()) {
    const TDecryptResult result =
        RunDecryption(ScriptMachine(), DecryptScript, std::span(ShownData.data(), size_t(RawLength)),
                      RawLastBits, BaseAddress, VisibleData, StopPoll);
    // A successful run ends the work here: its output gets neither the hiding of flag and checksum
    // bytes nor the reversal below.
    if (!result.Failed) {
      VisibleLength = int32_t(result.Length);
      VisibleLastBits = result.LastBits;
      return;
    }
    // A run that divides by zero or is stopped gives no output: the data is
    // shown as it is stored rather than a half-written buffer.
    DecryptFailed = true;
  }
  const int64_t length = RawLength;
  // s is the first byte kept. The clamp stops a flag count larger than the data from moving it
  // past the end.
  const int64_t s = HideFlag ? std::min<int64_t>(FlagCount, length) : 0;
  int64_t visible = length - s;
  VisibleLastBits = RawLastBits;
  // When the flag takes everything, the empty result is given 8 last bits, as LoadData does for
  // empty data.
  if (visible < 1) {
    visible = 0;
    VisibleLastBits = 8;
  }
  const auto shown = ShownData.begin();
  if (HideChecksum && ChecksumSize > 0) {
    // A negative position counts from the end: -1 in 10 bytes is index 9.
    const int64_t p = ChecksumPos < 0 ? ChecksumPos + length : ChecksumPos;
    // The checksum is cut only if it starts after the hidden flag and inside the data. Otherwise
    // just the flag is dropped.
    if (p >= s && p < length) {
      std::copy(shown + s, shown + p, VisibleData.begin());
      // r is the number of bytes after the checksum. With 10 bytes, 1 flag byte and a 2-byte
      // checksum at 4, bytes 1..3 and 6..9 are joined: r is 4 and 7 bytes stay visible. A checksum
      // at the very end gives r = 0, or less if it would run past the end.
      const int64_t r = length - p - ChecksumSize;
      if (r > 0) std::copy(shown + p + ChecksumSize, shown + length, VisibleData.begin() + (p - s));
      visible = (p - s) + std::max<int64_t>(r, 0);
      // With nothing left after the checksum, the partial last byte was cut with it, so the new
      // last byte is a whole one.
      if (r < 1) VisibleLastBits = 8;
    } else {
      std::copy(shown + s, shown + s + visible, VisibleData.begin());
    }
  } else {
    std::copy(shown + s, shown + s + visible, VisibleData.begin());
  }
  VisibleLength = int32_t(visible);
  if (VisibleLength == 0) VisibleLastBits = 8;
  // Reversal comes last, after the cuts, whose positions refer to the stored order. It puts the
  // lowest address at index 0, as FirstAddress and AddressIndex expect.
  if (Reversed()) std::reverse(VisibleData.begin(), VisibleData.begin() + VisibleLength);
}

// In reverse order the base is the address of the last visible byte: base 16384 with 100 bytes
// starts at 16285.
int32_t TDataW::FirstAddress() const { return Reversed() ? BaseAddress - VisibleLength + 1 : BaseAddress; }

// Memory is treated as a ring of 65536 bytes, so data running past either end is still found.
// Going forwards from base 65000, address 100 is index 636. The -1 for an address outside the data
// must be checked before indexing.
int32_t TDataW::AddressIndex(int32_t a) const {
  int64_t index;
  if (Reversed()) {
    index = int64_t(a) - BaseAddress + VisibleLength - 1;
    if (a > BaseAddress) index -= 65536;
  } else {
    index = int64_t(a) - BaseAddress;
    if (a < BaseAddress) index += 65536;
  }
  return index >= 0 && index < VisibleLength ? int32_t(index) : -1;
}

void TDataW::UpdateControls() {
  TUpdating updating(Updating);
  const bool hasData = RawLength > 0;
  // The two Add buttons and "Append file" are not in this list, so empty data does not disable
  // them.
  for (TDataControl* button : {&BitDropButton, &BitShiftLeftButton, &BitShiftRightButton, &ByteDropButton,
                               &ByteShiftLeftButton, &ByteShiftRightButton, &SaveToFileButton})
    Enable(*button, hasData);
  if (!hasData) {
    HideFlag = HideChecksum = false;
    Enable(HideFlagBox, false);
    Enable(HideChecksumBox, false);
    return;
  }
  // A partial last byte cannot serve as a flag byte: 3 bytes with 5 last bits leave 2 whole ones,
  // enough for a flag count of 2 but not 3.
  const int32_t whole = RawLastBits < 8 ? RawLength - 1 : RawLength;
  const bool flagFits = FlagCount > 0 && whole >= FlagCount;
  Enable(HideFlagBox, flagFits);
  // The wish is dropped, not suspended: if the data grows again, the box is enabled but the flag
  // stays shown until it is ticked.
  if (!flagFits) HideFlag = false;
  // A checksum needs a whole last byte as well as enough bytes, so a block ending in a partial
  // byte never has it hidden.
  const bool checksumFits = RawLastBits == 8 && ChecksumSize > 0 && RawLength >= ChecksumSize;
  Enable(HideChecksumBox, checksumFits);
  if (!checksumFits) HideChecksum = false;
}

bool TDataW::OffersHeader() const {
  return IsSpectrumHeader({RawData.data(), size_t(RawLength)}, RawLastBits == 8);
}

// Brings the controls in line with the model, so it must run after the rebuild that sets
// VisibleLength and VisibleData. It also changes the model: PROG, VARS and the disassembly start
// may be taken from the data or the dump cursor.
void TDataW::UpdateLabels() {
  TUpdating updating(Updating);
  SetText(BaseAddressEdit, Radix().WordText(uint16_t(BaseAddress)));
  SetText(CountEdit, Radix().NumText(StepCount));
  RawLengthLabel.Text = LengthText("Raw length ", RawLength, RawLastBits, Radix());
  LengthLabel.Text = LengthText("Length ", VisibleLength, VisibleLastBits, Radix());
  // UpdateControls changes only the two flags; their boxes catch up here.
  HideFlagBox.Checked = HideFlag;
  HideChecksumBox.Checked = HideChecksum;
  UpdateChecksumLine();
  // The used bits are the leading ones, so 3 last bits tick the first three boxes from the left.
  for (int k = 1; k <= 8; ++k) LastByteMask[size_t(k - 1)].Checked = k <= RawLastBits;

  // The list holds five items without "Header", so a sixth means it is there. Being last, it can
  // be removed with pop_back.
  const bool listed = ViewList.Items.size() > size_t(dvHeader);
  if (OffersHeader() && !listed) {
    ViewList.Items.push_back(ViewNames[dvHeader]);
  } else if (!OffersHeader() && listed) {
    ViewList.Items.pop_back();
    // The data stopped being a header while its view was shown.
    if (ViewList.ItemIndex >= dvHeader) {
      ViewList.ItemIndex = dvDump;
      SwitchView();
    }
  }

  // Reads a 16-bit word, low byte first, by address, so it works in either loading order. Bytes
  // 203 and 92 give 92 * 256 + 203 = 23755. If either byte lies outside the data, there is no
  // value and the old setting stays.
  const auto word = [this](int32_t address) -> std::optional<int32_t> {
    const int32_t low = AddressIndex(address), high = AddressIndex(address + 1);
    if (low < 0 || high < 0) return std::nullopt;
    return VisibleData[size_t(low)] | VisibleData[size_t(high)] << 8;
  };
  // 23635 and 23627 are the Spectrum's system variables PROG and VARS. If the data covers them,
  // each call replaces what the user typed in those fields.
  if (const auto prog = word(23635)) ProgAddress = *prog;
  if (const auto vars = word(23627)) VarsAddress = *vars;

  if (SelectedView() == dvBasic) {
    SetText(ProgEdit, Radix().NumText(ProgAddress));
    SetText(VarsEdit, Radix().NumText(VarsAddress));
  } else if (SelectedView() == dvDisassembly) {
    // Coming from the dump, the disassembly starts at the cursor's address, wrapped to 16 bits:
    // 65530 + 10 becomes 4. RefreshView then clears CameFromDump, so later calls keep the start.
    if (CameFromDump) DisStart = (DumpBase + Cursor) & 0xFFFF;
    SetText(StartEdit, Radix().NumText(DisStart));
    SetText(DisLengthEdit, Radix().NumText(DisLength));
  }
  // Decrypted data is neither cut nor reversed, so those boxes are locked. This has to follow
  // UpdateControls, which may just have enabled the hide boxes.
  if (DecryptBox.Checked) {
    Enable(HideFlagBox, false);
    Enable(HideChecksumBox, false);
    Enable(ReverseOrderBox, false);
  } else {
    Enable(ReverseOrderBox, true);
  }
}

void TDataW::UpdateChecksumLine() {
  ChecksumLabel.Visible = HideChecksum && !GroupChecksum;
  ChecksumLabel.Red = false;
  // Returning here also saves running the checksum script when its result would not be shown.
  if (!ChecksumLabel.Visible) return;
  const int64_t p = ChecksumPos < 0 ? int64_t(ChecksumPos) + RawLength : ChecksumPos;
  static const char* const heads[] = {"", "Checksum byte ", "Checksum word ", "Checksum 3-byte ",
                                      "Checksum dword "};
  // Keeps the index into heads and the number of bytes read below within 1..4.
  const int size = std::clamp<int>(ChecksumSize, 1, 4);
  const auto valueText = [size, radix = Radix()](uint32_t value) {
    switch (size) {
      case 1: return radix.ByteText(uint8_t(value));
      case 2: return radix.WordText(uint16_t(value));
      case 3: return radix.NumText(value & 0xFFFFFF);
      default: return radix.NumText(value);
    }
  };
  // The check runs on the stored bytes, before any flipping, decryption or hiding, and so does the
  // read of the stored value below.
  const TChecksumVerdict verdict =
      VerifyChecksum(ScriptMachine(), ChecksumScript, std::span(RawData.data(), size_t(RawLength)),
                     ChecksumSize, ChecksumPos, StopPoll);
  if (verdict.HasExpected) ExpectedChecksum = verdict.Expected;
  // Must come before the loop below, which indexes RawData without a check of its own.
  if (p < 0 || p + size > RawLength) {
    // The stored value cannot be read: the check fails without a value to show.
    ChecksumLabel.Text = std::string(heads[size]) + "outside the data";
    ChecksumLabel.Red = true;
    return;
  }
  uint32_t stored = 0;
  // The stored checksum has its low byte first, so it is read from the top down: bytes 0x34 0x12
  // give 0x1234.
  for (int i = size - 1; i >= 0; --i) stored = stored << 8 | RawData[size_t(p + i)];
  ChecksumLabel.Text = heads[size] + valueText(stored);
  if (!verdict.Passed) {
    // The verdict can fail without naming an expected value; then the line only turns red.
    if (verdict.HasExpected) ChecksumLabel.Text += " (should be " + valueText(ExpectedChecksum) + ")";
    ChecksumLabel.Red = true;
  }
}

TDataView TDataW::SelectedView() const {
  // Any index outside the known views, such as -1 for no selection, counts as the dump.
  return ViewList.ItemIndex >= dvDump && ViewList.ItemIndex <= dvHeader ? TDataView(ViewList.ItemIndex)
                                                                        : dvDump;
}

void TDataW::SelectView(TDataView view) {
  // Adds the item if it is missing, so that the index points at an entry. If the data is not a
  // header, the next UpdateLabels removes it and falls back to the dump.
  if (view == dvHeader && ViewList.Items.size() <= size_t(dvHeader))
    ViewList.Items.push_back(ViewNames[dvHeader]);
  ViewList.ItemIndex = view;
}

void TDataW::SwitchView() {
  const TDataView view = SelectedView();
  // Everything that belongs to a single view is hidden first, so each case below lists only what
  // it shows. A new view-specific control must be added here too, or it stays visible after a
  // switch.
  for (TDataControl* control : {&ProgLabel,
                                &ProgEdit,
                                &VarsLabel,
                                &VarsEdit,
                                &StartLabel,
                                &StartEdit,
                                &DisLengthLabel,
                                &DisLengthEdit,
                                &CurrentAddressLabel,
                                &CurrentAddressEdit,
                                &SearchRow,
                                &NumPatternEdit,
                                &CharPatternEdit,
                                &FindFirstButton,
                                &FindNextButton,
                                &FindPrevButton,
                                &DumpList,
                                &TextArea,
                                &Picture,
                                &SaveToScrButton,
                                &HeaderPanel})
    control->Visible = false;
  for (TDataControl& box : OptionBox) box.Visible = false;
  UpperPanel.Visible = view != dvHeader;
  // Sets captions but leaves the ticks alone: the boxes are shared, so a tick made in the BASIC
  // view carries over to the disassembly. The screen view clears the first box.
  const auto options = [this](const char* a, const char* b, const char* c) {
    const char* captions[] = {a, b, c};
    for (size_t i = 0; i < 3; ++i) {
      OptionBox[i].Visible = true;
      OptionBox[i].Text = captions[i];
    }
  };
  switch (view) {
    case dvDump:
      DumpList.Visible = CurrentAddressLabel.Visible = CurrentAddressEdit.Visible = true;
      SearchRow.Visible = NumPatternEdit.Visible = CharPatternEdit.Visible = true;
      FindFirstButton.Visible = FindNextButton.Visible = FindPrevButton.Visible = true;
      break;
    case dvScreen:
      Picture.Visible = SaveToScrButton.Visible = true;
      OptionBox[0].Visible = true;
      OptionBox[0].Text = "Hide attributes";
      OptionBox[0].Checked = false;
      break;
    case dvBasic:
      TextArea.Visible = ProgLabel.Visible = ProgEdit.Visible = VarsLabel.Visible = VarsEdit.Visible = true;
      options("Show numbers", "Speccy formatting", "128k BASIC");
      break;
    case dvDisassembly:
      TextArea.Visible = StartLabel.Visible = StartEdit.Visible = true;
      DisLengthLabel.Visible = DisLengthEdit.Visible = true;
      options("Show ROM labels", "Interpret RST calls", "Opcodes");
      break;
    case dvSystemVariables: TextArea.Visible = true; break;
    case dvHeader: HeaderPanel.Visible = true; break;
  }
}

void TDataW::RefreshView() {
  FlashTimerOn = false;
  switch (SelectedView()) {
    case dvDump: RefreshDump(); break;
    case dvScreen: RefreshScreen(); break;
    case dvBasic: {
      // Points into VisibleData without copying, so it is valid only until that buffer is next
      // resized.
      const TMemoryImage memory{VisibleData.data(), VisibleLength, BaseAddress, Reversed()};
      TextLines = BasicViewLines(memory, ProgAddress, VarsAddress,
                                 {OptionBox[0].Checked, OptionBox[1].Checked, OptionBox[2].Checked, Radix()});
      // From here on the disassembly keeps its own start address instead of following the dump
      // cursor.
      CameFromDump = false;
      break;
    }
    case dvDisassembly:
      TextLines = DisassemblyListing(
          std::span(VisibleData.data(), size_t(VisibleLength)), BaseAddress, Reversed(), DisStart, DisLength,
          {OptionBox[0].Checked, OptionBox[1].Checked, OptionBox[2].Checked, Radix()});
      CameFromDump = false;
      break;
    case dvSystemVariables:
      TextLines = SystemVariablesLines();
      CameFromDump = false;
      break;
    case dvHeader: RefreshHeader(); break;
  }
}

// ---- Changes of the data and of the options -----------------------------------

void TDataW::DataChanged() {
  if (EditingUnlocked) OkButton.Enabled = true;
  // The order matters: a changed length may clear the hide flags, the rebuild depends on those,
  // and the labels and view show the rebuilt result.
  UpdateControls();
  RebuildShown();
  UpdateLabels();
  RefreshView();
}

// For options that leave RawData and the flipping alone: ShownData is still valid, so only the
// later steps are redone.
void TDataW::VisibleChanged() {
  RebuildVisible();
  UpdateLabels();
  RefreshView();
}

void TDataW::FlipBytesClick(bool checked) {
  // Updating marks changes made by the program itself, which must not be taken for a user's click.
  if (Updating) return;
  FlipBytesBox.Checked = checked;
  // Flipping changes ShownData, so this starts one step earlier than VisibleChanged.
  RebuildShown();
  UpdateLabels();
  RefreshView();
}

void TDataW::ReverseOrderClick(bool checked) {
  if (Updating) return;
  ReverseOrderBox.Checked = checked;
  // Reverse order and decryption exclude each other: ticking one locks the other's box. The
  // opposite direction is handled in UpdateLabels.
  Enable(DecryptBox, !DecryptScript.empty() && !checked);
  VisibleChanged();
}

void TDataW::HideFlagClick(bool checked) {
  if (Updating) return;
  HideFlag = HideFlagBox.Checked = checked;
  VisibleChanged();
}

void TDataW::HideChecksumClick(bool checked) {
  if (Updating) return;
  HideChecksum = HideChecksumBox.Checked = checked;
  VisibleChanged();
}

void TDataW::DecryptClick(bool checked) {
  if (Updating) return;
  DecryptBox.Checked = checked;
  // UpdateLabels locks the hide boxes while decrypting but never unlocks them, so this call
  // enables them again where the data allows it.
  if (!checked) UpdateControls();
  VisibleChanged();
}

void TDataW::BaseAddressEnter() {
  if (!BaseAddressEdit.Modified) return;
  // If parsing throws, the address is unchanged and the field stays marked as modified, so the
  // next Enter tries again.
  BaseAddress = Radix().ParseNumInRange(BaseAddressEdit.Text, 0, 65535);
  BaseAddressEdit.Modified = false;
  RebuildVisible();
  RefreshView();
}

void TDataW::BaseAddressSpin(int delta) {
  // The remainder of a negative number is negative in C++, hence the second step: 0 with delta -1
  // gives -1, then 65535.
  BaseAddress = ((BaseAddress + delta) % 65536 + 65536) % 65536;
  SetText(BaseAddressEdit, Radix().WordText(uint16_t(BaseAddress)));
  RebuildVisible();
  RefreshView();
}

void TDataW::ViewChange(int itemIndex) {
  if (Updating || itemIndex < 0 || size_t(itemIndex) >= ViewList.Items.size()) return;
  ViewList.ItemIndex = itemIndex;
  // The labels come before the drawing because they may change PROG, VARS, the disassembly start
  // or even the selected view, all of which RefreshView uses.
  SwitchView();
  UpdateLabels();
  RefreshView();
}

void TDataW::OptionClick(int index, bool checked) {
  if (Updating || index < 0 || index > 2) return;
  OptionBox[size_t(index)].Checked = checked;
  RefreshView();
}

// Shared by the four address and length fields. It only redraws: the visible bytes do not depend
// on these values, and skipping UpdateLabels keeps a typed PROG or VARS from being replaced at
// once by the one in the data.
void TDataW::NumberFieldEnter(TDataControl& field, int32_t& value) {
  if (!field.Modified) return;
  value = Radix().ParseNumInRange(field.Text, 0, 65535);
  field.Modified = false;
  RefreshView();
}

void TDataW::ProgEnter() { NumberFieldEnter(ProgEdit, ProgAddress); }
void TDataW::VarsEnter() { NumberFieldEnter(VarsEdit, VarsAddress); }
void TDataW::StartEnter() { NumberFieldEnter(StartEdit, DisStart); }
void TDataW::DisLengthEnter() { NumberFieldEnter(DisLengthEdit, DisLength); }
