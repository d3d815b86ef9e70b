// Reading TZX and TAP files: load codes, the block walk, and bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/tape_from_bytes.h"
#include "tape/auxproc.h"
#include "tape/load_messages.h"
#include "tape/tapes.h"

namespace {

// A tape that already holds something, to show that failures keep it.
void FillWithSomething(TTape& tape) { ASSERT_EQ(LoadBytes(tape, TapeBuilder().Text("previous").File()), 0); }

// Loads each file over a tape that already holds one text block. Codes below 16 replace that tape,
// even when the file is cut short; codes from 16 up must leave it untouched.
TEST(LoadTzx, CodesForHeadersAndTruncation) {
  struct Case {
    const char* Name;
    Bytes File;
    int Code;
    // For codes from 16 up this is the count of the tape kept, which is the one text block, and
    // says nothing about the file.
    int Blocks;
  };
  const Bytes good = TapeBuilder().Standard(1000, {0, 1, 2}).File();
  Bytes badSignature = good;
  // Byte 7 closes the signature and should be 0x1A; bytes 8 and 9, changed below, are the major
  // and minor version.
  badSignature[7] = 0x1B;
  Bytes major2 = good;
  major2[8] = 2;
  Bytes minor21 = good;
  minor21[9] = 21;
  Bytes truncated = TapeBuilder().Standard(1000, {0, 1, 2}).Text("abc").File();
  // Takes the "c" off the text, so the second block is incomplete and only the first one is kept.
  truncated.pop_back();
  Bytes truncatedMinor21 = truncated;
  truncatedMinor21[9] = 21;
  // When a file is both cut and of minor 21, code 2 wins over code 1. "fields cut" has 10 of the
  // 18 field bytes a turbo block needs. The length 0xFFFFFFFF must not wrap round: added to the 20
  // field bytes in 32 bits it would come to 19 and seem to fit. The unknown block can be stepped
  // over because a four-byte length follows its ID.
  const Case cases[] = {
      {"complete", good, 0, 1},
      {"header only", TapeBuilder().File(), 0, 0},
      {"minor 21", minor21, 1, 1},
      {"last block cut", truncated, 2, 1},
      {"cut and minor 21", truncatedMinor21, 2, 1},
      {"fields cut", TapeBuilder().Raw(0x11, Bytes(10, 0)).File(), 2, 0},
      {"length field past the end",
       TapeBuilder().Text("x").Raw(0x35, Bytes(16, ' ') + DWord(0xFFFFFFFF)).File(), 2, 1},
      {"unknown id", TapeBuilder().Raw(0x77, DWord(3) + Bytes{1, 2, 3}).File(), 0, 1},
      {"bad signature", badSignature, 17, 1},
      {"major 2", major2, 18, 1},
      {"nine bytes", Bytes(good.begin(), good.begin() + 9), 16, 1},
      {"empty", Bytes{}, 16, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    WriteFile(dir.Path("t.tzx"), c.File);
    TTape tape;
    FillWithSomething(tape);
    const Bytes before = tape.Image;
    EXPECT_EQ(LoadInto(tape, dir.Path("t.tzx")), c.Code);
    EXPECT_EQ(tape.LastBlock, c.Blocks);
    if (c.Code >= 16) {
      // The checks below describe a loaded file. They also read c.File[9], which the empty and the
      // nine-byte file do not have.
      EXPECT_EQ(tape.Image, before);
      continue;
    }
    // Blocks count from 1, so a tape without blocks reads entry 0 here, and its end must match the
    // image size too. The image has to stop where the last whole block stops, with the bytes of a
    // cut block dropped.
    const TBlockEntry& last = tape.Blocks[tape.LastBlock];
    EXPECT_EQ(tape.Image.size(), size_t(last.Offset + last.Length));
    EXPECT_EQ(tape.LoadedMinor, c.File[9]);
  }
}

TEST(LoadTzx, UnreadableThingsKeepTheTape) {
  TempDir dir;
  ::mkdir(dir.Path("folder.tzx").c_str(), 0755);
  ::mkdir(dir.Path("folder.tap").c_str(), 0755);
  // Has to be written before its rights are taken away.
  TapeBuilder().Text("secret").Save(dir.Path("locked.tzx"));
  ::chmod(dir.Path("locked.tzx").c_str(), 0);
  const bool canReadAnyway = ::geteuid() == 0;  // root reads files without rights
  for (const char* name : {"missing.tzx", "folder.tzx", "folder.tap", "missing.tap", "locked.tzx"}) {
    if (canReadAnyway && std::string(name) == "locked.tzx") continue;
    SCOPED_TRACE(name);
    TTape tape;
    FillWithSomething(tape);
    const Bytes before = tape.Image;
    EXPECT_EQ(LoadInto(tape, dir.Path(name)), 16);
    EXPECT_EQ(tape.Image, before);
    EXPECT_EQ(tape.LastBlock, 1);
  }
}

// The tape read comes back as a value with its code; a file that cannot be
// loaded gives an empty tape. Either has the image limit it was read with.
TEST(LoadFromFile, ReturnsTheTapeOrAnEmptyOne) {
  TempDir dir;
  TapeBuilder().Text("abc").Save(dir.Path("t.tzx"));
  // The file is 15 bytes long: a header of 10, then ID, length byte and three characters. A limit
  // of 14 is therefore the largest that refuses it.
  const TLoadResult loaded = LoadFromFile(dir.Path("t.tzx"), 1000);
  EXPECT_EQ(loaded.Code, TLoadCode::Loaded);
  EXPECT_EQ(loaded.Tape.LastBlock, 1);
  EXPECT_EQ(loaded.Tape.ImageLimit, 1000);
  const TLoadResult refused = LoadFromFile(dir.Path("t.tzx"), 14);  // the file has 15 bytes
  EXPECT_EQ(refused.Code, TLoadCode::ReadError);
  // Pins the number as well as the name, since other tests compare the result of LoadInto with
  // plain numbers.
  EXPECT_EQ(int(refused.Code), 19);
  EXPECT_EQ(refused.Tape.LastBlock, 0);
  // Just the header, as an empty tape still has one.
  EXPECT_EQ(refused.Tape.Image.size(), 10u);
  EXPECT_EQ(refused.Tape.ImageLimit, 14);
  EXPECT_EQ(LoadCodeMessage(refused.Code), "File read error.");
}

// The header of the second file starts with "Z", 0x5A, which the block walk meets as a block ID.
// All 10 header bytes become that one block, its ID included in the length, and the pause after it
// is block 3. The version reported is that of the first header, 10 and not 20.
TEST(LoadTzx, JoinedFilesGiveAGlueBlock) {
  const Bytes first = TapeBuilder(10).Standard(1000, {0, 1}).File();
  const Bytes second = TapeBuilder(20).Pause(0).File();
  TempDir dir;
  WriteFile(dir.Path("joined.tzx"), first + second);
  TTape tape;
  ASSERT_EQ(LoadInto(tape, dir.Path("joined.tzx")), 0);
  ASSERT_EQ(tape.LastBlock, 3);
  EXPECT_EQ(tape.BlockId(2), 0x5A);
  EXPECT_EQ(tape.Blocks[2].Length, 10);
  EXPECT_EQ(tape.BlockId(3), 0x20);
  EXPECT_EQ(tape.LoadedMinor, 10);
}

// Letter case does not matter, and only the extension of the file's own name counts: "dir.tap/x"
// has none and is read as TZX.
TEST(LoadTap, ExtensionChoosesTheFormat) {
  // The same bytes are a TAP file of one block, and no TZX file at all.
  const Bytes tap = Word(2) + Bytes{0xFF, 0xFF};
  TempDir dir;
  ::mkdir(dir.Path("dir.tap").c_str(), 0755);
  // Read as TAP: code 0. Read as TZX: too short for a signature, code 16.
  const std::pair<const char*, int> cases[] = {
      {"TAPE.tap", 0}, {"x.TaP", 0}, {"x.tzx", 16}, {"x.bin", 16}, {"x", 16}, {"dir.tap/x", 16},
  };
  for (const auto& [name, code] : cases) {
    SCOPED_TRACE(name);
    WriteFile(dir.Path(name), tap);
    TTape tape;
    tape.NewTape();
    EXPECT_EQ(LoadInto(tape, dir.Path(name)), code);
  }
}

// Each TAP entry, a length word and its bytes, becomes a block 0x10. An entry of length 0 gives no
// block, and an entry cut short is dropped whole with code 2. A lone byte cannot hold a length
// word and gives code 3, while an empty file is a valid tape without blocks.
TEST(LoadTap, BlocksBecomeStandardSpeedData) {
  struct Case {
    const char* Name;
    Bytes File;
    int Code;
    std::vector<int> Lengths;
  };
  const Bytes b19 = Word(19) + Bytes(19, 7);
  const Bytes b4 = Word(4) + Bytes{0xFF, 1, 2, 0xFC};
  const Case cases[] = {
      {"two blocks", b19 + b4, 0, {19, 4}}, {"zero-length entry", b19 + Word(0) + b4, 0, {19, 4}},
      {"one byte", Bytes{5}, 3, {}},        {"last block short", b19 + Word(10) + Bytes{1, 2, 3}, 2, {19}},
      {"empty file", Bytes{}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    WriteFile(dir.Path("t.tap"), c.File);
    TTape tape;
    FillWithSomething(tape);
    EXPECT_EQ(LoadInto(tape, dir.Path("t.tap")), c.Code);
    // A TAP file carries no version, so -1 stands for none, while the header made for the image
    // has minor 0.
    EXPECT_EQ(tape.LoadedMinor, -1);
    EXPECT_EQ(tape.Image[9], 0);
    // Must stop the test on a mismatch, because the loop indexes c.Lengths by block number.
    ASSERT_EQ(tape.LastBlock, int(c.Lengths.size()));
    // Starts with the 10 header bytes; each block adds its data plus 5 for ID, pause and length.
    // Blocks of 19 and 4 bytes give 10 + 24 + 9 = 43.
    size_t size = 10;
    for (int i = 1; i <= tape.LastBlock; ++i) {
      EXPECT_EQ(tape.BlockId(i), 0x10);
      // The pause is not in the TAP file; the loader supplies 1000 ms.
      EXPECT_EQ(GetU16(tape.Body(i)), 1000);
      EXPECT_EQ(GetU16(tape.Body(i) + 2), c.Lengths[i - 1]);
      size += 5 + c.Lengths[i - 1];
    }
    EXPECT_EQ(tape.Image.size(), size);
  }
}

}  // namespace
