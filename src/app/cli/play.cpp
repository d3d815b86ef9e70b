// vemblo-cli play FILE [--from N] [--square]: plays the tape live through the
// sound device, from block N (1 when not given), through the MIC output
// model or, with --square, as a square wave. On a terminal a status line on
// the error stream shows the block being played and the time. Ctrl+C stops
// the playing cleanly (exit status 130).
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

#include "cli/commands.h"
#include "signal/playback.h"
#include "signal/sound_output.h"
#include "signal/tape_deck.h"
#include "tape/auxproc.h"
#include "tape/settings.h"
#include "tape/tape_length.h"

namespace cli {
namespace {

struct TPlayArgs {
  std::string File;
  std::optional<std::string> From;
  bool Square = false;
};

std::string MinutesSeconds(double seconds) {
  const int whole = int(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
  return text;
}

// The status line, rewritten in place.
void ShowStatus(std::ostream& err, const TRenderSession& session, double elapsed, double total,
                TRadix radix) {
  const TTape& tape = session.Tape;
  const int block = std::min(session.PlayBlock.load(), tape.LastBlock);
  err << "\rblock " << radix.NumText(block) << " of " << radix.NumText(tape.LastBlock) << "  "
      << MinutesSeconds(elapsed) << " / " << MinutesSeconds(total) << ' ' << std::flush;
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
  TTape tape;
  LoadTape(context, tape, args.File);
  const int start =
      args.From ? settings.Radix().ParseNumInRange(*args.From, 1, std::max(1, tape.LastBlock)) : 1;
  // The closing pause of a live walk is 2.2 s where TapeLength counts 1 s.
  const double total = TapeLength(tape, start) / 3500000 + 1.2;

  // The deck stops the output when it goes: the output outlives it.
  const std::unique_ptr<TSoundOutput> output = context.MakeSoundOutput ? context.MakeSoundOutput() : nullptr;
  TRenderSession session(tape, LiveOptions(settings));
  TTapeDeck deck(output.get());
  PrepareDeck(deck, session, {}, {});
  const auto thread = StartPlayback(session, start);
  bool interrupted = false;
  {
    const TCaught caught(context.Interrupt);
    const auto began = std::chrono::steady_clock::now();
    if (deck.FormShow()) {
      auto next = began;
      while (!deck.Closed()) {
        next += std::chrono::milliseconds(DeckTickMs);
        std::this_thread::sleep_until(next);
        if (caught.Requested()) {
          interrupted = true;
          deck.Button1Click();
          break;
        }
        deck.Timer1Timer();
        if (context.ErrIsTerminal)
          ShowStatus(context.Err, session,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), total,
                     settings.Radix());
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
  return [args](TContext& context) { return Play(context, *args); };
}

}  // namespace cli
