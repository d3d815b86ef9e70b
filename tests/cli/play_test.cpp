// vemblo-cli play, run as a user runs it, on SDL's silent "dummy" device: it
// plays in real time, so the tapes are short.
#include <gtest/gtest.h>

#include "cli/run_cli.h"
#include "support/tape_builder.h"

namespace {

TEST(CliPlay, PlaysToTheEndOrUntilCtrlC) {
  TempDir dir;
  const std::string tape = ShellQuote(dir.Path("tone.tzx"));
  TapeBuilder().PureTone(2168, 100).PureTone(1000, 100).Save(dir.Path("tone.tzx"));
  CommandResult r =
      RunCommand("SDL_AUDIODRIVER=dummy " + ShellQuote(VEMBLO_CLI) + " play " + tape + " --from 2");
  EXPECT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(r.Errors, "");  // no status line when standard error is no terminal

  // Ctrl+C a second into a 5 s tone: the sound stops, the playing thread
  // ends, the status is 130.
  const std::string longer = ShellQuote(dir.Path("long.tzx"));
  TapeBuilder().PureTone(2168, 8000).Save(dir.Path("long.tzx"));
  r = RunCommand("SDL_AUDIODRIVER=dummy timeout --preserve-status -s INT 1 " + ShellQuote(VEMBLO_CLI) +
                 " play " + longer + " --square");
  EXPECT_EQ(r.Status, 130) << r.Errors;
}

TEST(CliPlay, Errors) {
  TempDir dir;
  const std::string tape = ShellQuote(dir.Path("tone.tzx"));
  TapeBuilder().PureTone(2168, 10).Save(dir.Path("tone.tzx"));
  const std::string jump = ShellQuote(dir.Path("jump.tzx"));
  TapeBuilder().PureTone(100, 1).Jump(0).Save(dir.Path("jump.tzx"));
  struct TCase {
    std::string Arguments;
    std::string Errors;
  };
  const TCase cases[] = {
      {"play " + tape + " --from 2", "vemblo-cli: The number '2' should be between 1 and 1\n"},
      {"play " + jump, "vemblo-cli: Block 2: Wrong jump - infinite loop\n"},
      {"play", "vemblo-cli play: wrong number of arguments (see --help)\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Arguments);
    const CommandResult r = Cli(c.Arguments);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Errors, c.Errors);
  }
  // A sound device that cannot be opened: its own text.
  const CommandResult r =
      RunCommand("SDL_AUDIODRIVER=no-such-driver " + ShellQuote(VEMBLO_CLI) + " play " + tape);
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Errors.rfind("vemblo-cli: ", 0), 0u) << r.Errors;
}

}  // namespace
