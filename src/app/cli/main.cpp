// vemblo-cli: batch work on tape images with the same core as the desktop
// program. The commands run in cli::RunCli; this wires them to the process:
// the standard streams, whether they are terminals, and Ctrl+C.
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "cli/run.h"
#include "sound/sdl_sound_output.h"

namespace {

volatile std::sig_atomic_t Interrupted = 0;

extern "C" void OnInterrupt(int) { Interrupted = 1; }

// Ctrl+C through SIGINT: noted while caught, else the default (the process
// ends).
class TSignalInterrupt : public cli::TInterrupt {
 public:
  void Catch() override {
    Interrupted = 0;
    Previous = std::signal(SIGINT, OnInterrupt);
  }
  void Release() override { std::signal(SIGINT, Previous); }
  bool Requested() const override { return Interrupted != 0; }

 private:
  void (*Previous)(int) = SIG_DFL;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  TSignalInterrupt interrupt;
  cli::TContext context{std::cout, std::cerr};
  context.OutIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  context.ErrIsTerminal = ::isatty(STDERR_FILENO) == 1;
  context.InIsTerminal = ::isatty(STDIN_FILENO) == 1;
  context.Interrupt = &interrupt;
  context.In = &std::cin;
  context.MakeSoundOutput = [] { return std::make_unique<TSdlSoundOutput>(); };
  return cli::RunCli(args, context);
}
