// vemblo-cli play on a pseudo-terminal, as a user runs it at a shell: keys
// typed into the terminal drive the deck, the status line shows the result,
// and the terminal is left as it was found whichever way the playing ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "cli/run_cli.h"
#include "support/tape_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

// The tool run with a pseudo-terminal as its controlling terminal and its
// three standard streams, on SDL's silent dummy device.
class TTerminalRun {
 public:
  explicit TTerminalRun(const std::string& arguments) {
    if (::openpty(&Master, &Slave, nullptr, nullptr, nullptr) != 0) return;
    Pid = ::fork();
    if (Pid == 0) {
      ::setsid();
      ::ioctl(Slave, TIOCSCTTY, 0);
      for (int fd = 0; fd < 3; ++fd) ::dup2(Slave, fd);
      ::close(Master);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      const std::string command = "exec " + ShellQuote(VEMBLO_CLI) + " " + arguments;
      ::execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
      ::_exit(127);
    }
  }
  ~TTerminalRun() {
    if (Pid > 0 && !Ended) {
      ::kill(Pid, SIGKILL);
      ::waitpid(Pid, nullptr, 0);
    }
    if (Master >= 0) ::close(Master);
    if (Slave >= 0) ::close(Slave);
  }
  bool Started() const { return Pid > 0; }

  // Reads what the tool shows until text appears after from (or 10 s pass);
  // returns where it ends, or npos.
  size_t WaitFor(const std::string& text, size_t from = 0) {
    const auto limit = Clock::now() + std::chrono::seconds(10);
    for (;;) {
      const size_t at = Shown.find(text, from);
      if (at != std::string::npos) return at + text.size();
      if (Clock::now() > limit || !ReadSome()) return std::string::npos;
    }
  }
  void Type(const std::string& keys) {
    ASSERT_EQ(::write(Master, keys.data(), keys.size()), ssize_t(keys.size()));
  }
  // The exit status once the tool ended (-1 when it did not within 10 s,
  // 1000 + the signal when one ended it).
  int ExitStatus() {
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < limit) {
      ReadSome();  // a full terminal would hold the tool up
      int status = 0;
      if (::waitpid(Pid, &status, WNOHANG) == Pid) {
        Ended = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
      }
    }
    return -1;
  }
  // The terminal's modes as the tool left them.
  tcflag_t LocalModes() const {
    termios modes{};
    ::tcgetattr(Slave, &modes);
    return modes.c_lflag;
  }
  std::string Shown;

 private:
  bool ReadSome() {
    pollfd ready{Master, POLLIN, 0};
    if (::poll(&ready, 1, 50) <= 0) return true;
    char buffer[4096];
    const ssize_t n = ::read(Master, buffer, sizeof buffer);
    if (n <= 0) return false;
    Shown.append(buffer, size_t(n));
    return true;
  }
  int Master = -1, Slave = -1;
  pid_t Pid = -1;
  bool Ended = false;
};

TEST(CliPlayKeys, KeysDriveTheDeckAndTheTerminalIsRestored) {
  TempDir dir;
  // Two tones of about 5 s.
  TapeBuilder().PureTone(2168, 8000).PureTone(2168, 8000).Save(dir.Path("two.tzx"));
  const std::string play = "play " + ShellQuote(dir.Path("two.tzx")) + " --square";
  struct TCase {
    const char* Name;
    const char* Stop;  // typed last
    int Status;
  };
  for (const TCase& c : {TCase{"q", "q", 0}, TCase{"Ctrl+C", "\x03", 130}}) {
    SCOPED_TRACE(c.Name);
    TTerminalRun run(play);
    ASSERT_TRUE(run.Started());
    size_t at = run.WaitFor("\rblock 1 of 2  00:00 / 00:12 ");
    ASSERT_NE(at, std::string::npos) << run.Shown;
    // Reading keys, the terminal neither echoes nor waits for a line.
    EXPECT_EQ(run.LocalModes() & (ICANON | ECHO), 0u);
    run.Type(" ");
    at = run.WaitFor("paused", at);
    ASSERT_NE(at, std::string::npos) << run.Shown;
    run.Type(" ");
    at = run.WaitFor("      ", at);  // "paused" blanked out
    ASSERT_NE(at, std::string::npos) << run.Shown;
    run.Type("n");
    at = run.WaitFor("\rblock 2 of 2  00:05 / 00:12 ", at);
    ASSERT_NE(at, std::string::npos) << run.Shown;
    run.Type("p");
    ASSERT_NE(run.WaitFor("\rblock 1 of 2  00:00 / 00:12 ", at), std::string::npos) << run.Shown;
    run.Type(c.Stop);
    EXPECT_EQ(run.ExitStatus(), c.Status) << run.Shown;
    EXPECT_EQ(run.LocalModes() & (ICANON | ECHO), tcflag_t(ICANON | ECHO));
  }
}

}  // namespace
