// Reading PZX files: what each block becomes, and damaged or hostile files
// refused or cut with the right load code, without reading outside the file
// or growing without bound. (That the blocks play the file's pulses is
// checked against tape2pulses in tests/signal/pzx_peer_test.cpp.)
#include "tape/pzx_read.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"
#include "support/tape_invariants.h"
#include "tape/block_fields.h"
#include "tape/block_layout.h"
#include "tape/load_messages.h"

namespace pzx_read_test {

// Builds PZX files in memory, reads them with ReadPzx or through the general loader, and compares
// the load code, the block IDs and the block fields that come out. This helper writes a tag, the
// true length of the body and the body, so a damaged file is made by cutting its bytes or giving a
// body that is too short for its tag. Read empties the tape before reading, and Ids turns the
// result into one line that is easy to compare.
Bytes Block(const std::string& tag, const Bytes& body) {
  return Bytes(tag.begin(), tag.end()) + DWord(uint32_t(body.size())) + body;
}
// The version comes first in the body, and the information strings follow it directly.
Bytes Header(uint8_t major = 1, uint8_t minor = 0, const std::string& info = "") {
  return Block("PZXT", Bytes{major, minor} + Bytes(info.begin(), info.end()));
}
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
// Works on its own copy of the bytes. n must not be greater than their number, because the
// unsigned subtraction would wrap to a huge size.
Bytes Cut(Bytes bytes, size_t n) {
  bytes.resize(bytes.size() - n);
  return bytes;
}
Bytes Repeat(const Bytes& bytes, int n) {
  Bytes out;
  for (int k = 0; k < n; ++k) out = out + bytes;
  return out;
}

// The IDs of the blocks, in hexadecimal.
std::string Ids(const TTape& tape) {
  std::string ids;
  for (int i = 1; i <= tape.LastBlock; ++i) {
    // Room for two digits and the ending zero; an ID is one byte.
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", tape.BlockId(i));
    ids += (ids.empty() ? "" : " ") + std::string(hex);
  }
  return ids;
}

// NewTape comes first so that blocks from an earlier read cannot be taken for blocks of this file.
// The limit is handed over as an argument, which lets a case use a small one.
TLoadCode Read(TTape& tape, const Bytes& file, int64_t limit = MaxImageSize) {
  tape.NewTape();
  return ReadPzx(tape, file, limit);
}

// Ids is compared only when IsLoaded accepts the code, so for a refused file the text in the table
// is not checked.
struct TReadCase {
  const char* Name;
  Bytes File;
  TLoadCode Code;
  const char* Ids;  // the blocks read (nullptr: not looked at)
  int64_t Limit = MaxImageSize;
};

TEST(PzxRead, CodesAndBlocks) {
  // The high bit marks a repeat count: ten pulses of 2000. It is read as a signal level block and
  // a pure tone, "2B 12", which in the damaged files below shows that what came before the damage
  // is kept.
  const Bytes tone = Block("PULS", Word(0x8000 | 10) + Word(2000));
  // Two pulses for a 0 bit and two for a 1 bit, equal within each pair, as a pure data block can
  // hold them.
  const Bytes romSymbols = Bytes{2, 2} + Word(855) + Word(855) + Word(1710) + Word(1710);
  // A 0 bit is 855 then 0 and a 1 bit is 0 then 855. The pulses of a pair differ, so a single
  // length per bit cannot describe them.
  const Bytes oddSymbols = Bytes{2, 2} + Word(855) + Word(0) + Word(0) + Word(855);
  // Lengths are in T-states, 3500 to a millisecond. In the case with a pause after the tail, 3500
  // + 7000 make 3 ms that fit into the data block, so no block of their own appears. A set high
  // bit in a length word means that a low word follows: 0x8001 and 0 are 65536, one more than 16
  // bits hold, so these pulses come back as a sequence and not as a tone. The cases that end in
  // ReadError are short files that ask for very much output.
  const TReadCase cases[] = {
      {"empty", {}, TLoadCode::NotPzx, ""},
      {"another format", TapeBuilder().Pause(5).File(), TLoadCode::NotPzx, ""},
      {"first block not PZXT", tone + Header(), TLoadCode::NotPzx, ""},
      {"header only", Header(), TLoadCode::Loaded, ""},
      {"major 0", Header(0, 3) + tone, TLoadCode::PzxWrongMajor, ""},
      {"major 2 joined on later", Header() + tone + Header(2), TLoadCode::PzxWrongMajor, ""},
      {"newer minor", Header(1, 1) + tone, TLoadCode::PzxNewerMinor, "2B 12"},
      {"unknown blocks skipped", Header() + Block("xtra", {1, 2, 3}) + tone + Block("INLY", {}),
       TLoadCode::PzxSkippedBlocks, "2B 12"},
      {"browse point and stops",
       Header() + Block("BRWS", Text("Side A")) + Block("STOP", Word(0)) + Block("STOP", Word(1)) +
           Block("STOP", Word(7)),
       TLoadCode::Loaded, "30 20 2A 20"},
      {"data with a pause after its tail",
       Header() + Block("DATA", DWord(0x80000010) + Word(3500) + romSymbols + Bytes{1, 2}) +
           Block("PAUS", DWord(7000)),
       TLoadCode::Loaded, "14"},
      {"data whose symbols end in a pulse of no length",
       Header() + Block("DATA", DWord(8) + Word(0) + oddSymbols + Bytes{0x5A}), TLoadCode::Loaded, nullptr},
      {"block past the end", Header() + tone + Cut(Block("PULS", Word(100) + Word(200)), 2),
       TLoadCode::Truncated, "2B 12"},
      {"block header cut", Header() + tone + Text("PUL"), TLoadCode::Truncated, "2B 12"},
      {"PZXT without its version", Block("PZXT", {1}), TLoadCode::Truncated, ""},
      {"PULS repeat count without a pulse", Header() + tone + Block("PULS", Word(0x8003)),
       TLoadCode::Truncated, "2B 12"},
      {"PULS long pulse without its low word", Header() + Block("PULS", Word(0x8001) + Word(0x8001)),
       TLoadCode::Truncated, ""},
      {"DATA shorter than its header, after pulses", Header() + tone + Block("DATA", {1, 2, 3}),
       TLoadCode::Truncated, "2B 12"},
      {"PAUS short after data",
       Header() + Block("DATA", DWord(0x80000008) + Word(3500) + romSymbols + Bytes{1}) +
           Block("PAUS", {1, 2}),
       TLoadCode::Truncated, "14 13"},
      {"DATA shorter than its symbols", Header() + Block("DATA", DWord(8) + Word(0) + Bytes{200, 200}),
       TLoadCode::Truncated, ""},
      {"DATA claiming 2^31 bits",
       Header() + Block("DATA", DWord(0x7FFFFFFF) + Word(0) + oddSymbols + Bytes{1, 2, 3}),
       TLoadCode::Truncated, ""},
      {"PAUS short", Header() + Block("PAUS", {1, 2}), TLoadCode::Truncated, ""},
      {"STOP short", Header() + Block("STOP", {1}), TLoadCode::Truncated, ""},
      // Each entry asks for 32767 pulses of 613 seconds.
      {"pulses beyond the limit",
       Header() + Block("PULS", Repeat(Word(0xFFFF) + Word(0xFFFF) + Word(0xFFFF), 4)), TLoadCode::ReadError,
       "", 1 << 20},
      // Under the 2 GB image limit, yet a thousand times more long pulses
      // than some 22 hours of signal: refused before the work is done.
      {"long pulses beyond any cassette",
       Header() + Block("PULS", Word(0xFFFF) + Word(0xFFFF) + Word(0xFFFF)), TLoadCode::ReadError, ""},
      {"long pulses within reason", Header() + Block("PULS", Word(0x8003) + Word(0x8001) + Word(0)),
       TLoadCode::Loaded, "2B 13"},
      {"data pulses beyond the limit",
       Header() + Block("DATA", DWord(8 * 4096) + Word(0) + oddSymbols + Bytes(4096, 0x24)),
       TLoadCode::ReadError, "", 4096},
  };
  for (const TReadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTape tape;
    EXPECT_EQ(Read(tape, c.File, c.Limit), c.Code);
    // The tape must be sound and within the limit after a refused file as well, so these two
    // checks do not depend on the code.
    EXPECT_TRUE(TapeInvariantsHold(tape));
    EXPECT_LE(int64_t(tape.Image.size()), c.Limit);
    if (IsLoaded(c.Code) && c.Ids) {
      EXPECT_EQ(Ids(tape), c.Ids);
    }
  }
}

TEST(PzxRead, HeaderBrowsePointAndDataFields) {
  TTape tape;
  // The length 39 is given because the strings are separated by zero bytes, and a plain literal
  // would end at the first one. It must be counted again when the text changes.
  const Bytes file = Header(1, 0, std::string("Title\0Author\0A. B.\0Colour\0green\0Comment", 39)) +
                     Block("BRWS", Text("Level 2")) +
                     Block("DATA", DWord(0x80000000 | 12) + Word(3500) + Bytes{2, 2} + Word(500) + Word(500) +
                                       Word(1000) + Word(1000) + Bytes{0xAB, 0xC0}) +
                     Block("PAUS", DWord(3500 * 249));
  ASSERT_EQ(Read(tape, file), TLoadCode::Loaded);
  ASSERT_EQ(Ids(tape), "32 30 14");
  // The title, a known key, an unknown one kept as a comment, a key without
  // its value.
  const Bytes archive = Word(1 + 7 + 7 + 15 + 2) + Bytes{4} + Bytes{0x00, 5} + Text("Title") +
                        Bytes{0x02, 5} + Text("A. B.") + Bytes{0xFF, 13} + Text("Colour: green") +
                        Bytes{0xFF, 0};
  // A block's Length includes its ID byte and Body starts after it, hence the - 1.
  EXPECT_EQ(Bytes(tape.Body(1), tape.Body(1) + tape.Blocks[1].Length - 1), archive);
  EXPECT_EQ(Bytes(tape.Body(2), tape.Body(2) + tape.Blocks[2].Length - 1), Bytes{7} + Text("Level 2"));
  // Pure data: the tail and the PAUS after it are the block's pause.
  const TBlockFields f(tape, 3);
  EXPECT_EQ(f.Get(PureDataLayout::ZeroPulse), 500u);
  EXPECT_EQ(f.Get(PureDataLayout::OnePulse), 1000u);
  // 12 bits fill one byte and 4 bits of the next, so 2 bytes of data are kept, with 4 bits used in
  // the last.
  EXPECT_EQ(f.Get(PureDataLayout::UsedBits), 4u);
  // The tail of 3500 T-states is 1 ms and the PAUS block 249 ms, together 250.
  EXPECT_EQ(f.Get(PureDataLayout::Pause), 250u);
  EXPECT_EQ(f.Get(PureDataLayout::DataLength), 2u);
}

// The ROM's blocks come back as Standard speed and Turbo speed blocks, with
// their pilot, sync and pause in the fields.
TEST(PzxRead, PilotAndSyncBeforeDataMakeADataBlock) {
  TTape tape;
  // The path is relative, so the test has to run from the directory that holds tests.
  ASSERT_EQ(LoadInto(tape, "tests/data/pzx_every_block.pzx"), 0);
  EXPECT_EQ(Ids(tape), "32 2B 10 30 2B 13 11 13 2B 13 2B 14 2B 20 2A 2B 13 20");
  // Block 3 is the one with ID 10 in the list above, and block 7 the one with ID 11; these numbers
  // must follow the list if the file changes.
  const TBlockFields standard(tape, 3);
  EXPECT_EQ(standard.Get(StandardSpeedLayout::Pause), 100u);
  EXPECT_EQ(standard.Get(StandardSpeedLayout::DataLength), 19u);
  const TBlockFields turbo(tape, 7);
  EXPECT_EQ(turbo.Get(TurboSpeedLayout::PilotPulse), 2000u);
  EXPECT_EQ(turbo.Get(TurboSpeedLayout::PilotLength), 1500u);
  EXPECT_EQ(turbo.Get(TurboSpeedLayout::Sync1), 600u);
  EXPECT_EQ(turbo.Get(TurboSpeedLayout::Sync2), 700u);
  EXPECT_EQ(turbo.Get(TurboSpeedLayout::UsedBits), 5u);
  EXPECT_EQ(turbo.Get(TurboSpeedLayout::Pause), 0u);
}

// PZX is read by its extension or by its signature, and its codes have
// their own messages.
TEST(PzxRead, FoundByNameOrSignature) {
  const Bytes pzx = Header() + Block("PULS", Word(1000));
  TTape tape;
  // The signature decides here against the extension .tzx. The next two loads show that the
  // extension is matched in either case, and that a TZX file named .pzx is refused and not read by
  // its own signature.
  EXPECT_EQ(LoadBytes(tape, pzx, ".tzx"), int(TLoadCode::Loaded));
  EXPECT_EQ(Ids(tape), "2B 13");
  EXPECT_EQ(LoadBytes(tape, pzx, ".PZX"), int(TLoadCode::Loaded));
  EXPECT_EQ(LoadBytes(tape, TapeBuilder().Pause(5).File(), ".pzx"), int(TLoadCode::NotPzx));
  EXPECT_EQ(LoadCodeMessage(TLoadCode::NotPzx), "Unrecognized PZX signature.");
  EXPECT_EQ(LoadCodeMessage(TLoadCode::PzxWrongMajor), "Major version of the PZX file is different from 1.");
  EXPECT_EQ(LoadCodeMessage(TLoadCode::PzxNewerMinor), "PZX file version is greater than 1.0.");
  EXPECT_EQ(LoadCodeMessage(TLoadCode::PzxSkippedBlocks), "Unknown PZX blocks were skipped.");
}

}  // namespace pzx_read_test
