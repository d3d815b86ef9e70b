// Writing PZX: the blocks the signal becomes, the bytes of a small tape, the
// round trip TZX -> PZX -> TZX -> PZX (the same PZX bytes, the same signal),
// and the warning about what PZX cannot hold.
#include "signal/pzx_write.h"

#include <gtest/gtest.h>

#include <string>

#include "signal/walk_pulses.h"
#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"
#include "tape/auxproc.h"
#include "tape/errors.h"
#include "tape/pzx_read.h"
#include "tape/tape_read.h"

namespace pzx_write_test {

// The tags of a PZX file's blocks, joined by spaces.
std::string Tags(const Bytes& pzx) {
  std::string tags;
  // A block is a four-byte tag, a four-byte length and that many body bytes, so the next tag is 8
  // + length further on: a PZXT block of 17 bytes at 0 puts the next one at 25. A tail shorter
  // than 8 bytes ends the walk.
  for (size_t at = 0; at + 8 <= pzx.size(); at += 8 + GetU32(pzx.data() + at + 4))
    tags += (tags.empty() ? "" : " ") + std::string(pzx.begin() + long(at), pzx.begin() + long(at) + 4);
  return tags;
}

TTape TapeOf(const Bytes& file) {
  TTape tape;
  // The ASSERT macros of GoogleTest return without a value and so cannot be used in a function
  // that returns a tape. A failed load is recorded here and the test goes on.
  EXPECT_EQ(LoadBytes(tape, file), 0);
  return tape;
}

TTape ReadBack(const Bytes& pzx) {
  TTape tape;
  tape.NewTape();
  EXPECT_EQ(ReadPzx(tape, pzx, MaxImageSize), TLoadCode::Loaded);
  return tape;
}

// A Generalized data block without pilot: symbols of npd pulses each as
// {flags, pulses...}, then the data bytes for totd symbols.
Bytes Generalized(uint16_t pause, int npd, const std::vector<std::vector<uint16_t>>& symbols, uint32_t totd,
                  const Bytes& data) {
  // The zero pilot count means that no pilot table or stream follows. The alphabet size has one
  // byte, in which 256 symbols are stored as 0.
  Bytes body = Word(pause) + DWord(0) + Bytes{0, 0} + DWord(totd) +
               Bytes{uint8_t(npd), uint8_t(symbols.size() == 256 ? 0 : symbols.size())};
  for (const std::vector<uint16_t>& symbol : symbols) {
    body.push_back(uint8_t(symbol[0]));
    // Index 0 holds the flags, so pulse k is at k + 1. Every symbol must fill npd words, and a
    // shorter one is padded with zeros: {0, 600} with npd 2 gives 600, 0.
    for (int k = 0; k < npd; ++k) body = body + Word(k + 1 < int(symbol.size()) ? symbol[size_t(k) + 1] : 0);
  }
  body = body + data;
  // The length in front does not count its own four bytes.
  return DWord(uint32_t(body.size())) + body;
}

Bytes SetLevel(uint8_t level) { return DWord(1) + Bytes{level}; }

struct TWriteCase {
  const char* Name;
  Bytes File;
  // The expected result of Tags() for the written file, with the leading PZXT included.
  const char* Tags;
};

// Each tape, written, gives these blocks; read back and written again it
// gives the same bytes, and every tape plays the same signal.
TEST(PzxWrite, BlocksAndRoundTrip) {
  // A 19-byte header: flag 0, type 3, a name padded to ten characters, then length 1 and two words
  // of 0x8000, low byte first. The flag 0 gives the long pilot, the 0xFF of the block after it the
  // short one.
  const Bytes header = {0x00, 0x03, 'n', 'a', 'm', 'e',  ' ', ' ',  ' ', ' ',
                        ' ',  ' ',  1,   0,   0,   0x80, 0,   0x80, 0x00};
  // In the case with set levels, a pause normally starts with 1 ms at the toggled level. After
  // level 0 that part is low too, so the pause is one PAUS; after level 1 it is high and needs a
  // PULS before the PAUS. In the two-bit case, 0x1B 0x40 reads as the symbols 0 1 2 3 1.
  const TWriteCase cases[] = {
      {"standard with pause", TapeBuilder().Standard(1000, header).Standard(0, {0xFF, 1, 2, 3}).File(),
       "PZXT PULS DATA PAUS PULS DATA"},
      {"turbo, partial byte, then a tone taken as its tail",
       TapeBuilder().Turbo({0xFF, 0xA0}, 3, 0).PureTone(1500, 3).File(), "PZXT PULS DATA PULS"},
      {"pure data with pauses of 1 and 2 ms",
       TapeBuilder().PureData({0x12}, 8, 1).PureData({0x34}, 8, 2).Pause(1).Pause(2).File(),
       "PZXT DATA PAUS DATA PAUS PULS PAUS PULS PAUS"},
      {"pauses after set signal levels",
       TapeBuilder()
           .Pulses({800})
           .Raw(0x2B, SetLevel(0))
           .Pause(3)
           .Raw(0x2B, SetLevel(1))
           .Pause(5)
           .Raw(0x2B, SetLevel(0))
           .Pause(7)
           .File(),
       "PZXT PULS PAUS PULS PAUS PAUS"},
      {"generalized: three pulses, a symbol that keeps the level",
       TapeBuilder()
           .Raw(0x19, Generalized(4, 3, {{0, 530, 520, 4689}, {1, 700, 0, 0}}, 12, {0x5A, 0x30}))
           .File(),
       "PZXT DATA PAUS"},
      {"generalized: two bits a symbol, levels forced",
       TapeBuilder()
           .Raw(0x19, Generalized(0, 2, {{0, 300, 300}, {0, 600}, {2, 900}, {3, 900, 100}}, 5, {0x1B, 0x40}))
           .Raw(0x19, Generalized(0, 1, {{2, 500}, {3, 500}}, 4, {0x50}))
           .File(),
       "PZXT PULS"},
      {"loop and jump unrolled, texts",
       TapeBuilder()
           .Group("grp")
           .Loop(3)
           .PureData({0x81}, 8, 0)
           .LoopEnd()
           .GroupEnd()
           .Jump(2)
           .PureTone(100, 9)
           .Text("done")
           .File(),
       "PZXT BRWS DATA DATA DATA BRWS"},
      {"direct recording, stops, message",
       TapeBuilder()
           .Raw(0x15, Word(100) + Word(0) + Bytes{8} + U24(2) + Bytes{0xF0, 0x0F})
           .Raw(0x2A, DWord(0))
           .Raw(0x31, Bytes{5, 3, 'a', 'b', 'c'})
           .Pause(0)
           .File(),
       "PZXT PULS STOP BRWS STOP"},
  };
  for (const TWriteCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TTape tape = TapeOf(c.File);
    const Bytes pzx = PzxImage(tape);
    EXPECT_EQ(Tags(pzx), c.Tags);
    const TTape back = ReadBack(pzx);
    // Equal bytes only show that writer and reader agree with each other; the signal comparison
    // below ties the result to the source tape.
    EXPECT_EQ(PzxImage(back), pzx);
    EXPECT_EQ(SignalOf(WalkPulses(back)), SignalOf(WalkPulses(tape)));
  }
}

TEST(PzxWrite, RealTapesRoundTrip) {
  for (const char* name : {"zesarux_explodingplanets.tzx", "eightyone_residos.tzx", "libspectrum_loop.tzx"}) {
    SCOPED_TRACE(name);
    TLoadResult loaded = LoadFromFile(std::string("tests/data/") + name);
    // Fatal, because the tape is used right after; a failure also skips the names that remain.
    ASSERT_TRUE(IsLoaded(loaded.Code));
    const Bytes pzx = PzxImage(loaded.Tape);
    const TTape back = ReadBack(pzx);
    EXPECT_EQ(PzxImage(back), pzx);
    EXPECT_EQ(SignalOf(WalkPulses(back)), SignalOf(WalkPulses(loaded.Tape)));
  }
}

// The bytes of a small tape, worked out by hand: the walk starts at level 0,
// so the first pulse is high and the PULS block begins with a pulse of no
// length; the pause's edge closes the pulses, its low part is the PAUS.
TEST(PzxWrite, BytesOfASmallTape) {
  const TTape tape =
      TapeOf(TapeBuilder()
                 .Raw(0x32, Word(12) + Bytes{2, 0x00, 2, 'T', 't', 0x02, 5, 'A', 'u', 't', 'h', 'r'})
                 .Pulses({1000, 40000})
                 .Pause(2)
                 .Text("hi")
                 .Raw(0x2A, DWord(0))
                 .File());
  // 40000 does not fit in 15 bits, so it takes three words: 0x8001 for a count of one, 0x8000 for
  // high bits of zero, then the low word. The 2 ms pause is split into 3500 T-states high, ending
  // PULS, and 3500 low in PAUS.
  const Bytes expected = Bytes{'P', 'Z', 'X', 'T'} + DWord(17) + Bytes{1, 0, 'T', 't', 0} +
                         Bytes{'A', 'u', 't', 'h', 'o', 'r', 0} + Bytes{'A', 'u', 't', 'h', 'r'} +  //
                         Bytes{'P', 'U', 'L', 'S'} + DWord(12) + Word(0) + Word(1000) + Word(0x8001) +
                         Word(0x8000) + Word(40000) + Word(3500) +                 //
                         Bytes{'P', 'A', 'U', 'S'} + DWord(4) + DWord(3500) +      //
                         Bytes{'B', 'R', 'W', 'S'} + DWord(2) + Bytes{'h', 'i'} +  //
                         Bytes{'S', 'T', 'O', 'P'} + DWord(2) + Word(1);
  EXPECT_EQ(PzxImage(tape), expected);
}

TEST(PzxWrite, WarningNamesWhatPzxCannotHold) {
  EXPECT_EQ(PzxLossWarning(TapeOf(TapeBuilder().Standard(1000, {0xFF}).Text("t").File())), "");
  const TTape tape = TapeOf(TapeBuilder()
                                .Raw(0x33, Bytes{1, 0, 0, 1})
                                .Custom("Decode info", {1, 2})
                                .Raw(0x34, Bytes(8, 0))
                                .Custom("POKEs", {0})
                                .Raw(0x33, Bytes{1, 0, 1, 1})
                                .File());
  // Five blocks give four names: the second Hardware type block is not repeated, and the names
  // follow the order of the tape.
  EXPECT_EQ(PzxLossWarning(tape),
            "PZX cannot hold these blocks, which are left out: Hardware type, Decode info, Emulation info, "
            "POKEs.");
}

TEST(PzxWrite, SaveChecksTheTapeAndKeepsABackup) {
  TempDir dir;
  const std::string name = dir.Path("out.PZX");
  EXPECT_TRUE(IsPzxName(name));
  EXPECT_FALSE(IsPzxName(dir.Path("out.tzx")));
  const TTape bad = TapeOf(TapeBuilder().Jump(0).File());
  EXPECT_THROW(SavePzx(bad, name, TRadix{}), EConvertError);
  // Checked before the good saves below, which create this file: the refused save must leave
  // nothing under the name.
  EXPECT_TRUE(ReadFile(name).empty());
  const TTape first = TapeOf(TapeBuilder().PureTone(100, 2).File());
  const TTape second = TapeOf(TapeBuilder().PureTone(200, 2).File());
  SavePzx(first, name, TRadix{});
  // The tones differ in length so that the two images can be told apart: the second save takes the
  // name, and the first file moves to the full name with .bak added.
  SavePzx(second, name, TRadix{});
  EXPECT_EQ(ReadFile(name), PzxImage(second));
  EXPECT_EQ(ReadFile(name + ".bak"), PzxImage(first));
}

}  // namespace pzx_write_test
