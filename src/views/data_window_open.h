// Opening the Data Window on a tape's data, and what comes back from it: the
// decode settings of a block, the first view and the default addresses, the
// checks before the edited data is written back, and the "View selected"
// dialog that joins the data of several blocks.
//
// The main window keeps its own parts: the commit-first rule, the window's
// EditingUnlocked (off while the joined data is shown), the modal loop and SetBlockData with the refresh
// after it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tape/block_look.h"
#include "tape/tapes.h"
#include "views/data_window.h"

// The standard header just before a block: an ID 0x10 or 0x11 block of 19
// whole data bytes whose flag byte is 0. Type -1 when there is none.
struct TPreviousHeader {
  int Type = -1;  // 0 Program, 1 Number array, 2 Character array, 3 Bytes
  int32_t Parameter1 = 0;
  int32_t Parameter2 = 0;
};
TPreviousHeader PreviousHeader(const TTape& tape, int block);

// The block's start settings into the window: base address, "Reverse order"
// and "Flip bytes", group checksum, flag count, checksum and decryption;
// ExpectedChecksum 0, StepCount 1, the status panel after the window's ShowHex.
void PrepareDataWindow(TDataW& window, const TTape& tape, int block);

// The stored data of data block `block` and the used bits of its last byte
// (8 when it is whole).
struct TBlockBytes {
  std::vector<uint8_t> Bytes;
  int LastBits = 8;
};
TBlockBytes BlockBytes(const TTape& tape, int block);

// Opens the window on data block `block` for view -1 ("View data") or 0..5
// ("View as"): prepares it, loads the data, chooses the view and the default
// addresses, sets the disassembly range, switches the view and updates the
// labels (the caller runs RefreshView and shows the window). False, with the
// window untouched, for a Generalized data block without data.
bool OpenBlockData(TDataW& window, const TTape& tape, int block, int view);

// The check after "OK": nullopt when block `block` can hold the window's
// data, else the message to show under "Data modification error".
std::optional<std::string> WriteBackError(const TTape& tape, int block, const TDataW& window);

// The "View selected" dialog: two fields and the rule OK applies to them.
class TViewSelDlg {
 public:
  TViewSelDlg();
  TDataControl SkipFirstEdit, SkipLastEdit;  // 5 characters, initially "0"
  int32_t SkipFirst = 0, SkipLast = 0;       // the accepted values
  TRadix Radix;                              // the fields' radix: the main window's

  // OK (or Enter): nullopt when both fields hold 0..65535 in Radix (taken into
  // SkipFirst and SkipLast), else the message under "Convert error" and the
  // dialog stays open.
  std::optional<TDataMessage> OKClick();
};

// The data of the selected data blocks joined bit-exactly, skipFirst bytes
// taken off the start and skipLast off the end of each block.
struct TJoinedData {
  std::vector<uint8_t> Bytes;
  int LastBits = 8;    // used bits of the last byte
  int FirstBlock = 0;  // the first block taken; 0 when no block was found
};
// The selected data blocks of the tape from block 1, as its window's looks
// mark them: selected blocks of ID 0x10, 0x11, 0x14, 0x19, and every such
// block inside a selected collapsed group.
std::vector<int> SelectedDataBlocks(const TTape& tape, const TBlockLooks& looks);
TJoinedData JoinSelected(const TTape& tape, const TBlockLooks& looks, int32_t skipFirst, int32_t skipLast);

// Opens the window on the joined data (prepared from its first block, with
// GroupChecksum on), Screen for 6912..6915 bytes, else Dump; false when no
// block was found. The caller keeps the window's EditingUnlocked off while
// it is shown.
bool OpenSelectedData(TDataW& window, const TTape& tape, const TJoinedData& joined);
