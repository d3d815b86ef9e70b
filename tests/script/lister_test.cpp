/*
 * Checks that ListScript turns bytecode into the expected text, and that this text assembles back
 * to the same bytes. The first test compares hand-written byte sequences with exact lines. The
 * other two pass source text to ExpectRoundTrip, which assembles it, lists the result and
 * assembles the listing again. Bytecode is compared there, not text, because a listing names
 * labels by offset and so differs from its source.
 */
#include <gtest/gtest.h>

#include "script/interpreter.h"
#include "script/script_text.h"
#include "support/expect_throw_msg.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Text = std::vector<std::string>;

struct ListingCase {
  // Given as raw bytes, so a case can hold a cut-off instruction or a particular jump code; 20 and
  // 36 both list as JMP.
  Bytes Code;
  // Chooses the radix of immediates and addresses. Register numbers and label offsets are
  // hexadecimal either way: a jump to 32 lists as @0020 with Hex false.
  bool Hex;
  Text Listing;
};

TEST(ListScript, LinesAndLabels) {
  // The destination's width decides how many immediate bytes follow and how a decimal one is
  // padded. In 3, 0x10, 5, 3, 7, 0 the 5 selects W1, the 3 is the register, and 7, 0 is a
  // low-byte-first word, listed as 00007.
  const ListingCase cases[] = {
      {{3, 0x20, 0, 0, 8, 0, 1}, false, {"    MOV  R0,BYTE [R1]"}},
      {{3, 0x10, 0, 0, 5, 0, 0, 0}, false, {"    MOV  R0,5"}},
      {{3, 0x10, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, false, {"    MOV  R0,-1"}},
      {{3, 0x10, 9, 2, 44}, false, {"    MOV  B1R2,044"}},
      {{3, 0x10, 5, 3, 7, 0}, false, {"    MOV  W1R3,00007"}},
      {{3, 0x10, 5, 3, 0xFF, 0xFF}, true, {"    MOV  W1R3,FFFF"}},
      {{3, 0x10, 0, 0, 16, 0, 0, 0}, true, {"    MOV  R0,10"}},
      {{20, 3, 0}, false, {"    JMP  @0003", "@0003:"}},
      {{150, 0, 5}, false, {"    JNZ  R5"}},
      {{148, 0x0B, 0xFF}, false, {"    JMP  B3RFF"}},
      {{193, 8, 0xE8, 3, 0, 0}, false, {"    INC  BYTE [1000]"}},
      {{129, 12, 0, 1}, false, {"    INC  BYTE [R1]"}},
      {{11, 0, 0, 0, 0, 1, 2}, false, {"    MUL  R0,R1,R2"}},
      {{7, 0x30, 5, 0x1F, 0, 0xFF, 0xFF, 0xFF, 0xFF}, true, {"    TEST W1R1F,DWORD [-1]"}},
      {{0, 0x40}, false, {"    NOP", "    NOP"}},
      {{24, 0, 0}, false, {"@0000:", "    Jnvr @0000"}},
      {{27, 0, 0, 31 + 64, 0, 0}, false, {"@0000:", "    JC   @0000", "    JZ   @0000"}},
      {{36, 3, 0}, false, {"    JMP  @0003", "@0003:"}},
      {{63, 3, 0}, false, {"    JZ   @0003", "@0003:"}},
      {{60, 3, 0}, false, {"    Jnvr @0003", "@0003:"}},
      // A jump into the middle of an instruction gets no label line.
      {{20, 1, 0}, false, {"    JMP  @0001"}},
      // Targets beyond the end are appended in ascending order, each once.
      {{20, 0x20, 0, 21, 0x10, 0, 22, 0x10, 0},
       false,
       {"    JMP  @0020", "    JNC  @0010", "    JNZ  @0010", "@0010:", "@0020:"}},
      {{1, 0, 0, 30, 0, 0, 25, 3, 0},
       false,
       {"@0000:", "    INC  R0", "@0003:", "    JZ   @0000", "    JC   @0003"}},
      // An instruction cut off by the end of the code is not listed.
      {{1, 0, 0, 3, 0x10, 0, 0, 1}, false, {"    INC  R0"}},
      {{}, false, {}},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Code));
    // The leftover line must vanish, even for empty code, whose expected listing has no lines.
    Text lines = {"old contents"};
    ListScript(c.Code.data(), c.Code.size(), lines, TRadix{c.Hex});
    EXPECT_EQ(lines, c.Listing);
  }
}

// Text -> bytecode -> listing -> bytecode gives the same bytecode.
void ExpectRoundTrip(const std::string& source, bool hex) {
  SCOPED_TRACE(source + (hex ? " (hex)" : " (decimal)"));
  // One radix serves all three steps; a listing read in another radix would give different
  // numbers.
  const TRadix radix{hex};
  const Bytes code = Assemble(source, radix);
  const Text listing = ListScript(code, radix);
  EXPECT_EQ(AssembleScript(listing, radix), code) << ::testing::PrintToString(listing);
}

TEST(ListScript, RoundTripOfScripts) {
  const char* const scripts[] = {
      // A checksum script: XOR of all bytes but the last.
      "MOV R0,0\nMOV R1,0\nMOV R2,RFF\nDEC R2\n@LOOP: CMP R1,R2\nJNC @END\n"
      "XOR B0R0,[R1]\nINC R1\nJMP @LOOP\n@END:",
      // A decryption script: bytes XORed with a running key, written out.
      "MOV R1,0\nMOV B0R3,90\n@L:CMP R1,RFE\nJZ @X\nMOV B0R2,[R1]\nXOR B0R2,B0R3\n"
      "ADD B0R3,B0R2\nMOV BYTE [R1],B0R2\nINC R1\nJMP @L\n@X: MOV R0,RFE\nMUL R0,8,R9",
      "ADD DWORD [-1],WORD [R1F]\nSUB WORD [65535],BYTE [0]\nAND B3R7,DWORD[R2]",
      "OR W0R1,65535\nOR W1R1,-1\nXOR B2R3,255\nTEST B1R3,-1\nCMP R0,-12345678",
      "RCL R1,31\nRCR B0R1,9\nROL W0R1,B0R2\nROR DWORD [R4],17\nSHL R1,R2\nSHR B1R1,[R0]",
      "MUL W1R1,W0R2,RFF\nDIV R0,[R1]\nMOD B0R0,7",
      "@A:JA @B\nJC @A\nJZ R0\nJNC B1R2\nJNZ W1R3\n@B:JMP @A",
      "JMP 0\nINC R0\nJZ 6",
      "INC W0R1\nDEC B3RFF\nINC DWORD[R1]\nDEC WORD[100000]",
      "MOV R0,@LATER\nMOV W0R0,@LATER\n@LATER:MOV B0R0,@LATER",
  };
  // Literals here use decimal digits only, so they parse in both radices but differ in value: 255
  // becomes 0x255 in hex, wider than the byte register it is used with.
  for (const char* script : scripts) {
    ExpectRoundTrip(script, false);
    ExpectRoundTrip(script, true);
  }
  // The 32-bit limits need a spelling for each radix: 2147483647 has ten digits, too many for 32
  // bits when read as hex, and FFFFFFFF is no decimal number.
  ExpectRoundTrip("CMP R0,-2147483648\nMOV R0,2147483647\nMOV DWORD [-2147483648],0", false);
  ExpectRoundTrip("CMP R0,80000000\nMOV R0,FFFFFFFF\nMOV DWORD [FFFFFFFF],-7FFFFFFF", true);
}

TEST(ListScript, RoundTripOfEveryOperandForm) {
  const char* const mnemonics[] = {"MOV", "AND", "OR",  "XOR", "TEST", "ADD", "SUB", "CMP",
                                   "DIV", "MOD", "RCL", "RCR", "ROL",  "ROR", "SHL", "SHR"};
  const char* const destinations[] = {"R0", "W1R2", "B3RFF", "[R1]", "WORD[B2R3]", "DWORD[-5]", "BYTE[7]"};
  const char* const sources[] = {"R9", "W0R9", "B1R9", "0", "-1", "300", "[W1R0]", "DWORD[123456]"};
  for (bool hex : {false, true}) {
    std::string script;
    // 16 mnemonics, 7 destinations and 8 sources give 896 lines. They are only assembled and
    // listed, never run, so a division by 0 does no harm.
    for (const char* mnemonic : mnemonics)
      for (const char* dest : destinations)
        for (const char* source : sources) script += std::string(mnemonic) + " " + dest + "," + source + "\n";
    for (const char* dest : destinations) script += std::string("INC ") + dest + "\nDEC " + dest + "\n";
    // MUL takes a third operand, the register for the high half, so it does not fit the
    // two-operand loops.
    script += "MUL B0R1,[R2],R3";
    ExpectRoundTrip(script, hex);
  }
}

}  // namespace
