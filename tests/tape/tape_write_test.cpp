/*
 * Checks how WriteTapeImageFile puts an image on disk: the bytes that end up at the target, the
 * .bak copy of what stood there before, and the EInOutError raised when either one cannot be
 * written. Each test works in a TempDir of its own and compares whole file contents. Two tests
 * also count folder entries, so a leftover working file fails them even when both contents are
 * right.
 */
#include "tape/tape_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/expect_throw_msg.h"
#include "support/tape_builder.h"
#include "tape/errors.h"

namespace {

TEST(WriteTapeImageFile, NewFileHasNoBackup) {
  TempDir dir;
  const Bytes image = TapeBuilder().Pause(0).File();
  WriteTapeImageFile(dir.Path("new.tzx"), image);
  EXPECT_EQ(ReadFile(dir.Path("new.tzx")), image);
  EXPECT_FALSE(std::filesystem::exists(dir.Path("new.tzx.bak")));
}

TEST(WriteTapeImageFile, PreviousFileBecomesTheBackup) {
  TempDir dir;
  const Bytes first = TapeBuilder().Text("first").File();
  const Bytes second = TapeBuilder().Text("second").File();
  const Bytes third = TapeBuilder().Text("third").File();
  WriteTapeImageFile(dir.Path("game.tzx"), first);
  WriteTapeImageFile(dir.Path("game.tzx"), second);
  EXPECT_EQ(ReadFile(dir.Path("game.tzx")), second);
  EXPECT_EQ(ReadFile(dir.Path("game.tzx.bak")), first);
  WriteTapeImageFile(dir.Path("game.tzx"), third);  // an older backup is replaced
  EXPECT_EQ(ReadFile(dir.Path("game.tzx.bak")), second);
  // Nothing else is left in the folder.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path(""))) ++files;
  // The two entries are game.tzx and game.tzx.bak.
  EXPECT_EQ(files, 2);
}

TEST(WriteTapeImageFile, KeepsPermissionsAndLinks) {
  TempDir dir;
  const Bytes old = TapeBuilder().Text("old").File();
  const Bytes fresh = TapeBuilder().Text("new").File();
  std::filesystem::create_directory(dir.Path("real"));
  WriteFile(dir.Path("real/game.tzx"), old);
  ::chmod(dir.Path("real/game.tzx").c_str(), 0640);
  // A relative link target is resolved from the folder that holds the link, so this works whatever
  // the working directory of the test run is.
  std::filesystem::create_symlink("real/game.tzx", dir.Path("game.tzx"));
  WriteTapeImageFile(dir.Path("game.tzx"), fresh);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("game.tzx")));
  EXPECT_EQ(ReadFile(dir.Path("real/game.tzx")), fresh);
  // The backup is made beside the link, under the name the caller gave, and not beside the real
  // file. That is why the folder "real" must still hold one entry.
  EXPECT_EQ(ReadFile(dir.Path("game.tzx.bak")), old);
  struct stat info {};
  ASSERT_EQ(::stat(dir.Path("real/game.tzx").c_str(), &info), 0);
  // The mask removes the file type bits that st_mode also carries.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // Nothing temporary is left beside the file.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path("real"))) ++files;
  EXPECT_EQ(files, 1);
}

TEST(WriteTapeImageFile, BackupFailureWritesNothing) {
  TempDir dir;
  const Bytes old = TapeBuilder().Text("old").File();
  WriteFile(dir.Path("game.tzx"), old);
  // A folder in the backup's place cannot be replaced by the backup.
  std::filesystem::create_directory(dir.Path("game.tzx.bak"));
  // The file inside keeps the folder from being empty, as an empty folder can be removed by an
  // ordinary remove call.
  WriteFile(dir.Path("game.tzx.bak/keep"), {1});
  EXPECT_THROW_MSG(WriteTapeImageFile(dir.Path("game.tzx"), TapeBuilder().File()), EInOutError,
                   "Error writing the backup file");
  EXPECT_EQ(ReadFile(dir.Path("game.tzx")), old);
  EXPECT_EQ(ReadFile(dir.Path("game.tzx.bak/keep")), Bytes{1});
}

TEST(WriteTapeImageFile, TargetThatCannotBeWritten) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("folder.tzx"));
  // The message must name the target here, not the backup.
  EXPECT_THROW_MSG(WriteTapeImageFile(dir.Path("folder.tzx"), TapeBuilder().File()), EInOutError,
                   "Error writing the file " + dir.Path("folder.tzx"));
  EXPECT_THROW_MSG(WriteTapeImageFile(dir.Path("no/such/folder.tzx"), TapeBuilder().File()), EInOutError,
                   "Error writing the file " + dir.Path("no/such/folder.tzx"));
}

}  // namespace
