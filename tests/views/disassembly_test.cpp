// The Z80 disassembler: instruction forms, prefixes, the ROM's in-line data
// after RST 8 and RST 28, labels, the opcode column, and data that ends inside
// an instruction.
#include "views/disassembly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expect_throw_msg.h"

namespace {

// Runs one disassembly into a fresh list, so the tests can compare whole listings.
std::vector<std::string> Dis(const std::vector<uint8_t>& bytes, uint16_t start = 0, TDisOptions options = {},
                             bool hex = false) {
  // The hex argument replaces whatever radix the options carry, so the option constants below
  // needn't set one.
  options.Radix = TRadix{hex};
  std::vector<std::string> lines;
  Disassemble(bytes, lines, start, options);
  return lines;
}

using Lines = std::vector<std::string>;

const TDisOptions Labels{.ShowRomLabels = true};
// Includes the labels, so RST lines carry the ROM names. Tests that want the in-line data without
// names pass InterpretRst alone.
const TDisOptions Rst{.ShowRomLabels = true, .InterpretRst = true};
const TDisOptions Opcodes{.Opcodes = true};

// Options and Start come last and have defaults, so a case can stop after its expected lines.
struct TCase {
  const char* Name;
  std::vector<uint8_t> Bytes;
  Lines Expected;
  TDisOptions Options = {};
  uint16_t Start = 0;
};

TEST(Disassemble, InstructionFormsInDecimal) {
  // Relative targets count from the end of the two-byte instruction: 18 FE at 32768 gives 32768 +
  // 2 - 2, and 18 00 at 65535 gives 65537, which wraps to 1. Labels go with jump, call and RST
  // targets and with addresses in parentheses, but not with a plain word operand, which may be
  // just a number. An invalid ED pair is used up whole, as two NOPs, so the DD in ED DD 21 doesn't
  // act as a prefix.
  const TCase cases[] = {
      {"byte operand", {0x3E, 0x05}, {"32768  LD A,005"}, {}, 0x8000},
      {"call with label", {0xCD, 0x6B, 0x0D}, {"00000  CALL 03435,CLS"}, Labels},
      {"call without label option", {0xCD, 0x6B, 0x0D}, {"00000  CALL 03435"}},
      {"jump to itself", {0x18, 0xFE}, {"32768  JR 32768"}, {}, 0x8000},
      {"relative with label", {0x20, 0x00}, {"03433  JR NZ,03435,CLS"}, Labels, 0x0D69},
      {"relative wraps round 65536", {0x18, 0x00}, {"65535  JR 00001"}, {}, 0xFFFF},
      {"address with label", {0x3A, 0x08, 0x5C}, {"00000  LD A,(23560)  {LAST-K}"}, Labels},
      {"store address with label", {0x22, 0xB4, 0x5C}, {"00000  LD (23732),HL  {P-RAMT}"}, Labels},
      {"address without a label", {0x32, 0x00, 0x80}, {"00000  LD (32768),A"}, Labels},
      {"double name gives the second", {0xC3, 0x67, 0x1E}, {"00000  JP 07783,GO-TO-2"}, Labels},
      {"word operand has no label", {0x21, 0x6B, 0x0D}, {"00000  LD HL,03435"}, Labels},
      {"register group",
       {0x78, 0x86, 0xBE, 0x76},
       {"00000  LD A,B", "00001  ADD A,(HL)", "00002  CP (HL)", "00003  HALT"}},
      {"CB forms",
       {0xCB, 0x30, 0xCB, 0x7E, 0xCB, 0xC7},
       {"00000  SLL B", "00002  BIT 7,(HL)", "00004  SET 0,A"}},
      {"ED word with label", {0xED, 0x4B, 0x08, 0x5C}, {"00000  LD BC,(23560)  {LAST-K}"}, Labels},
      {"ED forms",
       {0xED, 0xB0, 0xED, 0x70, 0xED, 0x71, 0xED, 0x4D},
       {"00000  LDIR", "00002  IN (C)", "00004  OUT (C),0", "00006  RETI"}},
      {"ED invalid gives two NOPs", {0xED, 0x00}, {"00000  NOP", "00001  NOP"}},
      {"ED invalid second byte not decoded again",
       {0xED, 0xDD, 0x21, 0x00, 0x40},
       {"00000  NOP", "00001  NOP", "00002  LD HL,16384"}},
      {"RST without interpretation", {0xCF, 0x1A}, {"00000  RST 008", "00001  LD A,(DE)"}},
      {"RST with label", {0xFF}, {"00000  RST 056,MASK-INT"}, Labels},
  };
  for (const TCase& c : cases) {
    // All cases share one EXPECT, so the trace is what names the failing case.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Dis(c.Bytes, c.Start, c.Options), c.Expected);
  }
}

TEST(Disassemble, IndexRegistersAndPrefixes) {
  // Displacements are signed: FB is -5 and 80 is -128. After DD CB the displacement comes before
  // the opcode. H and L become index halves only when the instruction has no (IX+d) operand, so DD
  // 74 05 still stores H. A prefix with no effect becomes a NOP of one byte, and the next byte is
  // decoded afresh. A prefix with nothing after it gives no line, so DD DD FD lists two NOPs and
  // not three.
  const TCase cases[] = {
      {"LD IX,nn", {0xDD, 0x21, 0x00, 0x40}, {"00000  LD IX,16384"}},
      {"LD (IX+d),n", {0xDD, 0x36, 0x05, 0xFF}, {"00000  LD (IX+005),255"}},
      {"BIT with negative displacement", {0xFD, 0xCB, 0xFB, 0x46}, {"00000  BIT 0,(IY-005)"}},
      {"DDCB also loading a register", {0xDD, 0xCB, 0x05, 0x00}, {"00000  RLC (IX+005),B"}},
      {"DDCB on memory only", {0xDD, 0xCB, 0x80, 0xFE}, {"00000  SET 7,(IX-128)"}},
      {"halves",
       {0xDD, 0x65, 0xDD, 0x44, 0xFD, 0x26, 0x05, 0xFD, 0x85},
       {"00000  LD HX,LX", "00002  LD B,HX", "00004  LD HY,005", "00007  ADD A,LY"}},
      {"H and L beside a displacement stay H and L",
       {0xDD, 0x74, 0x05, 0xDD, 0x66, 0xFE},
       {"00000  LD (IX+005),H", "00003  LD H,(IX-002)"}},
      {"pair in every place",
       {0xDD, 0x29, 0xFD, 0xE3, 0xDD, 0xF9},
       {"00000  ADD IX,IX", "00002  EX (SP),IY", "00004  LD SP,IX"}},
      {"JP (IX) has no displacement", {0xDD, 0xE9, 0x00}, {"00000  JP (IX)", "00002  NOP"}},
      {"memory operand then byte", {0xFD, 0x34, 0x7F}, {"00000  INC (IY+127)"}},
      {"unused prefix", {0xDD, 0xEB}, {"00000  NOP", "00001  EX DE,HL"}},
      {"prefix before prefix", {0xDD, 0xFD, 0x21, 0x01, 0x00}, {"00000  NOP", "00001  LD IY,00001"}},
      {"prefix before HALT", {0xFD, 0x76}, {"00000  NOP", "00001  HALT"}},
      {"prefix before RST", {0xDD, 0xC7}, {"00000  NOP", "00001  RST 000"}},
      {"prefix as the last byte", {0x00, 0xDD}, {"00000  NOP"}},
      {"prefixes as the last bytes", {0xDD, 0xDD, 0xFD}, {"00000  NOP", "00001  NOP"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Dis(c.Bytes, c.Start, c.Options), c.Expected);
  }
}

// The column has room for six bytes and a blank: 13 characters in hexadecimal and 19 in decimal.
// The calculator number fills it. The low six bits of C0 are zero, so the next byte, 31, holds the
// exponent, and the top two bits, 3, mean 3 + 1 = 4 mantissa bytes: C0 31 C9 0F DA A2.
TEST(Disassemble, OpcodeColumn) {
  EXPECT_EQ(Dis({0x3E, 0x05}, 0x8000, Opcodes, true), Lines{"8000 3E05         LD A,05"});
  EXPECT_EQ(Dis({0x3E, 0x05}, 0x8000, Opcodes), Lines{"32768 062005             LD A,005"});
  // The unused prefix has a line of its own; the instruction starts at ED.
  EXPECT_EQ(Dis({0xDD, 0xED, 0x4B, 0x00, 0x40}, 0x8000, Opcodes, true),
            (Lines{"8000 DD           NOP", "8001 ED4B0040     LD BC,(4000)"}));
  // A six-byte calculator number leaves one blank.
  EXPECT_EQ(
      Dis({0xEF, 0x34, 0xC0, 0x31, 0xC9, 0x0F, 0xDA, 0xA2}, 0, {.InterpretRst = true, .Opcodes = true}, true),
      (Lines{"0000 EF           RST 28", "0001 34           DEFB 34,stk-data",
             "0002 C031C90FDAA2 DEFB C0,31,C9,0F,DA,A2        ;-1.921FB544"}));
}

TEST(Disassemble, HexadecimalRadix) {
  EXPECT_EQ(Dis({0x3E, 0x05}, 0x8000, {}, true), Lines{"8000  LD A,05"});
  // The radix also applies to RST targets and displacements: RST 56 shows as 38, and FB as -05.
  EXPECT_EQ(Dis({0xFF, 0xDD, 0x46, 0xFB}, 0, Labels, true),
            (Lines{"0000  RST 38,MASK-INT", "0001  LD B,(IX-05)"}));
}

TEST(Disassemble, ErrorCodeAfterRst8) {
  // The byte after RST 8 is data. Without interpretation 1A would be listed as LD A,(DE); here it
  // is error code 26, report R, and normal decoding resumes at the next byte.
  EXPECT_EQ(Dis({0xCF, 0x1A, 0x00}, 0, Rst),
            (Lines{"00000  RST 008,ERROR-1", "00001  DEFB 026        ;R Tape loading error", "00002  NOP"}));
  // Codes count from 0 while reports start at 1, so code 0 is report 1. Code 27 is past the last
  // known report and is still listed as one data byte.
  EXPECT_EQ(Dis({0xCF, 0x00, 0xCF, 0x1B}, 0, {.InterpretRst = true}),
            (Lines{"00000  RST 008", "00001  DEFB 000        ;1 NEXT without FOR", "00002  RST 008",
                   "00003  DEFB 027        ;unknown"}));
}

// In a calculator number the top two bits of the first byte plus one give the count of mantissa
// bytes, and the low six bits plus 50 hex give the exponent. For 34 20 that is one mantissa byte
// and exponent 84: 0.625 * 16 = 10. If the low six bits are zero, the next byte is used instead:
// 00 B0 00 gives B0 + 50, which wraps to 0, the number 0.
TEST(Disassemble, CalculatorAfterRst28) {
  // The first 34 is the literal stk-data and the second already belongs to its number. After
  // end-calc, 38, the bytes are Z80 code again.
  EXPECT_EQ(Dis({0xEF, 0x34, 0x34, 0x20, 0x38, 0x3E, 0x01}, 0, Rst),
            (Lines{"00000  RST 040,FP-CALC", "00001  DEFB 052,stk-data", "00002  DEFB 052,032        ;10",
                   "00004  DEFB 056,end-calc", "00005  LD A,001"}));
  // Jumps take a relative offset (jump-true too: the ROM skips or follows it).
  EXPECT_EQ(Dis({0xEF, 0x33, 0xFE, 0x00, 0x02, 0x35, 0x00, 0x38}, 0x8000, {.InterpretRst = true}),
            (Lines{"32768  RST 040", "32769  DEFB 051,254,jump 32769", "32771  DEFB 000,002,jump-true 32775",
                   "32773  DEFB 053,000,dec-jr-nz 32775", "32775  DEFB 056,end-calc"}));
  // The low bits of a grouped literal are its parameter: C5 is st-mem with 5, and E1 is get-mem
  // with 1. Unknown literals take one byte and don't end calculator mode, so each of the last four
  // bytes has its own line.
  EXPECT_EQ(Dis({0xEF, 0x01, 0xA3, 0xC5, 0xE1, 0x3E, 0xA5, 0x7F, 0xBF}, 0, {.InterpretRst = true}),
            (Lines{"00000  RST 040", "00001  DEFB 001,exchange", "00002  DEFB 163,stk-pi/2",
                   "00003  DEFB 197,st-mem-5", "00004  DEFB 225,get-mem-1", "00005  DEFB 062,unknown",
                   "00006  DEFB 165,unknown", "00007  DEFB 127,unknown", "00008  DEFB 191,unknown"}));
  // A series and its numbers; an exponent byte of its own when the first byte's
  // low six bits are zero.
  EXPECT_EQ(
      Dis({0xEF, 0x82, 0x00, 0xB0, 0x00, 0xF1, 0x49, 0x0F, 0xDA, 0xA2, 0x38}, 0, {.InterpretRst = true}),
      (Lines{"00000  RST 040", "00001  DEFB 130,series-002", "00002  DEFB 000,176,000        ;0",
             "00005  DEFB 241,073,015,218,162        ;1.570796327", "00010  DEFB 056,end-calc"}));
}

TEST(Disassemble, DataEndingInsideAnInstruction) {
  // Operand bytes beyond the end read as zero: 21 34 becomes LD HL,0034 hex, which is 52. A number
  // does the same: F1 asks for four mantissa bytes and only 49 is there, so the other three are
  // shown as 000. In-line data that hasn't begun gives no line at all, as after a lone CF or a
  // final stk-data.
  const TCase cases[] = {
      {"word operand", {0x21, 0x34}, {"00000  LD HL,00052"}},
      {"indexed with operand", {0xDD, 0x36}, {"00000  LD (IX+000),000"}},
      {"lone ED gives one NOP", {0xED}, {"00000  NOP"}},
      {"error code never comes", {0xCF}, {"00000  RST 008"}, {.InterpretRst = true}},
      {"number cut short",
       {0xEF, 0x34, 0xF1, 0x49},
       {"00000  RST 040", "00001  DEFB 052,stk-data", "00002  DEFB 241,073,000,000,000        ;1.5703125"},
       {.InterpretRst = true}},
      {"stk-data as the last byte",
       {0xEF, 0x34},
       {"00000  RST 040", "00001  DEFB 052,stk-data"},
       {.InterpretRst = true}},
      {"series ends with the data",
       {0xEF, 0x80, 0x31, 0x00},
       {"00000  RST 040", "00001  DEFB 128,series-000", "00002  DEFB 049,000        ;1"},
       {.InterpretRst = true}},
      {"calculator jump offset missing",
       {0xEF, 0x33},
       {"00000  RST 040", "00001  DEFB 051,000,jump 00003"},
       {.InterpretRst = true}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Dis(c.Bytes, c.Start, c.Options), c.Expected);
  }
  // Missing bytes show as zeros in the opcode column.
  EXPECT_EQ(Dis({0xC3}, 0, Opcodes, true), Lines{"0000 C30000       JP 0000"});
  // Without bytes there is no line, not even an address.
  EXPECT_TRUE(Dis({}, 0, Rst).empty());
}

TEST(Disassemble, AppendsToTheLines) {
  // The list starts with an entry to show that Disassemble adds to it and doesn't clear it.
  std::vector<std::string> lines{"kept"};
  Disassemble(std::vector<uint8_t>{0x00}, lines, 0, {});
  EXPECT_EQ(lines, (Lines{"kept", "00000  NOP"}));
}

}  // namespace
