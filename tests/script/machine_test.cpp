#include <gtest/gtest.h>

#include "script/interpreter.h"
#include "script/script_text.h"
#include "support/expect_throw_msg.h"

namespace {

using Bytes = std::vector<uint8_t>;

enum : uint8_t { C = 1, Z = 2 };

class ScriptMachineTest : public ::testing::Test {
 protected:
  TRunResult RunOn(const Bytes& code, const Bytes& source = {}, Bytes* dest = nullptr,
                   const TStopPoll& stop = {}) {
    return RunScript(Machine, code.data(), code.size(), source.data(), source.size(),
                     dest ? dest->data() : nullptr, dest ? dest->size() : 0, stop);
  }

  TRunResult RunText(std::string_view text, const Bytes& source = {}, Bytes* dest = nullptr) {
    return RunOn(Assemble(text), source, dest);
  }

  TScriptMachine Machine;
};

struct SemanticsCase {
  const char* Source;
  uint8_t FlagsBefore;
  uint32_t R1;         // R1 afterwards
  uint8_t FlagsAfter;  // C + 2Z afterwards
};

TEST_F(ScriptMachineTest, InstructionsOnEveryWidth) {
  const SemanticsCase cases[] = {
      // ADD, SUB, CMP: carry out of / borrow into the operand's top bit.
      {"MOV R1,0\nMOV B0R1,255\nADD B0R1,1", 0, 0, C | Z},
      {"MOV R1,305419896\nADD B1R1,1", C, 0x12345778, 0},
      {"MOV R1,65535\nADD W0R1,1", 0, 0, C | Z},
      {"MOV R1,-1\nADD R1,2", Z, 1, C},
      {"MOV R1,0\nSUB W0R1,1", 0, 0xFFFF, C},
      {"MOV R1,0\nMOV W1R1,1\nSUB W1R1,1", C, 0, Z},
      {"MOV R1,5\nCMP R1,7", 0, 5, C},
      {"MOV R1,7\nCMP R1,7", C, 7, Z},
      {"MOV R1,7\nCMP B0R1,8", 0, 7, C},
      // INC and DEC keep C.
      {"MOV R1,255\nINC B0R1", C, 0, C | Z},
      {"MOV R1,0\nDEC R1", 0, 0xFFFFFFFF, 0},
      {"MOV R1,65536\nDEC W1R1", C, 0, C | Z},
      // MOV keeps both flags.
      {"MOV R1,0", C | Z, 0, C | Z},
      // AND, OR, XOR and TEST clear C.
      {"MOV R1,12\nAND R1,3", C, 0, Z},
      {"MOV R1,256\nOR B0R1,1", C, 257, 0},
      {"MOV R1,-1\nXOR W1R1,65535", 0, 0xFFFF, Z},
      {"MOV R1,12\nTEST R1,4", C | Z, 12, 0},
      // MUL: low half in the destination, high half in its register.
      {"MOV R1,4660\nMOV R3,-1\nMUL W0R1,256,R3\nMOV R1,R3", 0, 0x12, C},
      {"MOV R1,4660\nMUL W0R1,256,R3", 0, 0x3400, C},
      {"MOV R1,-1\nMUL R1,2,R3\nMOV R1,R3", 0, 1, C},
      {"MOV R1,16\nMUL B0R1,16,R3", 0, 0, C | Z},
      {"MOV R1,7\nMUL R1,6,R3", C, 42, 0},
      {"MOV R1,65535\nMUL W0R1,2,R1", 0, 1, C},
      // DIV and MOD on the zero-extended operand.
      {"MOV R1,100\nDIV R1,7", C, 14, 0},
      {"MOV R1,100\nMOD R1,7", C, 2, 0},
      {"MOV R1,-56\nDIV B0R1,3", 0, 0xFFFFFF42, 0},
      {"MOV R1,9\nMOD W0R1,3", 0, 0, Z},
      // SHL, SHR: count mod 32; 8 and 16 bits shift out to 0.
      {"MOV R1,129\nSHL B0R1,1", 0, 2, C},
      {"MOV R1,129\nSHL B0R1,8", 0, 0, C | Z},
      {"MOV R1,129\nSHL B0R1,9", C, 0, Z},
      {"MOV R1,1\nSHL R1,33", 0, 2, 0},
      {"MOV R1,-1\nSHL R1,31", 0, 0x80000000, C},
      {"MOV R1,129\nSHR B0R1,1", 0, 64, C},
      {"MOV R1,32768\nSHR W0R1,16", 0, 0, C | Z},
      {"MOV R1,32768\nSHR W0R1,17", C, 0, Z},
      {"MOV R1,5\nSHL R1,32", C | Z, 5, C | Z},
      {"MOV R1,5\nSHR R1,0", C, 5, C},
      // ROL, ROR: rotate by count mod width; C from the bit rotated last; Z kept.
      {"MOV R1,129\nROL B0R1,1", Z, 3, C | Z},
      {"MOV R1,1\nROR B0R1,1", 0, 128, C},
      {"MOV R1,129\nROL B0R1,8", 0, 129, C},
      {"MOV R1,2\nROR W0R1,17", C, 1, 0},
      {"MOV R1,-2147483648\nROL R1,1", 0, 1, C},
      {"MOV R1,256\nROL B1R1,3", 0, 0x800, 0},
      // RCL, RCR: rotate through C over width + 1 bits.
      {"MOV R1,128\nRCL B0R1,1", 0, 0, C},
      {"MOV R1,1\nRCR B0R1,1", C, 0x80, C},
      {"MOV R1,1\nRCR B0R1,1", 0, 0, C},
      {"MOV R1,5\nRCL B0R1,9", C | Z, 5, C | Z},
      {"MOV R1,5\nRCR W0R1,17", C, 5, C},
      {"MOV R1,-2147483648\nRCL R1,1", C, 1, C},
      {"MOV R1,1\nRCL R1,31", C, 0x80000000 | 0x40000000, 0},
      {"MOV R1,3\nRCR W0R1,2", 0, 0x8000, C},
  };
  for (const SemanticsCase& c : cases) {
    SCOPED_TRACE(c.Source);
    Machine = TScriptMachine{};
    Machine.Flags = c.FlagsBefore;
    const TRunResult run = RunText(c.Source);
    EXPECT_EQ(run.End, TRunEnd::Finished);
    EXPECT_EQ(Machine.R[1], c.R1);
    EXPECT_EQ(Machine.Flags, c.FlagsAfter);
  }
}

TEST_F(ScriptMachineTest, JumpConditions) {
  // Taken when (F and (k mod 4)) = k div 4, with k = code - 20, F = C + 2Z.
  struct Row {
    uint8_t Code;
    bool Taken[4];  // for F = 0, 1 (C), 2 (Z), 3 (C and Z)
  };
  const Row rows[] = {
      {20, {true, true, true, true}},     {21, {true, false, true, false}},
      {22, {true, true, false, false}},   {23, {true, false, false, false}},
      {24, {false, false, false, false}}, {25, {false, true, false, true}},
      {26, {false, false, false, false}}, {27, {false, true, false, false}},
      {28, {false, false, false, false}}, {29, {false, false, false, false}},
      {30, {false, false, true, true}},   {31, {false, false, true, false}},
      {32, {false, false, false, false}}, {33, {false, false, false, false}},
      {34, {false, false, false, false}}, {35, {false, false, false, true}},
      {36, {false, false, false, false}}, {63, {false, false, false, false}},
  };
  for (const Row& row : rows) {
    for (uint8_t flags = 0; flags < 4; ++flags) {
      for (uint8_t ignored : {0, 64}) {
        SCOPED_TRACE(::testing::Message() << "code " << int(row.Code + ignored) << " flags " << int(flags));
        // The jump skips MOV R0,1 when taken.
        const Bytes code = {uint8_t(row.Code + ignored), 11, 0, 3, 0x10, 0, 0, 1, 0, 0, 0};
        Machine.R[0] = 0;
        Machine.Flags = flags;
        EXPECT_EQ(RunOn(code).R0, row.Taken[flags] ? 0u : 1u);
        EXPECT_EQ(Machine.Flags, flags);
      }
    }
  }
}

TEST_F(ScriptMachineTest, RegisterJumpTargets) {
  EXPECT_EQ(RunText("MOV R0,1\nMOV R1,@END\nJMP R1\nMOV R0,2\n@END:").R0, 1u);
  // A register target beyond the code ends the run; its part is what counts.
  EXPECT_EQ(RunText("MOV R0,3\nMOV R1,@SKIP\nSHL R1,16\nJMP W1R1\nMOV R0,4\n@SKIP:").R0, 3u);
  EXPECT_EQ(RunText("MOV R0,3\nMOV R1,-1\nJMP R1\nMOV R0,4").R0, 3u);
}

TEST_F(ScriptMachineTest, SourceMemoryReadsZeroBeyondItsEnd) {
  const Bytes source = {1, 2, 3, 4, 5, 0xAB};
  EXPECT_EQ(RunText("MOV R0,WORD [5]", source).R0, 0xABu);
  EXPECT_EQ(RunText("MOV R0,DWORD [2]", source).R0, 0xAB050403u);
  EXPECT_EQ(RunText("MOV R0,DWORD [6]", source).R0, 0u);
  EXPECT_EQ(RunText("MOV R0,-1\nMOV R0,DWORD [-1]", source).R0, 0u);
  EXPECT_EQ(RunText("MOV R1,1\nMOV R0,0\nMOV B1R0,[B0R1]", source).R0, 0x200u);
  // A source is read at its own size and cut to the destination's.
  EXPECT_EQ(RunText("MOV R0,0\nMOV B0R0,DWORD [1]", source).R0, 2u);
}

TEST_F(ScriptMachineTest, DestinationMemoryAndScratchCell) {
  Bytes dest = {0xFF, 0x00, 0x77};
  RunText("ADD WORD [0],1\nMOV R1,2\nMOV DWORD [R1],287454020", {}, &dest);
  // Bytes beyond the destination's end are neither read nor written.
  EXPECT_EQ(dest, (Bytes{0x00, 0x01, 0x44}));
  EXPECT_EQ(Machine.Scratch, 0u);

  // A checksum script has no destination: every access uses the scratch cell.
  RunText("MOV DWORD [0],5\nADD DWORD [0],7");
  EXPECT_EQ(Machine.Scratch, 12u);
  RunText("MOV BYTE [1000],255\nINC WORD [3]");
  EXPECT_EQ(Machine.Scratch, 0x100u);
  // Destination memory operands read the destination, never the source.
  Machine.Scratch = 40;
  dest = {9, 9, 9};
  RunText("ADD BYTE [0],2\nADD BYTE [5],2", {100}, &dest);
  EXPECT_EQ(dest[0], 11);
  EXPECT_EQ(Machine.Scratch, 42u);
}

TEST_F(ScriptMachineTest, RunEnds) {
  // A jump to the code length is the way out; R0 is the result.
  EXPECT_EQ(RunText("MOV R0,9\nJMP @END\nMOV R0,1\n@END:").R0, 9u);
  // An instruction cut off by the end of the code ends the run normally.
  Machine.R[0] = 5;
  const TRunResult cut = RunOn({1, 0, 0, 3, 0x10, 0, 0, 7, 0});
  EXPECT_EQ(cut.End, TRunEnd::Finished);
  EXPECT_EQ(cut.R0, 6u);
  EXPECT_EQ(cut.Executed, 1u);
  // NOP runs and changes nothing.
  EXPECT_EQ(RunOn({0, 0, 1, 0, 0}).R0, 7u);
  // An immediate destination (hand-made bytecode) is refused.
  const TRunResult bad = RunOn({1 + 64, 1, 0, 0, 0});
  EXPECT_EQ(bad.End, TRunEnd::BadInstruction);
  EXPECT_TRUE(bad.Failed());
}

TEST_F(ScriptMachineTest, DivisionByZeroFailsTheRunAndChangesNothing) {
  for (const char* op : {"DIV", "MOD"}) {
    SCOPED_TRACE(op);
    Machine.Flags = C;
    const TRunResult run = RunText(std::string("MOV R0,7\nMOV R1,256\n") + op + " R0,B0R1\nMOV R0,9");
    EXPECT_EQ(run.End, TRunEnd::DivisionByZero);
    EXPECT_TRUE(run.Failed());
    EXPECT_EQ(run.R0, 7u);
    EXPECT_EQ(run.Executed, 2u);
    EXPECT_EQ(Machine.Flags, C);
  }
  Bytes dest = {50};
  EXPECT_EQ(RunText("DIV BYTE [0],0", {}, &dest).End, TRunEnd::DivisionByZero);
  EXPECT_EQ(dest[0], 50);
}

TEST_F(ScriptMachineTest, StopFunctionIsAskedOncePerMillionInstructions) {
  const Bytes forever = Assemble("JMP 0");
  int polls = 0;
  const TRunResult run = RunOn(forever, {}, nullptr, [&] { return ++polls == 3; });
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(run.End, TRunEnd::Stopped);
  EXPECT_TRUE(run.Failed());
  EXPECT_EQ(run.Executed, 3u * 1048576 - 1);

  const TRunResult bounded = RunOn(Assemble("@L: INC R0\nJMP @L"), {}, nullptr, StopAfterPolls(2));
  EXPECT_EQ(bounded.End, TRunEnd::Stopped);
  EXPECT_EQ(bounded.Executed, 2u * 1048576 - 1);
  EXPECT_EQ(bounded.R0, 1048576u);  // R0 of the moment the run stopped

  // A run that ends before the first poll never asks.
  polls = 0;
  RunOn(Assemble("INC R0"), {}, nullptr, [&] { return ++polls > 0; });
  EXPECT_EQ(polls, 0);
}

TEST_F(ScriptMachineTest, WithoutStopFunctionARunIsBounded) {
  const TRunResult run = RunText("JMP 0");
  EXPECT_EQ(run.End, TRunEnd::Stopped);
  EXPECT_EQ(run.Executed, DefaultStopPolls * 1048576 - 1);
}

TEST_F(ScriptMachineTest, StatePersistsBetweenRuns) {
  RunText("MOV R7,42\nCMP R7,R7\nMOV DWORD [0],3");
  // Registers, flags and the scratch cell are all still there.
  EXPECT_EQ(RunText("MOV R0,R7\nJZ @Z\nMOV R0,0\n@Z:").R0, 42u);
  RunText("ADD DWORD [9],1");
  EXPECT_EQ(Machine.Scratch, 4u);
  EXPECT_EQ(RunText("MOV R0,R7").R0, 42u);
  // Another owner's machine starts from zero and shares nothing.
  TScriptMachine other;
  const Bytes readR7 = Assemble("MOV R0,R7");
  EXPECT_EQ(RunScript(other, readR7.data(), readR7.size(), nullptr, 0, nullptr, 0).R0, 0u);
  EXPECT_EQ(Machine.R[7], 42u);
}

TEST_F(ScriptMachineTest, Parameters) {
  Machine.R[255] = 1;
  Machine.BeginParams(300);
  Machine.PushParam(10);
  Machine.PushParam(8);
  EXPECT_EQ(Machine.R[255], 300u);
  EXPECT_EQ(Machine.R[254], 10u);
  EXPECT_EQ(Machine.R[253], 8u);
  EXPECT_EQ(RunText("MOV R0,RFF").R0, 300u);
  // The register below the last one filled takes the next value, down to R0.
  Machine.BeginParams(0);
  for (uint32_t i = 1; i <= 255; ++i) Machine.PushParam(i);
  EXPECT_EQ(Machine.R[0], 255u);
  Machine.R[0] = 77;
  Machine.PushParam(1000);
  EXPECT_EQ(Machine.R[0], 77u);
  // BeginParams resets only RFF and the position.
  Machine.BeginParams(5);
  Machine.PushParam(6);
  EXPECT_EQ(Machine.R[254], 6u);
  EXPECT_EQ(Machine.R[253], 2u);
}

TEST_F(ScriptMachineTest, ChecksumScriptOverABlock) {
  // XOR of all bytes but the last, as the standard checksum.
  const Bytes block = {0x00, 0x03, 'H', 'E', 'L', 'L', 'O', 0x21};
  Machine.BeginParams(static_cast<uint32_t>(block.size()));
  const TRunResult run = RunText(
      "MOV R0,0\nMOV R1,0\nMOV R2,RFF\nDEC R2\n@LOOP: CMP R1,R2\nJNC @END\n"
      "XOR B0R0,[R1]\nINC R1\nJMP @LOOP\n@END:",
      block);
  uint8_t x = 0;
  for (size_t i = 0; i + 1 < block.size(); ++i) x ^= block[i];
  EXPECT_EQ(run.End, TRunEnd::Finished);
  EXPECT_EQ(run.R0, x);
}

}  // namespace
