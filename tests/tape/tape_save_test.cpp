// Saving a tape: the check and the version first, the question about
// deprecated blocks, and a previous file that survives every failure.
#include "tape/tape_save.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "support/block_bodies.h"
#include "support/expect_throw_msg.h"
#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"
#include "tape/consistency.h"
#include "tape/errors.h"

namespace {

int FilesIn(const std::string& folder) {
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  return files;
}

// A question that records how often it was asked and gives one answer.
struct TAnswer {
  bool Yes;
  int Asked = 0;
  TAllowDeprecated Callable() {
    return [this] {
      ++Asked;
      return Yes;
    };
  }
};

TEST(SaveTape, WritesTheVersionTheTapeNeeds) {
  TempDir dir;
  TTape tape;
  // Written as 1.20, needs 1.10.
  ASSERT_EQ(LoadBytes(tape, TapeBuilder(20).Loop(2).Pause(1).LoopEnd().File()), 0);
  TAnswer answer{false};
  EXPECT_TRUE(SaveTape(tape, dir.Path("loop.tzx"), TRadix{}, answer.Callable()));
  EXPECT_EQ(answer.Asked, 0);
  EXPECT_EQ(ReadFile(dir.Path("loop.tzx")), TapeBuilder(10).Loop(2).Pause(1).LoopEnd().File());
  EXPECT_EQ(FilesIn(dir.Path("")), 1);  // a new file has no backup
}

TEST(SaveTape, InconsistentTapeWritesNothing) {
  TempDir dir;
  const Bytes old = TapeBuilder().Text("old").File();
  WriteFile(dir.Path("game.tzx"), old);
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, TapeBuilder().Pause(1).Jump(0).File()), 0);
  TAnswer answer{true};
  EXPECT_THROW_MSG(SaveTape(tape, dir.Path("game.tzx"), TRadix{}, answer.Callable()), EConvertError,
                   "Block 2: Wrong jump - infinite loop");
  EXPECT_EQ(ReadFile(dir.Path("game.tzx")), old);
  EXPECT_EQ(FilesIn(dir.Path("")), 1);
  EXPECT_THROW(SaveTape(tape, dir.Path("new.tzx"), TRadix{}, answer.Callable()), EConvertError);
  EXPECT_FALSE(std::filesystem::exists(dir.Path("new.tzx")));
}

TEST(SaveTape, DeprecatedBlocksAtVersion120) {
  TempDir dir;
  const Bytes old = TapeBuilder().Text("old").File();
  WriteFile(dir.Path("game.tzx"), old);
  TTape tape;
  const Bytes image =
      TapeBuilder(20).Raw(0x19, GeneralizedBody(2, 1, {}, 2, 1, 8, {0x55})).Raw(0x34, Bytes(8, 0)).File();
  ASSERT_EQ(LoadBytes(tape, image), 0);
  TAnswer no{false};
  EXPECT_FALSE(SaveTape(tape, dir.Path("game.tzx"), TRadix{}, no.Callable()));
  EXPECT_EQ(no.Asked, 1);
  EXPECT_EQ(ReadFile(dir.Path("game.tzx")), old);
  EXPECT_EQ(FilesIn(dir.Path("")), 1);
  EXPECT_FALSE(SaveTape(tape, dir.Path("game.tzx"), TRadix{}, nullptr));  // nobody to say yes
  EXPECT_EQ(ReadFile(dir.Path("game.tzx")), old);

  TAnswer yes{true};
  EXPECT_TRUE(SaveTape(tape, dir.Path("game.tzx"), TRadix{}, yes.Callable()));
  EXPECT_EQ(yes.Asked, 1);
  EXPECT_EQ(ReadFile(dir.Path("game.tzx")), image);
  EXPECT_EQ(ReadFile(dir.Path("game.tzx.bak")), old);

  // Deprecated blocks below 1.20 ask nothing: a Snapshot needs 1.10.
  ASSERT_EQ(LoadBytes(tape, TapeBuilder().Raw(0x40, Bytes{0} + U24(0)).File()), 0);
  EXPECT_TRUE(SaveTape(tape, dir.Path("snapshot.tzx"), TRadix{}, no.Callable()));
  EXPECT_EQ(no.Asked, 1);
  EXPECT_EQ(ReadFile(dir.Path("snapshot.tzx"))[9], 10);
}

TEST(SaveTape, BackupOrTargetThatCannotBeWritten) {
  TempDir dir;
  const Bytes old = TapeBuilder().Text("old").File();
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, TapeBuilder().Text("new").File()), 0);
  TAnswer answer{true};
  // A folder where the backup goes.
  WriteFile(dir.Path("game.tzx"), old);
  std::filesystem::create_directory(dir.Path("game.tzx.bak"));
  EXPECT_THROW_MSG(SaveTape(tape, dir.Path("game.tzx"), TRadix{}, answer.Callable()), EInOutError,
                   "Error writing the backup file");
  EXPECT_EQ(ReadFile(dir.Path("game.tzx")), old);
  // A target in a folder that does not exist.
  EXPECT_THROW_MSG(SaveTape(tape, dir.Path("none/game.tzx"), TRadix{}, answer.Callable()), EInOutError,
                   "Error writing the file " + dir.Path("none/game.tzx"));
}

// Sets a limit on the size of files this process writes, with the signal
// the kernel sends at the limit ignored (writes fail instead), and restores
// both.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &Saved);
    SavedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = Saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, SavedHandler);
  }

 private:
  rlimit Saved{};
  void (*SavedHandler)(int) = nullptr;
};

TEST(SaveTape, DiskFullMidwayKeepsThePreviousFile) {
  TempDir dir;
  const Bytes old = TapeBuilder().Text("old").File();
  WriteFile(dir.Path("game.tzx"), old);
  WriteFile(dir.Path("game.tzx.bak"), {1, 2, 3});
  TTape tape;
  ASSERT_EQ(LoadBytes(tape, TapeBuilder().Standard(1000, Bytes(8000, 0xAA)).File()), 0);
  TAnswer answer{true};
  {
    const TFileSizeLimit limit(4096);  // room for the backup, not for the tape
    EXPECT_THROW_MSG(SaveTape(tape, dir.Path("game.tzx"), TRadix{}, answer.Callable()), EInOutError,
                     "Error writing the file " + dir.Path("game.tzx"));
  }
  EXPECT_EQ(ReadFile(dir.Path("game.tzx")), old);
  EXPECT_EQ(ReadFile(dir.Path("game.tzx.bak")), old);
  EXPECT_EQ(FilesIn(dir.Path("")), 2);  // nothing half written is left
  // With room again the same save goes through.
  EXPECT_TRUE(SaveTape(tape, dir.Path("game.tzx"), TRadix{}, answer.Callable()));
  EXPECT_EQ(ReadFile(dir.Path("game.tzx")), tape.Image);
}

// ---- The real files of tests/data: each passes the check or names a block
// that really is malformed, needs the version its source listing notes, and
// is saved as the same file (only the version byte may change).

struct TRealFile {
  const char* Name;
  int Minor;            // what the content needs
  std::string Problem;  // the check's message; "" = consistent
};

const TRealFile RealFiles[] = {
    {"libspectrum_empty-drb.tzx", 0, ""},
    {"libspectrum_invalid-custominfo.tzx", 0, ""},  // these three load as empty tapes
    {"libspectrum_invalid-hardwareinfo.tzx", 0, ""},
    {"libspectrum_invalid.tzx", 0, ""},
    {"libspectrum_jump.tzx", 0, ""},
    {"libspectrum_loop.tzx", 10, ""},
    {"libspectrum_loop2.tzx", 10, ""},
    // A file made to hold a Loop end without its Loop start.
    {"libspectrum_loopend.tzx", 10, "Block 1: Loop end without loop start"},
    {"libspectrum_trailing-pause-block.tzx", 0, ""},
    // Its three CSW blocks store more pulses than their data holds (256 for
    // 58 entries in the first, 7 873 for 4 767 in the others).
    {"zasm_tzx.tzx", 20, "Block 22: Wrong number of pulses"},
    {"zesarux_elautobus.tzx", 0, ""},
    {"zesarux_explodingplanets.tzx", 0, ""},
    {"derived_glue_explodingplanets+elautobus.tzx", 0, ""},
    {"eightyone_residos.tzx", 0, ""},
    {"libspectrum_standard-tap.tap", 0, ""},
    {"zasm_template_tap.tap", 0, ""},
    {"zxsp_currah_uspeech_tests.tap", 0, ""},
    {"zxsp_shock_megademo.tap", 0, ""},
};

TEST(SaveTape, RealFiles) {
  TempDir dir;
  for (const TRealFile& f : RealFiles) {
    SCOPED_TRACE(f.Name);
    const std::string source = std::string("tests/data/") + f.Name;
    TTape tape;
    tape.NewTape();
    const int code = LoadInto(tape, source);
    ASSERT_LT(code, 16);
    std::string problem;
    try {
      CheckConsistency(tape, TRadix{});
    } catch (const EConvertError& e) {
      problem = e.what();
    }
    EXPECT_EQ(problem, f.Problem);
    EXPECT_EQ(RequiredMinor(tape).Minor, f.Minor);
    if (!problem.empty()) continue;

    // A whole TZX file is written back as it was but for its version byte; a
    // TAP file or a cut TZX file as it was loaded.
    Bytes expected = code == 0 && std::string(f.Name).ends_with(".tzx") ? ReadFile(source) : tape.Image;
    expected[9] = uint8_t(f.Minor);
    const std::string saved = dir.Path(f.Name);
    ASSERT_TRUE(SaveTape(tape, saved, TRadix{}, [] { return true; }));
    EXPECT_EQ(ReadFile(saved), expected);
  }
}

}  // namespace
