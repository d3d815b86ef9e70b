// The Z80 instruction tables and the ROM's in-line literal names.
#include "views/z80_tables.h"

#include <array>

#include "tape/auxproc.h"

namespace z80 {
namespace {

// 0x00-0x3F, then 0xC0-0xFF.
const std::array<const char*, 128> Patterns = {
    "NOP",       "LD BC,%",  "LD (BC),A", "INC BC",    "INC B",     "DEC B",   "LD B,%",   "RLCA",
    "EX AF,AF'", "ADD $,BC", "LD A,(BC)", "DEC BC",    "INC C",     "DEC C",   "LD C,%",   "RRCA",
    "DJNZ %",    "LD DE,%",  "LD (DE),A", "INC DE",    "INC D",     "DEC D",   "LD D,%",   "RLA",
    "JR %",      "ADD $,DE", "LD A,(DE)", "DEC DE",    "INC E",     "DEC E",   "LD E,%",   "RRA",
    "JR NZ,%",   "LD $,%",   "LD (%),$",  "INC $",     "INC H$",    "DEC H$",  "LD H$,%",  "DAA",
    "JR Z,%",    "ADD $,$",  "LD $,(%)",  "DEC $",     "INC L$",    "DEC L$",  "LD L$,%",  "CPL",
    "JR NC,%",   "LD SP,%",  "LD (%),A",  "INC SP",    "INC ($)",   "DEC ($)", "LD ($),%", "SCF",
    "JR C,%",    "ADD $,SP", "LD A,(%)",  "DEC SP",    "INC A",     "DEC A",   "LD A,%",   "CCF",
    "RET NZ",    "POP BC",   "JP NZ,%",   "JP %",      "CALL NZ,%", "PUSH BC", "ADD A,%",  nullptr,
    "RET Z",     "RET",      "JP Z,%",    nullptr,     "CALL Z,%",  "CALL %",  "ADC A,%",  nullptr,
    "RET NC",    "POP DE",   "JP NC,%",   "OUT (%),A", "CALL NC,%", "PUSH DE", "SUB %",    nullptr,
    "RET C",     "EXX",      "JP C,%",    "IN A,(%)",  "CALL C,%",  nullptr,   "SBC A,%",  nullptr,
    "RET PO",    "POP $",    "JP PO,%",   "EX (SP),$", "CALL PO,%", "PUSH $",  "AND %",    nullptr,
    "RET PE",    "JP ($)",   "JP PE,%",   "EX DE,HL",  "CALL PE,%", nullptr,   "XOR %",    nullptr,
    "RET P",     "POP AF",   "JP P,%",    "DI",        "CALL P,%",  "PUSH AF", "OR %",     nullptr,
    "RET M",     "LD SP,$",  "JP M,%",    "EI",        "CALL M,%",  nullptr,   "CP %",     nullptr,
};

// ED 0x40-0x7F and 0xA0-0xBF; the rest of ED is not an instruction.
const std::array<const char*, 64> EdLow = {
    "IN B,(C)", "OUT (C),B", "SBC HL,BC", "LD (%),BC", "NEG", "RETN", "IM 0", "LD I,A",
    "IN C,(C)", "OUT (C),C", "ADC HL,BC", "LD BC,(%)", "NEG", "RETI", "IM 0", "LD R,A",
    "IN D,(C)", "OUT (C),D", "SBC HL,DE", "LD (%),DE", "NEG", "RETN", "IM 1", "LD A,I",
    "IN E,(C)", "OUT (C),E", "ADC HL,DE", "LD DE,(%)", "NEG", "RETN", "IM 2", "LD A,R",
    "IN H,(C)", "OUT (C),H", "SBC HL,HL", "LD (%),HL", "NEG", "RETN", "IM 0", "RRD",
    "IN L,(C)", "OUT (C),L", "ADC HL,HL", "LD HL,(%)", "NEG", "RETN", "IM 0", "RLD",
    "IN (C)",   "OUT (C),0", "SBC HL,SP", "LD (%),SP", "NEG", "RETN", "IM 1", nullptr,
    "IN A,(C)", "OUT (C),A", "ADC HL,SP", "LD SP,(%)", "NEG", "RETN", "IM 2", nullptr,
};
// Indexed by e - 0xA0, so 0xB2 takes entry 18, INIR. In each run of eight only the first four
// opcodes are instructions. The source rows hold eleven names and so do not line up with the
// opcodes: count entries when changing one.
const std::array<const char*, 32> EdBlock = {
    "LDI",   "CPI",   "INI",   "OUTI",  nullptr, nullptr, nullptr, nullptr, "LDD",   "CPD",   "IND",
    "OUTD",  nullptr, nullptr, nullptr, nullptr, "LDIR",  "CPIR",  "INIR",  "OTIR",  nullptr, nullptr,
    nullptr, nullptr, "LDDR",  "CPDR",  "INDR",  "OTDR",  nullptr, nullptr, nullptr, nullptr,
};

// Calculator literals 0x00-0x3D and 0xA0-0xA4.
const std::array<const char*, 0x3E> CalculatorNames = {
    "jump-true", "exchange",  "delete",     "subtract",  "multiply", "division",  "to-power", "or",
    "no-&-no",   "no-l-eql",  "no-gr-eql",  "nos-neql",  "no-grtr",  "no-less",   "nos-eql",  "addition",
    "str-&-no",  "str-l-eql", "str-gr-eql", "strs-neql", "str-grtr", "str-less",  "strs-eql", "strs-add",
    "val$",      "usr-$",     "read-in",    "negate",    "code",     "val",       "len",      "sin",
    "cos",       "tan",       "asn",        "acs",       "atn",      "ln",        "exp",      "int",
    "sqr",       "sgn",       "abs",        "peek",      "in",       "usr-no",    "str$",     "chrs",
    "not",       "duplicate", "n-mod-m",    "jump",      "stk-data", "dec-jr-nz", "less-0",   "greater-0",
    "end-calc",  "get-argt",  "truncate",   "fp-calc-2", "e-to-fp",  "re-stack",
};
// Entry n belongs to code 0xA0 + n, so 0xA3 is stk-pi/2. CalculatorName takes its upper bound from
// the size of this array.
const std::array<const char*, 5> CalculatorConstants = {"stk-zero", "stk-one", "stk-half", "stk-pi/2",
                                                        "stk-ten"};

// Byte n after RST 8 shows entry n + 1; entry 0 is never shown.
const std::array<const char*, 28> ErrorReports = {
    "0 OK",
    "1 NEXT without FOR",
    "2 Variable not found",
    "3 Subscript wrong",
    "4 Out of memory",
    "5 Out of screen",
    "6 Number too big",
    "7 RETURN without GOSUB",
    "8 End of file",
    "9 STOP statement",
    "A Invalid argument",
    "B Integer out of range",
    "C Nonsense in BASIC",
    "D BREAK - CONT repeats",
    "E Out of DATA",
    "F Invalid file name",
    "G No room for line",
    "H STOP in INPUT",
    "I FOR without NEXT",
    "J Invalid I/O device",
    "K Invalid colour",
    "L BREAK into program",
    "M RAMTOP no good",
    "N Statement lost",
    "O Invalid stream",
    "P FN without DEF",
    "Q Parameter error",
    "R Tape loading error",
};

}  // namespace

// The order is the Z80's own register encoding. Index 6 is the memory operand, not a register,
// which is why it sits between L and A.
const char* const Registers[8] = {"B", "C", "D", "E", "H", "L", "(HL)", "A"};

// Indexed by (opcode - 0x40) / 8, with Registers[opcode % 8] appended: 0x90 gives entry 10 and
// register 0, "SUB B". Each text ends in its comma or space so that the operand can follow
// directly. Opcode 0x76 is the exception to the scheme, since the Z80 runs it as HALT and not as
// the LD (HL),(HL) that the two tables spell.
const char* const GroupPrefixes[16] = {"LD B,",    "LD C,", "LD D,",  "LD E,",  "LD H,", "LD L,",
                                       "LD (HL),", "LD A,", "ADD A,", "ADC A,", "SUB ",  "SBC A,",
                                       "AND ",     "XOR ",  "OR ",    "CP "};

// Indexed by the CB opcode / 8, with the register from the low three bits: 0x46 gives entry 8 and
// register 6, "BIT 0,(HL)". The first eight entries are the rotates and shifts, and after them the
// bit number is part of the text.
const char* const CbNames[32] = {
    "RLC ",   "RRC ",   "RL ",    "RR ",    "SLA ",   "SRA ",   "SLL ",   "SRL ",
    "BIT 0,", "BIT 1,", "BIT 2,", "BIT 3,", "BIT 4,", "BIT 5,", "BIT 6,", "BIT 7,",
    "RES 0,", "RES 1,", "RES 2,", "RES 3,", "RES 4,", "RES 5,", "RES 6,", "RES 7,",
    "SET 0,", "SET 1,", "SET 2,", "SET 3,", "SET 4,", "SET 5,", "SET 6,", "SET 7,",
};

// Patterns leaves out the middle half of the opcodes, so the upper quarter is moved down to follow
// the lower one.
const char* MainPattern(uint8_t opcode) {
  if (opcode < 0x40) return Patterns[opcode];
  // 0xC0 lands on entry 64, right after 0x3F, and 0xFF on 127, the last. The nullptr entries here
  // are the prefixes and the RST opcodes.
  if (opcode >= 0xC0) return Patterns[opcode - 0x80];
  // 0x40-0xBF are regular enough to be put together from GroupPrefixes and Registers.
  return nullptr;
}

// The cases must agree with Patterns: an opcode belongs here exactly when its pattern holds "%". A
// pattern changed there needs its case changed too.
TOperand MainOperand(uint8_t opcode) {
  switch (opcode) {
    // One byte after the opcode: an immediate value, or the port number for 0xD3 and 0xDB.
    case 0x06:
    case 0x0E:
    case 0x16:
    case 0x1E:
    case 0x26:
    case 0x2E:
    case 0x36:
    case 0x3E:
    case 0xC6:
    case 0xCE:
    case 0xD3:
    case 0xD6:
    case 0xDB:
    case 0xDE:
    case 0xE6:
    case 0xEE:
    case 0xF6:
    case 0xFE: return TOperand::Byte;
    // Two bytes that are loaded as a value into a register pair, as in LD BC,%.
    case 0x01:
    case 0x11:
    case 0x21:
    case 0x31: return TOperand::Word;
    // Also two bytes, but here they name the memory that is read or written, as the brackets in LD
    // A,(%) show.
    case 0x22:
    case 0x2A:
    case 0x32:
    case 0x3A: return TOperand::Address;
    // The two-byte target of an absolute JP or CALL, with or without a condition.
    case 0xC2:
    case 0xC3:
    case 0xC4:
    case 0xCA:
    case 0xCC:
    case 0xCD:
    case 0xD2:
    case 0xD4:
    case 0xDA:
    case 0xDC:
    case 0xE2:
    case 0xE4:
    case 0xEA:
    case 0xEC:
    case 0xF2:
    case 0xF4:
    case 0xFA:
    case 0xFC: return TOperand::Jump;
    // DJNZ and the JR family: a single signed byte, which the Z80 counts from the address after
    // the instruction.
    case 0x10:
    case 0x18:
    case 0x20:
    case 0x28:
    case 0x30:
    case 0x38: return TOperand::Relative;
    // Reached by opcodes without an operand, and also by the prefixes, RST and 0x40-0xBF.
    default: return TOperand::None;
  }
}

// nullptr comes from both the gaps between the ranges and the empty slots inside them, such as
// 0x77 or 0xA4. Where an ED pattern has "%", it is a 16-bit memory address, as in LD (%),BC for
// 0x43. MainOperand knows nothing of these, since it reads the same number as an unprefixed
// opcode.
const char* EdPattern(uint8_t e) {
  if (e >= 0x40 && e < 0x80) return EdLow[e - 0x40];
  if (e >= 0xA0 && e < 0xC0) return EdBlock[e - 0xA0];
  return nullptr;
}

// The ranges are tested in rising order. Series codes 0x80-0x9F match none of them and would come
// out as "unknown", so a caller has to pick them out first.
std::string CalculatorName(uint8_t code, TRadix radix) {
  if (code < CalculatorNames.size()) return CalculatorNames[code];
  if (code >= 0xA0 && code < 0xA0 + CalculatorConstants.size()) return CalculatorConstants[code - 0xA0];
  // The low five bits are the number of the calculator memory: 0xC5 is st-mem-5 and 0xE5 is
  // get-mem-5.
  if (code >= 0xC0 && code < 0xE0) return "st-mem-" + radix.NumText(code % 32);
  if (code >= 0xE0) return "get-mem-" + radix.NumText(code % 32);
  return "unknown";
}

// The limit 26 keeps code + 1 within the 28 entries: 26 reaches the last one, R, and 0x0B gives
// entry 12, "C Nonsense in BASIC".
const char* ErrorReport(uint8_t code) { return code <= 26 ? ErrorReports[code + 1] : "unknown"; }

}  // namespace z80
