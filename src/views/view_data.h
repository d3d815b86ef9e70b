// The data of one block as the Data Window shows it when the main window opens
// it: the decode settings that apply to the block (flag and checksum bytes
// hidden, bytes flipped, reverse order, decryption, base address) and the
// defaults that a preceding header gives (base address, PROG, VARS).
//
// Used by the command-line tool: it opens the window's own model (TDataW) the
// way the main window does, so the tool and the window share one set of rules.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tape/tapes.h"
#include "views/data_window.h"

// How the data is opened.
struct TViewDataOptions {
  // The main window's way in: -1 "View data", 0..5 "View as" Dump, Screen,
  // BASIC listing, Disassembly, System variables, Header.
  int View = -1;
  // Every stored data byte as it is: nothing hidden, flipped, reversed or
  // decrypted.
  bool Raw = false;
  // A base address given by the user (0..65535), set after the opener's
  // defaults as if typed into the window's base address field.
  std::optional<int32_t> BaseAddress;
};

// The visible data of a block and the addresses that go with it.
struct TViewData {
  std::vector<uint8_t> Bytes;   // the visible bytes (VisibleData, VisibleLength of them)
  int32_t LastBits = 8;         // used bits of the last visible byte
  int32_t BaseAddress = 16384;  // address of the first loaded byte
  bool ReverseOrder = false;    // loaded downwards: Bytes[0] lies at BaseAddress - size + 1
  bool Decrypted = false;       // Bytes are the output of the block's decryption script
  bool DecryptFailed = false;   // the script did not finish: Bytes are the data undecrypted
  // The BASIC program and variables addresses, when a preceding header, the
  // data's own system variables or the BASIC view's default give them.
  std::optional<int32_t> ProgAddress;
  std::optional<int32_t> VarsAddress;
  // The view the window opens with (0..5, as TViewDataOptions::View).
  int View = 0;

  // Address of Bytes[0], 0..65535.
  int32_t FirstAddress() const;
  // Index in Bytes of the 16-bit address, or -1 when no visible byte lies there.
  int64_t AddressIndex(int32_t address) const;
};

// Opens the Data Window model on data block `block` (ID 0x10, 0x11, 0x14 or
// 0x19) as the main window does, then applies the options. Throws
// EConvertError (numbers in the window's radix) when the block is not a data block or a generalized data
// block holds no data.
void OpenDataOf(TDataW& window, const TTape& tape, int block, const TViewDataOptions& options = {});

// The visible data and addresses of the window OpenDataOf opens in radix,
// its scripts run on machine.
TViewData ViewDataOf(TScriptMachine& machine, const TTape& tape, int block, TRadix radix,
                     const TViewDataOptions& options = {});
