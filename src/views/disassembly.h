// The Z80 disassembler of the Data Window's "Disassembly" view.
//
// Knows every documented Z80 instruction and the common undocumented ones
// (SLL, the halves of IX and IY, DDCB/FDCB forms that also load a register),
// can name addresses after the 48K ROM's routines and system variables, and
// can follow the ROM's in-line data: the error code after RST 8 and the
// calculator program after RST 28.
//
// Example, decimal radix, no options: the bytes 3E 05 at 32768 give the line
//   "32768  LD A,005"
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tape/auxproc.h"

// The three option boxes of the view.
struct TDisOptions {
  bool ShowRomLabels = false;  // "Show ROM labels"
  bool InterpretRst = false;   // "Interpret RST calls"
  bool Opcodes = false;        // "Opcodes"
  TRadix Radix{};              // the display radix of numbers and addresses
};

// Appends the listing of bytes, the first at startAddress, to lines: one line
// per instruction (address, with Opcodes its bytes, then the mnemonic), numbers
// in the display radix options.Radix, addresses modulo 65536. Reads no byte outside
// bytes; an instruction cut by the end takes its missing bytes as 0.
void Disassemble(std::span<const uint8_t> bytes, std::vector<std::string>& lines, uint16_t startAddress,
                 const TDisOptions& options);
