// vemblo-cli play: in-process on a sound double, and run as a user runs it on
// SDL's silent "dummy" device (it plays in real time, so the tapes are short).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "cli/run_cli.h"
#include "support/fake_sound_output.h"
#include "support/tape_builder.h"

extern char** environ;

namespace {

// Asks to stop once the player has polled it a few times.
class TInterruptAfter : public cli::TInterrupt {
 public:
  explicit TInterruptAfter(int polls) : Polls(polls) {}
  void Catch() override { Caught = true; }
  void Release() override { Caught = false; }
  bool Requested() const override { return Caught && --Polls < 0; }

 private:
  mutable int Polls;
  bool Caught = false;
};

// In-process play on a device that never plays: it stops on Ctrl+C only.
CommandResult PlayUntilInterrupted(const std::string& arguments) {
  TInterruptAfter interrupt(3);
  return Cli(arguments, [&interrupt](cli::TContext& context) {
    context.ErrIsTerminal = true;
    context.Interrupt = &interrupt;
    context.MakeSoundOutput = [] { return std::make_unique<TFakeSoundOutput>(); };
  });
}

// Whether process pid has a handler for SIGINT, as the kernel shows it.
bool CatchesSigint(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGINT - 1)) & 1;
  return false;
}

TEST(CliPlay, StatusLineShowsTheTimeFromTheFirstBlockPlayed) {
  TempDir dir;
  // About 5 s of tone, then 0.06 s: from block 2 the tape lasts the short
  // tone, the closing pause and the walk's last 1.2 s.
  TapeBuilder().PureTone(2168, 8000).PureTone(2168, 100).Save(dir.Path("two.tzx"));
  CommandResult r = PlayUntilInterrupted("play " + ShellQuote(dir.Path("two.tzx")) + " --from 2");
  EXPECT_EQ(r.Status, 130) << r.Errors;
  EXPECT_NE(r.Errors.find("\rblock 2 of 2  00:00 / 00:02 "), std::string::npos) << r.Errors;
  EXPECT_EQ(r.Errors.back(), '\n');
  r = PlayUntilInterrupted("play " + ShellQuote(dir.Path("two.tzx")));
  EXPECT_NE(r.Errors.find("\rblock 1 of 2  00:00 / 00:07 "), std::string::npos) << r.Errors;
}

TEST(CliPlay, PlaysToTheEnd) {
  TempDir dir;
  const std::string tape = ShellQuote(dir.Path("tone.tzx"));
  TapeBuilder().PureTone(2168, 100).PureTone(1000, 100).Save(dir.Path("tone.tzx"));
  const CommandResult r =
      RunCommand("SDL_AUDIODRIVER=dummy " + ShellQuote(VEMBLO_CLI) + " play " + tape + " --from 2");
  EXPECT_EQ(r.Status, 0) << r.Errors;
  EXPECT_EQ(r.Errors, "");  // no status line when standard error is no terminal
}

TEST(CliPlay, CtrlCStopsWithAnExitOf130) {
  // Into a 5 s tone: the program catches the signal, stops the sound, ends
  // the playing thread and exits on its own. A process that the signal
  // killed would not have exited.
  TempDir dir;
  TapeBuilder().PureTone(2168, 8000).Save(dir.Path("long.tzx"));
  std::string program = VEMBLO_CLI, play = "play", file = dir.Path("long.tzx"), square = "--square";
  std::vector<std::string> environment = {"SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
  std::vector<char*> envp, argv = {program.data(), play.data(), file.data(), square.data(), nullptr};
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  // Ctrl+C once the program catches it (or after 20 s, when it never does).
  for (int k = 0; k < 400 && !CatchesSigint(pid); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ::kill(pid, SIGINT);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 130);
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
      {"play", "vemblo-cli play: FILE is required (see --help)\n"},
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

namespace {

// SDL and the many libraries it brings are loaded by "play" only: the
// dynamic loader's trace of a check names every library it loads, SDL not.
TEST(CliSound, CommandsThatPlayNothingLoadNoSdl) {
  const CommandResult r =
      RunCommand("LD_DEBUG=libs " + ShellQuote(VEMBLO_CLI) + " check tests/data/libspectrum_jump.tzx");
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(r.Errors.find("libstdc++"), std::string::npos) << "no trace of the loader";
  EXPECT_EQ(r.Errors.find("libSDL2"), std::string::npos) << r.Errors;
}

}  // namespace
