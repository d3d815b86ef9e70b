// vemblo-cli dupes: the groups of tapes that Compare tapes finds equal.
#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "support/tape_builder.h"

namespace {

const Bytes GameData = {0xFF, 1, 2, 3, 4};
const Bytes OtherGame = {0xFF, 9, 9};

// Copies of one game that differ in block type, pauses and texts, another
// game twice, and a tape without data blocks.
struct TCopies {
  TempDir Dir;
  std::string A = Dir.Path("a.tzx"), B = Dir.Path("b.tzx"), C = Dir.Path("c.tzx"), D = Dir.Path("d.tzx"),
              E = Dir.Path("e.tzx"), F = Dir.Path("f.tzx");
  TCopies() {
    TapeBuilder().Text("Game").Standard(1000, GameData).Save(A);
    TapeBuilder().Standard(1000, OtherGame).Save(B);
    TapeBuilder().Standard(500, GameData).Save(C);
    TapeBuilder().Text("only words").Save(D);
    TapeBuilder().Turbo(GameData).Pause(2000).Save(E);
    TapeBuilder().Standard(1000, OtherGame).Text("the other one").Save(F);
  }
  std::string All() const {
    std::string all;
    for (const std::string& f : {A, B, C, D, E, F}) all += " " + ShellQuote(f);
    return all;
  }
};

TEST(CliDupes, GroupsEqualDataLargestFirst) {
  const TCopies t;
  CommandResult r = Cli("dupes" + t.All());
  EXPECT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(r.Output, t.A + "\t" + t.C + "\t" + t.E + "\n" + t.B + "\t" + t.F + "\n");
  EXPECT_EQ(r.Errors,
            "6 files, 2 groups of equal tapes holding 5 files, 1 without data blocks, 0 unreadable\n");

  r = Cli("dupes --json --jobs 3" + t.All());
  EXPECT_EQ(r.Output, "{\"files\":[\"" + t.A + "\",\"" + t.C + "\",\"" + t.E + "\"]}\n{\"files\":[\"" + t.B +
                          "\",\"" + t.F + "\"]}\n");
}

// The compare modes of Compare tapes decide what counts as equal.
TEST(CliDupes, CompareModes) {
  const TCopies t;
  const struct {
    const char* Options;
    std::string Output;
  } cases[] = {
      // Data and timings: the pause is left out, the block type is not.
      {"--block-mode 1", t.A + "\t" + t.C + "\n" + t.B + "\t" + t.F + "\n"},
      // Every byte of the data blocks: the texts are still not compared.
      {"--block-mode 2", t.B + "\t" + t.F + "\n"},
      // Every block, data and timings: the texts part every pair.
      {"--tape-mode 2", ""},
  };
  for (const auto& c : cases) {
    const CommandResult r = Cli(std::string("dupes ") + c.Options + t.All());
    EXPECT_EQ(r.Status, 0) << c.Options << r.Errors;
    EXPECT_EQ(r.Output, c.Output) << c.Options;
  }
}

TEST(CliDupes, FoldersAndUnreadableFiles) {
  const TCopies t;
  WriteFile(t.Dir.Path("broken.tzx"), {'Z', 'X'});
  const CommandResult r = Cli("dupes -r " + ShellQuote(t.A.substr(0, t.A.rfind('/'))));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Output, t.A + "\t" + t.C + "\t" + t.E + "\n" + t.B + "\t" + t.F + "\n");
  EXPECT_NE(r.Errors.find("/broken.tzx: Cannot open file or read signature.\n"), std::string::npos)
      << r.Errors;
}

}  // namespace
