// vemblo-cli play FILE [--from N] [--square] [--invert] [--volume PCT]
// [--speed PCT] [--autopause]: plays the tape live through the sound device,
// from block N (1 when not given), through the MIC output model or, with
// --square, as a square wave, shaped as the options say; --autopause pauses
// at Stop the tape blocks. On a terminal a status line on the error stream
// shows the block being heard and the time. With a terminal for input, keys
// drive the deck: Space pauses and resumes, n and p go to the next and
// previous block, q stops (exit status 0). Ctrl+C stops the playing cleanly
// (exit status 130).
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "cli/commands.h"
#include "cli/shape_options.h"
#include "cli/terminal_keys.h"
#include "signal/playback.h"
#include "signal/sound_output.h"
#include "signal/tape_deck.h"
#include "tape/auxproc.h"
#include "tape/settings.h"

namespace cli {
namespace {

struct TPlayArgs {
  std::string File;
  std::optional<std::string> From;
  bool Square = false;
  bool AutoPause = false;
  TShapeArgs Shape;
};

// The status line, rewritten in place; "paused" is blanked out once the
// playing goes on.
void ShowStatus(std::ostream& err, const TTapeDeck& deck, const TTape& tape, TRadix radix, bool& wasPaused) {
  const int block = std::min(deck.HeardBlock(), tape.LastBlock);
  err << "\rblock " << radix.NumText(block) << " of " << radix.NumText(tape.LastBlock) << "  "
      << DeckTimeText(deck.ElapsedSeconds()) << " / " << DeckTimeText(deck.TotalSeconds()) << ' ';
  if (deck.Paused())
    err << "paused";
  else if (wasPaused)
    err << "      ";
  wasPaused = deck.Paused();
  err << std::flush;
}

// A key typed while the tape plays; true when it stops the playing.
bool KeyPressed(TTapeDeck& deck, int key) {
  switch (key) {
    case ' ': deck.PauseResume(); return false;
    case 'n': deck.NextBlock(); return false;
    case 'p': deck.PreviousBlock(); return false;
    case 'q':
    case 3: return true;  // Ctrl+C typed where the terminal sends no signal
    default: return false;
  }
}

// Catches Ctrl+C while the tape plays.
class TCaught {
 public:
  explicit TCaught(TInterrupt* interrupt) : Interrupt(interrupt) {
    if (Interrupt) Interrupt->Catch();
  }
  ~TCaught() {
    if (Interrupt) Interrupt->Release();
  }
  TCaught(const TCaught&) = delete;
  TCaught& operator=(const TCaught&) = delete;
  bool Requested() const { return Interrupt && Interrupt->Requested(); }

 private:
  TInterrupt* Interrupt;
};

int Play(TContext& context, const TPlayArgs& args) {
  TSettings& settings = context.Settings;
  settings.MicEmulation = !args.Square;
  const TSignalShape shape = ShapeOf(args.Shape);
  TTape tape;
  LoadTape(context, tape, args.File);
  const int start =
      args.From ? settings.Radix().ParseNumInRange(*args.From, 1, std::max(1, tape.LastBlock)) : 1;
  // The deck stops the output when it goes: the output outlives it.
  const std::unique_ptr<TSoundOutput> output = context.MakeSoundOutput ? context.MakeSoundOutput() : nullptr;
  TRenderSession session(tape, LiveOptions(settings, shape));
  TTapeDeck deck(output.get());
  PrepareDeck(deck, session, {}, {});
  deck.PauseAtStop = args.AutoPause;
  const auto thread = StartPlayback(session, start);
  bool interrupted = false;
  {
    const TCaught caught(context.Interrupt);
    std::optional<TTerminalKeys> keys;
    if (context.InIsTerminal) keys.emplace(STDIN_FILENO);
    bool wasPaused = false;
    if (deck.FormShow()) {
      auto next = std::chrono::steady_clock::now();
      while (!deck.Closed()) {
        next += std::chrono::milliseconds(DeckTickMs);
        std::this_thread::sleep_until(next);
        if (caught.Requested()) {
          interrupted = true;
          deck.Button1Click();
          break;
        }
        bool quit = false;
        for (int key = keys ? keys->Poll() : -1; key >= 0 && !quit; key = keys->Poll())
          quit = KeyPressed(deck, key);
        if (quit) {
          deck.Button1Click();
          break;
        }
        deck.Timer1Timer();
        if (context.ErrIsTerminal) ShowStatus(context.Err, deck, tape, settings.Radix(), wasPaused);
      }
    }
    thread->Join();
  }
  if (context.ErrIsTerminal) context.Err << '\n';
  if (!deck.DeviceError().empty()) throw EFileError(deck.DeviceError());
  return interrupted ? 130 : 0;
}

}  // namespace

TRun AddPlay(CLI::App& command) {
  auto args = std::make_shared<TPlayArgs>();
  command.add_option("FILE", args->File, "the tape file")->required();
  command.add_option("--from", args->From, "the block to start at (in the display radix; default 1)");
  command.add_flag("--square", args->Square, "a square wave rather than the MIC output model");
  AddShapeOptions(command, args->Shape);
  command.add_flag("--autopause", args->AutoPause, "pause at Stop the tape blocks until Space");
  return [args](TContext& context) { return Play(context, *args); };
}

}  // namespace cli
