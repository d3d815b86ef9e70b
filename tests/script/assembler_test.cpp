/*
 * Checks what the script assembler makes of source text: the exact bytecode, the offsets put in
 * for labels, the error messages and the size limit. Tables of sources go through Assemble and are
 * compared as whole byte vectors or by the exception and its message. The limit is tested with
 * AssembleScript, which takes the lines already split. The last test works on the label table
 * directly, without assembling anything, to show how pending references are kept and filled.
 */
#include <gtest/gtest.h>

#include "script/interpreter.h"
#include "script/labels.h"
#include "script/script_text.h"
#include "support/expect_throw_msg.h"
#include "tape/errors.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Hex selects the radix in which the numbers of Source are read, register numbers included: "MOV
// R0,10" stores 16 when it is true.
struct LayoutCase {
  const char* Source;
  bool Hex;
  Bytes Code;
};

// After the opcode, a two-operand instruction has a byte of operand kinds, the source in the high
// nibble and the destination in the low one: 0 register, 1 immediate, 2 memory at a register, 3
// memory at a number. Each register or memory operand then starts with a size byte: 0 for 32 bits,
// 4 for a word, 8 for a byte, plus the part number for a register. So B1R2 is 8 + 1 = 9, then 2.
TEST(AssembleScript, BytecodeLayout) {
  // One-operand instructions carry the kind in the opcode: INC is 1, and INC [1000] is 1 + 192 =
  // 193. Jumps add 128 for a register, so JNZ is 22 with a number and 150 with R5. Immediates are
  // cut to the operand's size: 300 in a byte leaves 44, and 65537 as a jump target leaves 1.
  const LayoutCase cases[] = {
      {"mov r0 , byte [ r1 ]", false, {3, 0x20, 0x00, 0x00, 0x08, 0x00, 0x01}},
      {"MOVR0,BYTE[R1]", false, {3, 0x20, 0x00, 0x00, 0x08, 0x00, 0x01}},
      {"MOV R0,[R1]", false, {3, 0x20, 0x00, 0x00, 0x08, 0x00, 0x01}},
      {"MOV R0,5", false, {3, 0x10, 0x00, 0x00, 5, 0, 0, 0}},
      {"MOV B1R2,300", false, {3, 0x10, 0x09, 0x02, 44}},
      {"MOV W1R3,-1", false, {3, 0x10, 0x05, 0x03, 0xFF, 0xFF}},
      {"MOV R0,10", true, {3, 0x10, 0x00, 0x00, 16, 0, 0, 0}},
      {"JNZ R5", false, {150, 0x00, 0x05}},
      {"JMP B3R10", true, {148, 0x0B, 0x10}},
      {"JMP 65537", false, {20, 1, 0}},
      {"INC [1000]", false, {193, 8, 0xE8, 0x03, 0, 0}},
      {"DEC WORD[R1]", false, {2 + 128, 4, 0, 1}},
      {"INC RG", false, {1, 0, 16}},
      {"INC RZZ", false, {1, 0, (35 * 16 + 35) % 256}},
      {"MUL R0,R1,R2", false, {11, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02}},
      {"ADD DWORD [-1],WORD[R1F]", true, {8, 0x23, 0, 0xFF, 0xFF, 0xFF, 0xFF, 4, 0, 0x1F}},
      {"SHL WORD [R2],B0R1", false, {18, 0x02, 4, 0, 2, 8, 1}},
      {"test r1,r2\n\n  \t\n@only:", false, {7, 0x00, 0, 1, 0, 2}},
      {"", false, {}},
      {"@a:\n@b:", false, {}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.Source);
    EXPECT_EQ(Assemble(c.Source, TRadix{c.Hex}), c.Code);
  }
}

// Label values are byte offsets from the start of the script. In the second check the three MOVs
// take 5, 6 and 8 bytes, which puts @L at 19.
TEST(AssembleScript, LabelsForwardAndBackward) {
  // A forward jump leaves a 16-bit placeholder filled by the definition.
  EXPECT_EQ(Assemble("JMP @END\n@END:"), (Bytes{20, 3, 0}));
  // An immediate takes the destination's size; a byte keeps the low 8 bits.
  EXPECT_EQ(Assemble("MOV B0R1,@L\nMOV W0R1,@L\nMOV R1,@L\n@L:"),
            (Bytes{3, 0x10, 8, 1, 19, 3, 0x10, 4, 1, 19, 0, 3, 0x10, 0, 1, 19, 0, 0, 0}));
  // A defined label is used at once; a label line may carry an instruction.
  EXPECT_EQ(Assemble("@top: inc r0\n@next:JNZ @top\njmp @next"), (Bytes{1, 0, 0, 22, 0, 0, 20, 3, 0}));
  // Labels ignore case and blanks.
  EXPECT_EQ(Assemble("jz @ My Label\n@MYLABEL:"), (Bytes{30, 3, 0}));
  // Several pending references to one label are all filled.
  EXPECT_EQ(Assemble("JC @x\nJZ @x\nINC R0\n@x:"), (Bytes{25, 9, 0, 30, 9, 0, 1, 0, 0}));
}

TEST(AssembleScript, LongLabelNamesNeverMatch) {
  // One character more than the table stores. The lookup does not cut the name it is given, so 33
  // characters are compared with 32 and never match.
  const std::string name33(33, 'A');
  EXPECT_THROW_MSG(Assemble("@" + name33 + ":\nJMP @" + name33), EAssemblyError, "Undefined label in line 2");
  // Defining such a name twice is no duplicate: the stored name never matches.
  EXPECT_EQ(Assemble("@" + name33 + ":\n@" + name33 + ":"), Bytes{});
  // The stored name is cut to 32 characters, which a 32-character use matches.
  EXPECT_EQ(Assemble("@" + name33 + ":\nINC R0\nJMP @" + std::string(32, 'A')), (Bytes{1, 0, 0, 20, 0, 0}));
}

struct ErrorCase {
  const char* Source;
  const char* Message;
};

// Lines count from 1, blank ones included. A duplicate is reported at its second definition with
// the name in upper case, an undefined label at its first use. In "JMP R1X5" the register name
// ends after two digits, so R1X is taken and the 5 is left over.
TEST(AssembleScript, EveryErrorMessage) {
  const ErrorCase cases[] = {
      {"@:", "Empty label in line 1"},
      {"INC R0\nJMP @", "Empty label in line 2"},
      {"MOV R0,@,R1", "Empty label in line 1"},
      {"@abc", "Incomplete label (missing colon) in line 1"},
      {"@a:\nINC R0\n@A:", "Duplicate label \"A\" in line 3"},
      {"NOP", "Unrecognized instruction in line 1"},
      {"\n\nJNV 5", "Unrecognized instruction in line 3"},
      {"@x: 5", "Unrecognized instruction in line 1"},
      {"INC", "Operand missing in line 1"},
      {"MOV R0,", "Operand missing in line 1"},
      {"MOV R0,[R1", "Character \"]\" missing in line 1"},
      {"INC DWORD[5", "Character \"]\" missing in line 1"},
      {"ADD R0,[R1+1]", "Extra characters between register name and \"]\" in line 1"},
      {"INC [R123]", "Extra characters between register name and \"]\" in line 1"},
      {"JMP [R1]", "Memory reference operand for jumps not allowed (line 1)"},
      {"JZ WORD [5]", "Memory reference operand for jumps not allowed (line 1)"},
      {"ADD 5,R0", "Wrong destination operand in line 1"},
      {"INC @L\n@L:", "Wrong destination operand in line 1"},
      {"MOV R0", "Comma expected after the first operand in line 1"},
      {"MOV R0;5", "Comma expected after the first operand in line 1"},
      {"MUL R0,R1", "Comma expected after the second operand in line 1"},
      {"MUL R0,R1,B0R2", "The last operand of MUL in line 1 must be 32-bit register"},
      {"MUL R0,R1,", "The last operand of MUL in line 1 must be 32-bit register"},
      {"MUL R0,R1,5", "The last operand of MUL in line 1 must be 32-bit register"},
      {"INC R0 R1", "Extra characters at the end of line 1"},
      {"MOV R0,5,6", "Extra characters at the end of line 1"},
      {"MUL R0,R1,R2,", "Extra characters at the end of line 1"},
      {"JMP R1X5", "Extra characters at the end of line 1"},
      {"JMP @a\nJMP @b\n@b:", "Undefined label in line 1"},
      {"INC R0\nMOV R1,@a\nJMP @a", "Undefined label in line 2"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.Source);
    EXPECT_THROW_MSG(Assemble(c.Source), EAssemblyError, c.Message);
  }
}

TEST(AssembleScript, LineNumbersFollowTheRadix) {
  std::string source(25, '\n');
  source += "INC";
  EXPECT_THROW_MSG(Assemble(source, TRadix{true}), EAssemblyError, "Operand missing in line 1A");
}

// An operand that is neither a register nor a label is converted as a number, so a misspelt name
// ends in EConvertError, whose message has no line number.
TEST(AssembleScript, BadNumbersAreConversionErrors) {
  EXPECT_THROW_MSG(Assemble("MOV R0,12X"), EConvertError, "'12X' is not a valid integer value");
  EXPECT_THROW_MSG(Assemble("INC [Q]"), EConvertError, "'Q' is not a valid integer value");
  EXPECT_THROW_MSG(Assemble("INC FOO"), EConvertError, "'FOO' is not a valid integer value");
}

TEST(AssembleScript, RefusesScriptsBeyondSixteenBitOffsets) {
  const TRadix radix{false};
  // 6-byte instructions: 10922 of them make 65532 bytes, one more passes 65535.
  std::vector<std::string> lines(10922, "INC DWORD [0]");
  EXPECT_EQ(AssembleScript(lines, radix).size(), 65532u);
  // The jump adds 3 bytes, 65532 + 3 = 65535, and @END gets offset 65535, the highest that a
  // 16-bit jump target can hold.
  lines.push_back("JMP @END");
  lines.push_back("@END:");
  EXPECT_EQ(AssembleScript(lines, radix).size(), 65535u);
  lines.insert(lines.begin(), "INC R0");
  EXPECT_THROW_MSG(AssembleScript(lines, radix), EAssemblyError,
                   "Script longer than 65535 bytes in line 10924");
}

TEST(LabelTable, PendingReferencesInTableOrder) {
  TLabelTable table;
  table.Add("FIRST");
  table.Add(std::string(40, 'X'));
  TLblEntry* first = table.Find("FIRST");
  TLblEntry* second = table.Find(std::string(32, 'X'));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(second->Name, std::string(32, 'X'));
  EXPECT_EQ(table.Find(std::string(40, 'X')), nullptr);
  EXPECT_EQ(table.FirstPending(), nullptr);
  // The later entry gets its reference first, yet FirstPending returns the earlier one: table
  // order decides, not the order in which references arrive.
  second->Refs.push_back({0, 0});
  first->Refs.push_back({4, 2});
  EXPECT_EQ(table.FirstPending(), first);
  Bytes code(6, 0xEE);
  // A reference is an operand size code and the offset to fill. {4, 2} writes a word at offset 2,
  // low byte first, so 0x12345678 leaves 0x78, 0x56; {8, 5} writes one byte at offset 5, so 0x1FF
  // leaves 0xFF.
  FillReference(code, first->Refs[0], 0x12345678);
  FillReference(code, {8, 5}, 0x1FF);
  EXPECT_EQ(code, (Bytes{0xEE, 0xEE, 0x78, 0x56, 0xEE, 0xFF}));
}

}  // namespace
