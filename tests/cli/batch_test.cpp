// check, info, list and blocks over many files: -r folders, --jobs threads,
// --json lines, the summary and the exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/run_cli.h"
#include "support/tape_builder.h"

namespace {

using nlohmann::json;

// json::parse throws on a line that is not JSON, an empty one included, so stray text on standard
// output fails the test that calls this.
std::vector<json> JsonLines(const std::string& text) {
  std::vector<json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

// A folder of tapes: good ones in two formats (one without its extension,
// found by its signature), a broken one, files to pass over, a subfolder
// and an empty tape file.
struct TArchive {
  // Built before the constructor's body runs, which already needs it through Path.
  TempDir Dir;
  // The files are not created in the order of their names, b.tzx coming before those in a, so a
  // sorted listing does not simply follow creation.
  TArchive() {
    TapeBuilder().Standard(1000, {0xFF, 1, 2, 3}).Save(Path("b.tzx"));
    // A loop of one repetition is what check complains about. The capital extension has to be
    // accepted as well.
    TapeBuilder().Pause(1).Loop(1).Pause(1).LoopEnd().Save(Path("a/loop.TZX"));
    WriteFile(Path("a/tape.tap"), ReadFile("tests/data/zxsp_currah_uspeech_tests.tap"));
    // A TZX file by content only, as its extension says nothing.
    TapeBuilder().Pause(1).Save(Path("a/renamed.dat"));
    // Neither the extension nor the first bytes are those of a tape.
    WriteFile(Path("a/notes.txt"), Bytes(40, 'x'));
    WriteFile(Path("c/empty.tzx"), {});
  }
  // The folder, as -r takes it.
  std::string Root() const {
    // The final slash is cut off so that the expected texts can add "/a/..." without doubling it.
    const std::string slashed = Dir.Path("");
    return slashed.substr(0, slashed.size() - 1);
  }
  // Gives the full path of a name and, for one like a/tape.tap, creates the folder a on the way.
  // Only one level of folder is made.
  std::string Path(const std::string& name) const {
    const size_t slash = name.find('/');
    // The result is ignored because mkdir fails harmlessly when an earlier call has already made
    // the folder.
    if (slash != std::string::npos) ::mkdir(Dir.Path(name.substr(0, slash)).c_str(), 0700);
    return Dir.Path(name);
  }
};

TEST(CliBatch, CheckManyFilesOneLineEachInInputOrder) {
  const TArchive archive;
  const std::string good = archive.Path("b.tzx"), loop = archive.Path("a/loop.TZX");
  // The order given is not alphabetical, so the output below shows that files named one by one are
  // not sorted.
  CommandResult r =
      Cli("check " + ShellQuote(loop) + " tests/data/zesarux_elautobus.tzx " + ShellQuote(good));
  // One file with a problem is enough for status 1, even though the other two are OK.
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Output, loop + ": Block 2: Loop useless - number of repetitions is 1\n" +
                          "tests/data/zesarux_elautobus.tzx: The tape is OK\n" + good + ": The tape is OK\n");
  // The summary goes to the error stream, which leaves standard output with one line per file.
  EXPECT_EQ(r.Errors, "3 files, 2 OK, 1 with problems, 0 unreadable\n");

  r = Cli("check tests/data/zesarux_elautobus.tzx " + ShellQuote(good));
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Errors, "2 files, 2 OK, 0 with problems, 0 unreadable\n");
}

TEST(CliBatch, FoldersSortedTakenByExtensionOrSignature) {
  const TArchive archive;
  const std::string root = archive.Root();
  const CommandResult r = Cli("check -r " + ShellQuote(root));
  EXPECT_EQ(r.Status, 1);
  // Sorting goes by the path, so the contents of folder a come before b.tzx. The text file does
  // not appear at all.
  EXPECT_EQ(r.Output, root + "/a/loop.TZX: Block 2: Loop useless - number of repetitions is 1\n" + root +
                          "/a/renamed.dat: The tape is OK\n" + root + "/a/tape.tap: The tape is OK\n" + root +
                          "/b.tzx: The tape is OK\n" + root + "/c/empty.tzx: The file is empty.\n");
  // The five files are 3 + 1 + 1: notes.txt is passed over, not counted as unreadable.
  EXPECT_EQ(r.Errors, "5 files, 3 OK, 1 with problems, 1 unreadable\n");
}

// Files that cannot be read are reported in their place and the run goes on.
TEST(CliBatch, UnreadableInputsAreReportedAndTheRunGoesOn) {
  const TArchive archive;
  // A folder with a tape's extension, so the name alone cannot decide what it is.
  const std::string folder = archive.Path("x.tzx");
  ::mkdir(folder.c_str(), 0700);
  // Named outright, notes.txt is tried and reported, whereas a folder search skips it.
  const std::string missing = archive.Path("missing.tap"), text = archive.Path("a/notes.txt");
  const CommandResult r =
      Cli("info " + ShellQuote(folder) + " " + ShellQuote(missing) + " " + ShellQuote(text) +
          " tests/data/libspectrum_invalid-custominfo.tzx -r " + ShellQuote(archive.Path("nowhere")));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Output,
            folder + ": This is a folder, not a tape file.\n" + missing +
                ": Cannot open file or read signature.\n" + text + ": Unrecognized TZX signature.\n" +
                "tests/data/libspectrum_invalid-custominfo.tzx: TZX file version is 1.20; The content "
                "of the tape needs TZX version 1.00; The length of the tape is 1 sec\n" +
                archive.Path("nowhere") + ": No such folder.\n");
  // The warning carries the file's name, as several files share the error stream. A truncated tape
  // that still loads counts as OK.
  EXPECT_EQ(
      r.Errors,
      "tests/data/libspectrum_invalid-custominfo.tzx: Warning: File corrupted and thus truncated on load.\n"
      "5 files, 1 OK, 0 with problems, 4 unreadable\n");
}

// The threads change nothing in what is printed, nor in its order: slow
// files and quick ones, good ones and broken ones, in turn.
TEST(CliBatch, SameOutputWhateverTheJobs) {
  std::string files;
  // Six rounds of five files make 30 inputs, more than the largest number of jobs tried, so
  // threads have to take several each.
  for (int k = 0; k < 6; ++k)
    files +=
        " tests/data/zxsp_shock_megademo.tap tests/data/libspectrum_loopend.tzx tests/data/zasm_tzx.tzx "
        "tests/data/bem_004__OK__rate_8000.csw tests/data/no-such-file.tzx";
  for (const char* command : {"check", "info"}) {
    SCOPED_TRACE(command);
    // The run with a single job is the reference for the others.
    const CommandResult one = Cli(std::string(command) + " --jobs 1" + files);
    // The file that does not exist is enough to give status 1.
    EXPECT_EQ(one.Status, 1);
    // One line for each of the 6 x 5 inputs, the missing ones included.
    EXPECT_EQ(std::count(one.Output.begin(), one.Output.end(), '\n'), 30) << one.Output;
    for (const char* jobs : {"2", "8"}) {
      const CommandResult many = Cli(std::string(command) + " --jobs " + jobs + files);
      EXPECT_EQ(many.Output, one.Output) << jobs;
      // The error stream must match too, not only the results.
      EXPECT_EQ(many.Errors, one.Errors) << jobs;
    }
  }
  // With several files, list puts the file's name before the block's text.
  const CommandResult csw =
      Cli("list tests/data/zesarux_elautobus.tzx tests/data/bem_004__OK__rate_8000.csw");
  EXPECT_NE(csw.Output.find("tests/data/bem_004__OK__rate_8000.csw: 1  CSW recording"), std::string::npos)
      << csw.Output;
}

TEST(CliBatch, JsonLinesOnlyOnStandardOutput) {
  const TArchive archive;
  const std::string loop = archive.Path("a/loop.TZX"), empty = archive.Path("c/empty.tzx");
  const std::string files = " tests/data/libspectrum_jump.tzx " + ShellQuote(loop) + " " + ShellQuote(empty);
  CommandResult r = Cli("check --json" + files);
  EXPECT_EQ(r.Status, 1);
  std::vector<json> lines = JsonLines(r.Output);
  ASSERT_EQ(lines.size(), 3u) << r.Output;
  // Compared as text because json equality ignores the order of the keys.
  EXPECT_EQ(r.Output.substr(0, r.Output.find('\n')),
            R"({"file":"tests/data/libspectrum_jump.tzx","ok":true,"message":"The tape is OK"})");
  EXPECT_EQ(lines[1]["ok"], false);
  EXPECT_EQ(lines[1]["message"], "Block 2: Loop useless - number of repetitions is 1");
  // An unreadable file has "error" in place of "message". Comparing the whole object also rules
  // out further keys.
  EXPECT_EQ(lines[2], (json{{"file", empty}, {"ok", false}, {"error", "The file is empty."}}));

  r = Cli("info --json tests/data/zesarux_elautobus.tzx tests/data/zxsp_shock_megademo.tap");
  EXPECT_EQ(r.Status, 0) << r.Errors;
  lines = JsonLines(r.Output);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["version"], "1.20");
  EXPECT_EQ(lines[0]["needs"], "1.00");
  EXPECT_NEAR(lines[0]["seconds"].get<double>(), 217, 0.5);
  // The TAP format has no version number to report.
  EXPECT_TRUE(lines[1]["version"].is_null());

  // --hex does not touch JSON numbers: the ID 0x23 stays 35. The offsets follow from the lengths,
  // 10 + 3 = 13 and 13 + 5 = 18, after the ten-byte TZX header.
  r = Cli("--hex blocks --json tests/data/libspectrum_jump.tzx");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(
      r.Output,
      R"({"file":"tests/data/libspectrum_jump.tzx","blocks":[{"index":1,"id":35,"offset":10,"length":3},)"
      R"({"index":2,"id":18,"offset":13,"length":5},{"index":3,"id":18,"offset":18,"length":5}]})"
      "\n");
  r = Cli("list --json tests/data/libspectrum_jump.tzx");
  lines = JsonLines(r.Output);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["blocks"][0], (json{{"text", "1  Jump to block 3"}, {"size", ""}, {"color", "blue"}}));
  // A single file still gets a summary here, with "file" in the singular.
  EXPECT_EQ(r.Errors, "1 file, 1 OK, 0 with problems, 0 unreadable\n");
}

// Wrong usage gives status 2, which keeps it apart from the 1 for tapes with problems.
TEST(CliBatch, UsageErrors) {
  const struct {
    const char* Line;
    const char* Error;
  } cases[] = {
      {"check", "vemblo-cli check: FILE is required (see --help)\n"},
      {"info --json", "vemblo-cli info: FILE is required (see --help)\n"},
      {"check --jobs 0 a.tzx", "vemblo-cli check: --jobs: Value 0 not in range 1 to 1024 (see --help)\n"},
      {"dupes --block-mode 0 --tape-mode 1 a.tzx",
       "vemblo-cli dupes: --block-mode 0 goes with --tape-mode 0 only (see --help)\n"},
  };
  for (const auto& c : cases) {
    const CommandResult r = Cli(c.Line);
    EXPECT_EQ(r.Status, 2) << c.Line;
    EXPECT_EQ(r.Errors, c.Error) << c.Line;
  }
}

TEST(CliBatch, ProgressBarOnATerminalEndsBeforeTheSummary) {
  // The error stream is captured in a test, so the context is told that it is a terminal.
  const CommandResult r = Cli("check tests/data/zesarux_elautobus.tzx tests/data/libspectrum_jump.tzx",
                              [](cli::TContext& context) { context.ErrIsTerminal = true; });
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(r.Errors.find("] 100%"), std::string::npos) << r.Errors;
  // The carriage return and the escape sequence erase the bar's line, so the summary takes its
  // place. ends_with also makes sure nothing follows it.
  EXPECT_TRUE(r.Errors.ends_with("\r\x1b[K2 files, 2 OK, 0 with problems, 0 unreadable\n")) << r.Errors;
}

}  // namespace
