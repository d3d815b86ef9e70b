// The Z80 instruction tables of the disassembler: mnemonic patterns and the
// kinds of their operands. In a pattern "%" stands for the operand, "$" for the
// register pair HL/IX/IY, "H$"/"L$" for H/L or a half of IX/IY, and "($)" for
// the memory operand (HL)/(IX+d)/(IY+d).
#pragma once

#include <cstdint>
#include <string>

#include "tape/auxproc.h"

namespace z80 {

enum class TOperand { None, Byte, Word, Address, Jump, Relative };

// The pattern of an unprefixed opcode of 0x00-0x3F or 0xC0-0xFF; nullptr for
// the prefixes CB, DD, ED, FD, the RST opcodes and 0x40-0xBF.
const char* MainPattern(uint8_t opcode);
// What "%" of the opcode's pattern stands for.
TOperand MainOperand(uint8_t opcode);

// "B", "C", "D", "E", "H", "L", "(HL)", "A" by the low three bits.
extern const char* const Registers[8];
// "LD B," ... "CP " for the 16 groups of eight in 0x40-0xBF.
extern const char* const GroupPrefixes[16];
// "RLC " ... "SET 7," for the 32 groups of eight CB opcodes.
extern const char* const CbNames[32];

// The pattern of ED opcode e, or nullptr when it is not an instruction.
const char* EdPattern(uint8_t e);

// The name of a calculator literal other than a series (0x80-0x9F): a named
// code, "st-mem-" or "get-mem-" with its number in radix, or "unknown".
std::string CalculatorName(uint8_t code, TRadix radix);

// The text of the error report that the byte after RST 8 stands for.
const char* ErrorReport(uint8_t code);

}  // namespace z80
