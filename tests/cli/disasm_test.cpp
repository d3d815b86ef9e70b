// vemblo-cli disasm, run as a user runs it, on a code block behind its header.
#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "support/tape_builder.h"

namespace {

// The sum runs over the flag byte too, so the XOR over the finished block is 0. The block is taken
// by value and the caller's bytes stay as they are.
Bytes WithChecksum(Bytes block) {
  uint8_t sum = 0;
  for (uint8_t b : block) sum ^= b;
  block.push_back(sum);
  return block;
}

// Block 1: a Bytes header for 32768; block 2: its code; block 3: a pause.
class CliDisasm : public ::testing::Test {
 protected:
  void SetUp() override {
    const Bytes code = {0x3E, 0x05, 0xCD, 0x6B, 0x0D, 0xEF, 0x34, 0x34, 0x20, 0x38, 0xCF, 0x1A};
    const Bytes name = {'d', 'i', 's', 'a', 's', 'm', 't', 'e', 's', 't'};
    // The name must have exactly ten characters, because the header fields have fixed places.
    // Flag, type, name and three words make 18 bytes, 19 with the checksum. The words are the
    // code's length, 12, its start address 32768 and a last parameter.
    const Bytes header =
        WithChecksum(Bytes{0x00, 0x03} + name + Word(uint32_t(code.size())) + Word(32768) + Word(32768));
    TapeBuilder()
        .Standard(1000, header)
        .Standard(1000, WithChecksum(Bytes{0xFF} + code))
        .Pause(1000)
        .Save(File());
  }
  std::string File() const { return Dir.Path("code.tzx"); }
  // For commands that must succeed. The status check does not stop the test, so the output is
  // still compared after a failure; the Errors test calls Cli directly.
  std::string Run(const std::string& arguments) {
    const CommandResult r = Cli(arguments);
    EXPECT_EQ(r.Status, 0) << r.Errors;
    return r.Output;
  }
  TempDir Dir;
};

TEST_F(CliDisasm, ListsFromTheBaseAddressWithTheOptions) {
  // With --rst the bytes after RST 040 are listed as calculator codes up to end-calc, and the byte
  // after RST 008 as an error code. Normal disassembly resumes in between, at 32778.
  EXPECT_EQ(Run("disasm " + ShellQuote(File()) + " 2 --labels --rst"),
            "32768  LD A,005\n"
            "32770  CALL 03435,CLS\n"
            "32773  RST 040,FP-CALC\n"
            "32774  DEFB 052,stk-data\n"
            "32775  DEFB 052,032        ;10\n"
            "32777  DEFB 056,end-calc\n"
            "32778  RST 008,ERROR-1\n"
            "32779  DEFB 026        ;R Tape loading error\n");
  // Without the options the same bytes are plain instructions. The jump at 32776 has the offset
  // 0x38, so its target is 32776 + 2 + 56 = 32834.
  EXPECT_EQ(Run("disasm " + ShellQuote(File()) + " 2"),
            "32768  LD A,005\n32770  CALL 03435\n32773  RST 040\n32774  INC (HL)\n32775  INC (HL)\n"
            "32776  JR NZ,32834\n32778  RST 008\n32779  LD A,(DE)\n");
}

TEST_F(CliDisasm, NumbersFollowTheRadix) {
  // --hex governs the numbers typed as well as those printed: 8002 is 32770, where the three bytes
  // of the CALL begin.
  EXPECT_EQ(Run("--hex disasm " + ShellQuote(File()) + " 2 --start 8002 --length 3 --opcodes"),
            "8002 CD6B0D       CALL 0D6B\n");
  EXPECT_EQ(Run("disasm " + ShellQuote(File()) + " 2 --start 32770 --length 3"), "32770  CALL 03435\n");
  // --base replaces the address taken from the header.
  EXPECT_EQ(Run("disasm " + ShellQuote(File()) + " 2 --base 0 --length 2"), "00000  LD A,005\n");
  // Outside the data nothing is listed.
  EXPECT_EQ(Run("disasm " + ShellQuote(File()) + " 2 --start 0 --length 100"), "");
}

TEST_F(CliDisasm, RawDataShowsTheFlagByte) {
  const std::string out = Run("disasm " + ShellQuote(File()) + " 2 --raw --length 3");
  // The flag byte 0xFF takes the base address and is listed as RST 056, which moves the code up by
  // one address. Length 3 thus covers the flag and the two bytes of LD A,005.
  EXPECT_EQ(out, "32768  RST 056\n32769  LD A,005\n");
}

TEST_F(CliDisasm, Errors) {
  // The messages are compared whole, and the range is worded in the current radix: under --hex,
  // 10000 is 65536, one more than the upper limit FFFF.
  const struct {
    std::string Arguments, Error;
  } cases[] = {
      {"disasm " + ShellQuote(File()) + " 3", "vemblo-cli: Block 3 is not a data block\n"},
      {"disasm " + ShellQuote(File()) + " 2 --start 70000",
       "vemblo-cli: The number '70000' should be between 0 and 65535\n"},
      {"disasm " + ShellQuote(File()) + " x", "vemblo-cli: 'x' is not a valid integer value\n"},
      {"--hex disasm " + ShellQuote(File()) + " 2 --length 10000",
       "vemblo-cli: The number '10000' should be between 0 and FFFF\n"},
      {"disasm " + ShellQuote(File()), "vemblo-cli disasm: BLOCK is required (see --help)\n"},
      {"disasm " + ShellQuote(File()) + " 2 --start",
       "vemblo-cli disasm: --start: 1 required TEXT missing (see --help)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments);
    const CommandResult r = Cli(c.Arguments);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Output, "");
    EXPECT_EQ(r.Errors, c.Error);
  }
}

}  // namespace
