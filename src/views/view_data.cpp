// What the Data Window shows of a block right after the main window opened
// it, for the command-line tool: the window's model opened on the block, then
// the tool's options applied as the user would set them.
#include "views/view_data.h"

#include "script/decode_info.h"
#include "tape/auxproc.h"
#include "tape/errors.h"
#include "views/data_window_open.h"

int32_t TViewData::FirstAddress() const {
  if (!ReverseOrder) return BaseAddress;
  return int32_t(((BaseAddress - int64_t(Bytes.size()) + 1) % 65536 + 65536) % 65536);
}

int64_t TViewData::AddressIndex(int32_t address) const {
  const int64_t length = int64_t(Bytes.size());
  int64_t index = 0;
  if (ReverseOrder) {
    index = int64_t(address) - BaseAddress + length - 1;
    if (address > BaseAddress) index -= 65536;
  } else {
    index = int64_t(address) - BaseAddress;
    if (address < BaseAddress) index += 65536;
  }
  return index >= 0 && index < length ? index : -1;
}

void OpenDataOf(TDataW& window, const TTape& tape, int block, const TViewDataOptions& options) {
  if (block < 1 || block > tape.LastBlock || !IsDecodableBlock(tape.BlockId(block)))
    throw EConvertError("Block " + window.Radix().NumText(block) + " is not a data block");
  // No address until a header, the data's system variables or a view gives one.
  window.ProgAddress = window.VarsAddress = -1;
  if (!OpenBlockData(window, tape, block, options.View))
    throw EConvertError("Block " + window.Radix().NumText(block) + " holds no data");
  if (options.Raw) {
    // Every stored byte as it is: the boxes switched off as a user would.
    window.Updating = true;
    window.FlipBytesBox.Checked = window.ReverseOrderBox.Checked = window.DecryptBox.Checked = false;
    window.Updating = false;
    window.HideFlag = window.HideChecksum = false;
    if (window.SelectedView() == dvScreen) window.BaseAddress = 16384;
    window.RebuildShown();
    window.UpdateLabels();
  }
  if (options.BaseAddress) {
    window.BaseAddress = *options.BaseAddress & 0xFFFF;
    window.RebuildVisible();
  }
}

TViewData ViewDataOf(TScriptMachine& machine, const TTape& tape, int block, TRadix radix,
                     const TViewDataOptions& options) {
  TDataW window;
  window.Machine = &machine;
  window.ShowHex = radix.Hex;
  OpenDataOf(window, tape, block, options);
  TViewData view;
  view.Bytes.assign(window.VisibleData.begin(), window.VisibleData.begin() + window.VisibleLength);
  view.LastBits = window.VisibleLastBits;
  view.BaseAddress = window.BaseAddress;
  view.ReverseOrder = window.Reversed();
  view.Decrypted = window.Decrypting() && !window.DecryptFailed;
  view.DecryptFailed = window.DecryptFailed;
  if (window.ProgAddress >= 0) view.ProgAddress = window.ProgAddress;
  if (window.VarsAddress >= 0) view.VarsAddress = window.VarsAddress;
  view.View = window.SelectedView();
  return view;
}
