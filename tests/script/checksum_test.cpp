// Checksum verification with a plain XOR and with checksum scripts, the
// single-block check under the tape's records, and the decryption run.
#include "script/checksum.h"

#include <gtest/gtest.h>

#include "script/decode_record.h"
#include "script/decrypt.h"
#include "script/failing_scripts.h"
#include "support/tape_from_bytes.h"

namespace {

// Hand-assembled scripts (opcode, operand kinds, operands).
const Bytes MovR0R255 = {3, 0x00, 0, 0, 0, 0xFF};  // MOV R0,R255
// Sums the data bytes before the last two into R0 (R255 = length):
//   MOV R0,0; MOV R1,0; MOV R2,R255; SUB R2,2
//   @L: CMP R1,R2; JNC @END; ADD R0,BYTE [R1]; INC R1; JMP @L; @END:
const Bytes SumScript = {3,  0x10, 0, 0,    0,    0,    0, 0, 3, 0x10, 0, 1, 0,  0,    0,  0, 3, 0x00,
                         0,  2,    0, 0xFF, 9,    0x10, 0, 2, 2, 0,    0, 0, 10, 0x00, 0,  1, 0, 2,
                         21, 52,   0, 8,    0x20, 0,    0, 8, 0, 1,    1, 0, 1,  20,   30, 0};

TEST(VerifyChecksum, PlainXor) {
  const Bytes header =
      XorData(Bytes{0x00, 3, 'n', 'a', 'm', 'e', ' ', ' ', ' ', ' ', ' ', ' ', 0, 0x1B, 0, 0x40, 0, 0});
  Bytes broken = header;
  broken[5] ^= 0x21;
  struct TCase {
    const char* Name;
    Bytes Data;
    int Size;
    int32_t Pos;
    TChecksumVerdict Verdict;
  } cases[] = {
      {"standard header", header, 1, -1, {true, true, header[18]}},
      {"damaged header: the XOR of the first 18 bytes",
       broken,
       1,
       -1,
       {false, true, uint8_t(header[18] ^ 0x21)}},
      {"one byte: nothing to check", {0x55}, 1, -1, {true, false, 0}},
      {"size 0: no checksum", {1, 2, 3}, 0, -1, {true, false, 0}},
      {"position from the start", {7, 1, 2, 3}, 1, 0, {false, true, 0}},
      {"position before the start", {1, 2, 3}, 1, -4, {false, false, 0}},
      {"position after the end", {1, 2, 3}, 1, 3, {false, false, 0}},
      {"size 2: still the XOR of every byte", {1, 2, 3, 0}, 2, -2, {true, true, 3}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(VerifyChecksum({}, c.Data, c.Size, c.Pos), c.Verdict);
    // The form for callers that work the XOR out once gives the same.
    EXPECT_EQ(VerifyXorChecksum(c.Data, c.Size, c.Pos, XorOfBytes(c.Data)), c.Verdict);
  }
}

TEST(VerifyChecksum, ScriptResultCutToTheChecksumWidth) {
  Bytes block(300, 0);
  block[299] = 44;  // 300 mod 256
  EXPECT_EQ(VerifyChecksum(MovR0R255, block, 1, -1, Bounded()), (TChecksumVerdict{true, true, 44}));
  block[299] = 45;
  EXPECT_EQ(VerifyChecksum(MovR0R255, block, 1, -1, Bounded()), (TChecksumVerdict{false, true, 44}));
  // 300 as a 16-bit value at position 0, and as 24 and 32 bits at the end.
  Bytes wide(300, 0);
  wide[0] = 0x2C;
  wide[1] = 0x01;
  EXPECT_TRUE(VerifyChecksum(MovR0R255, wide, 2, 0, Bounded()).Passed);
  Bytes tail(300, 0);
  tail[296] = 0x2C;
  tail[297] = 0x01;
  EXPECT_EQ(VerifyChecksum(MovR0R255, tail, 4, -4, Bounded()), (TChecksumVerdict{true, true, 300}));
  EXPECT_EQ(VerifyChecksum(MovR0R255, tail, 3, -4, Bounded()), (TChecksumVerdict{true, true, 300}));
  // A width the record format does not know fails with the whole result.
  EXPECT_EQ(VerifyChecksum(MovR0R255, tail, 5, -5, Bounded()), (TChecksumVerdict{false, true, 300}));
  // The checksum bytes must lie inside the data.
  EXPECT_EQ(VerifyChecksum(MovR0R255, tail, 2, -1, Bounded()), TChecksumVerdict{});
}

TEST(VerifyChecksum, AScriptThatDoesNotFinishFails) {
  const Bytes data = {0x10, 0x20, 0x30, 0x00};
  EXPECT_EQ(VerifyChecksum(DivideByZero, data, 1, -1, Bounded()), TChecksumVerdict{});
  EXPECT_EQ(VerifyChecksum(Forever, data, 1, -1, Bounded()), TChecksumVerdict{});
  const Bytes summed = {0x10, 0x20, 0x30, 0x60, 0x99};  // 0x60 = 0x10 + 0x20 + 0x30
  EXPECT_EQ(VerifyChecksum(SumScript, summed, 1, -2, Bounded()), (TChecksumVerdict{true, true, 0x60}));
}

TEST(CheckBlockChecksum, UsesTheRecordThatAppliesOrTheDefaults) {
  const Bytes good = XorData({0xFF, 1, 2, 3});
  const Bytes bad = XorData({0xFF, 1, 2, 3}, false);
  Bytes scripted(300, 0);
  scripted[298] = 0x2C;
  scripted[299] = 0x01;
  TTape tape;
  ASSERT_EQ(
      LoadBytes(tape,
                TapeBuilder()
                    .Standard(0, good)  // 1
                    .Standard(0, bad)
                    .Custom("Decode info", DecodeRecord({.ChecksumSize = 0}))
                    .Standard(0, bad)  // 4
                    .Custom("Decode info",
                            DecodeRecord({.ChecksumSize = 2, .ChecksumPos = -2, .ChecksumScript = MovR0R255}))
                    .Custom("Decode info", DecodeRecord({.ChecksumSize = 255}))
                    .Standard(0, scripted)  // 7
                    .Group("g")
                    .Custom("Decode info", DecodeRecord({.Options = optGroupChecksum}))
                    .Standard(0, good)  // 10
                    .GroupEnd()
                    .File()),
      0);
  struct TCase {
    int Block;
    bool Passed, GroupCovered;
    TChecksumParams Params;
  } cases[] = {
      {1, true, false, {}},          {2, false, false, {}},
      {4, true, false, {0, -1, {}}}, {7, true, false, {2, -2, MovR0R255}},
      {10, false, true, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("block " + std::to_string(c.Block));
    const TBlockChecksum check = CheckBlockChecksum(tape, c.Block, Bounded());
    EXPECT_EQ(check.Passed, c.Passed);
    EXPECT_EQ(check.GroupCovered, c.GroupCovered);
    EXPECT_EQ(check.Params, c.Params);
  }
  EXPECT_EQ(CheckBlockChecksum(tape, 2).Expected, bad.back() ^ 1);
}

TEST(RunDecryption, ParametersAndOutputLength) {
  // MOV R0,R255; ADD R0,R254; ADD R0,R253: the bit count is base + length + last bits.
  const Bytes sumOfParameters = {3, 0x00, 0, 0, 0, 0xFF, 8, 0x00, 0, 0, 0, 0xFE, 8, 0x00, 0, 0, 0, 0xFD};
  const Bytes source(10, 0);
  Bytes dest(4, 0);
  TDecryptResult r = RunDecryption(sumOfParameters, source, 3, 4, dest, Bounded());
  EXPECT_EQ(r.Bits, 17u);  // 4 + 10 + 3
  EXPECT_EQ(r.Length, 3);
  EXPECT_EQ(r.LastBits, 1);
  EXPECT_FALSE(r.Failed);
  r = RunDecryption(sumOfParameters, source, 8, 6, dest, Bounded());  // 24 bits
  EXPECT_EQ(r.Length, 3);
  EXPECT_EQ(r.LastBits, 8);
  r = RunDecryption(sumOfParameters, source, 8, 1000, dest, Bounded());  // more than dest holds
  EXPECT_EQ(r.Length, 4);
  EXPECT_EQ(r.LastBits, 8);
  EXPECT_TRUE(RunDecryption(Forever, source, 8, 0, dest, Bounded()).Failed);
}

TEST(RunDecryption, WritesTheDestination) {
  // MOV B0R1,BYTE [0]; XOR B0R1,0x5A; MOV BYTE [0],B0R1; MOV R0,8
  const Bytes xorFirst = {3, 0x30, 8, 1, 8, 0, 0, 0, 0,    6, 0x10, 8, 1, 0x5A, 3, 0x03,
                          8, 0,    0, 0, 0, 8, 1, 3, 0x10, 0, 0,    8, 0, 0,    0};
  Bytes dest(2, 0);
  const TDecryptResult r = RunDecryption(xorFirst, Bytes{0x0F}, 8, 16384, dest, Bounded());
  EXPECT_FALSE(r.Failed);
  EXPECT_EQ(r.Length, 1);
  EXPECT_EQ(dest[0], 0x0F ^ 0x5A);
}

}  // namespace
