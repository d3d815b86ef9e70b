// A failed edit changes nothing: the edits that grow a tape are refused at its
// size limit, and edits and loads that run out of memory part way leave the
// tape as it was. Running out of memory is made to happen by this test
// program's operator new, which can be told to fail one allocation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <tuple>

#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"
#include "tape/errors.h"
#include "tape/tapes.h"

namespace {

// Allocations to let through before one fails; -1 lets all through.
thread_local long AllocationsBeforeFailure = -1;

void* Allocate(std::size_t size) {
  if (AllocationsBeforeFailure == 0) {
    AllocationsBeforeFailure = -1;
    throw std::bad_alloc();
  }
  if (AllocationsBeforeFailure > 0) --AllocationsBeforeFailure;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every form that allocates with malloc or frees with free is replaced, so
// that new and delete stay paired whichever form a library calls.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// Everything of a tape that a failed edit must leave as it was.
struct TSnapshot {
  explicit TSnapshot(const TTape& tape) : Image(tape.Image), LastBlock(tape.LastBlock) {
    for (const TBlockEntry& e : tape.Blocks) Entries.emplace_back(e.Offset, e.Length);
  }
  bool operator==(const TSnapshot&) const = default;

  Bytes Image;
  int LastBlock;
  std::vector<std::tuple<int32_t, int32_t>> Entries;
};

const Bytes EditedFile =
    TapeBuilder().Text("ab").PureData({1, 2, 3}).Pause(5).Group("group").Text("xyz").GroupEnd().File();

// The tape the edits work on, with no spare capacity, so that growing it must
// allocate.
void LoadEdited(TTape& tape) {
  tape.ImageLimit = MaxImageSize;
  ASSERT_EQ(LoadBytes(tape, EditedFile), 0);
  tape.Image.shrink_to_fit();
  tape.Blocks.shrink_to_fit();
}

struct TEdit {
  const char* Name;
  std::function<void(TTape&)> Run;
};

// The edits that grow the tape, and a move, which needs room for the blocks
// it puts aside.
std::vector<TEdit> Edits(const TTape& other) {
  return {
      {"AddBlock", [](TTape& t) { t.AddBlock(0x14, 100); }},
      {"AddBlock POKEs", [](TTape& t) { t.AddBlock(tplPokes); }},
      {"ResizeBlock", [](TTape& t) { t.ResizeBlock(2, t.Blocks[2].Offset + 3, 40); }},
      {"CopyBlocksWithin", [](TTape& t) { t.CopyBlocksWithin(2, 5, 3); }},
      {"CopyBlocksWithin to the end", [](TTape& t) { t.CopyBlocksWithin(1, 0, 6); }},
      {"InsertBlocksFrom", [&other](TTape& t) { t.InsertBlocksFrom(other, 1, 3, 2); }},
      {"SetBlockData", [](TTape& t) { t.SetBlockData(2, Bytes(50, 7), 8); }},
      {"MoveBlocks", [](TTape& t) { t.MoveBlocks(1, 0, 2); }},
  };
}

}  // namespace

TEST(EditFailure, GrowingPastTheLimitIsRefused) {
  TTape other;
  ASSERT_EQ(LoadBytes(other, TapeBuilder().Pause(1).Text("other").Pause(2).File()), 0);
  for (const TEdit& edit : Edits(other)) {
    if (std::string(edit.Name) == "MoveBlocks") continue;
    SCOPED_TRACE(edit.Name);
    TTape tape;
    LoadEdited(tape);
    edit.Run(tape);
    const int64_t grown = int64_t(tape.Image.size());
    ASSERT_GT(grown, int64_t(EditedFile.size()));

    // One byte short of the room it needs: refused, and nothing changes.
    LoadEdited(tape);
    tape.ImageLimit = grown - 1;
    const TSnapshot before(tape);
    EXPECT_THROW(edit.Run(tape), ETapeTooLarge);
    EXPECT_TRUE(TSnapshot(tape) == before);
    // Exactly the room it needs: done.
    tape.ImageLimit = grown;
    EXPECT_NO_THROW(edit.Run(tape));
    EXPECT_EQ(int64_t(tape.Image.size()), grown);
  }
}

TEST(EditFailure, RunningOutOfMemoryChangesNothing) {
  TTape other;
  ASSERT_EQ(LoadBytes(other, TapeBuilder().Pause(1).Text("other").Pause(2).File()), 0);
  for (const TEdit& edit : Edits(other)) {
    SCOPED_TRACE(edit.Name);
    // Fail the first allocation the edit makes, then the second, and so on,
    // until it runs through.
    int failures = 0;
    for (long allowed = 0; allowed < 100; ++allowed) {
      TTape tape;
      LoadEdited(tape);
      const TSnapshot before(tape);
      AllocationsBeforeFailure = allowed;
      try {
        edit.Run(tape);
        AllocationsBeforeFailure = -1;
        break;
      } catch (const std::bad_alloc&) {
        AllocationsBeforeFailure = -1;
        ++failures;
        EXPECT_TRUE(TSnapshot(tape) == before) << "allocation " << allowed;
      }
    }
    EXPECT_GT(failures, 0);  // the edit did allocate
  }
}

TEST(EditFailure, LoadingRefusedOrOutOfMemoryKeepsTheTape) {
  TempDir dir;
  const Bytes tzx = TapeBuilder().Standard(1000, Bytes(19, 1)).Pause(0).Text("abc").File();
  const Bytes tap = Word(19) + Bytes(19, 1) + Word(4) + Bytes{0xFF, 1, 2, 3};
  WriteFile(dir.Path("t.tzx"), tzx);
  WriteFile(dir.Path("t.tap"), tap);

  // A TZX file larger than the tape may hold is not read.
  TTape tape;
  LoadEdited(tape);
  const TSnapshot before(tape);
  tape.ImageLimit = int64_t(tzx.size()) - 1;
  EXPECT_EQ(LoadInto(tape, dir.Path("t.tzx")), 19);
  EXPECT_TRUE(TSnapshot(tape) == before);
  // A TAP file is read up to the block that would pass the limit.
  tape.ImageLimit = 10 + 5 + 19 + 5 + 3;
  EXPECT_EQ(LoadInto(tape, dir.Path("t.tap")), 3);
  EXPECT_EQ(tape.LastBlock, 1);

  for (const char* name : {"t.tzx", "t.tap"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.Path(name);
    int failures = 0;
    for (long allowed = 0; allowed < 100; ++allowed) {
      LoadEdited(tape);
      const TSnapshot unchanged(tape);
      AllocationsBeforeFailure = allowed;
      const int code = LoadInto(tape, path);
      const bool failed = AllocationsBeforeFailure == -1;
      AllocationsBeforeFailure = -1;
      if (!failed) {
        EXPECT_EQ(code, 0);
        break;
      }
      ++failures;
      EXPECT_EQ(code, 19) << "allocation " << allowed;
      EXPECT_TRUE(TSnapshot(tape) == unchanged) << "allocation " << allowed;
    }
    EXPECT_GT(failures, 0);
  }
}
