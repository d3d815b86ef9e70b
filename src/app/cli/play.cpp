// vemblo-cli play FILE [--from N] [--square]: plays the tape live through the
// sound device, from block N (1 when not given), through the MIC output
// model or, with --square, as a square wave. On a terminal a status line on
// standard error shows the block being played and the time. Ctrl+C stops the
// playing cleanly (exit status 130).
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "cli/cli.h"
#include "signal/playback.h"
#include "signal/tape_deck.h"
#include "tape/auxproc.h"
#include "tape/settings.h"
#include "tape/tape_length.h"

namespace cli {
namespace {

volatile std::sig_atomic_t Interrupted = 0;

extern "C" void OnInterrupt(int) { Interrupted = 1; }

std::string MinutesSeconds(double seconds) {
  const int whole = int(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
  return text;
}

// The status line, rewritten in place.
void ShowStatus(const TRenderSession& session, double elapsed, double total) {
  const TTape& tape = session.Tape;
  const int block = std::min(session.PlayBlock.load(), tape.LastBlock);
  std::fprintf(stderr, "\rblock %s of %s  %s / %s ", NumText(block).c_str(), NumText(tape.LastBlock).c_str(),
               MinutesSeconds(elapsed).c_str(), MinutesSeconds(total).c_str());
  std::fflush(stderr);
}

int Play(TArgs args) {
  MicEmulation = !args.Flag("--square");
  std::string from;
  const bool hasFrom = args.Option("--from", from);
  const std::vector<std::string> files = args.Positional(1);
  TTape tape;
  LoadTape(tape, files[0]);
  const int start = hasFrom ? ParseNumInRange(from, 1, std::max(1, tape.LastBlock)) : 1;
  const bool status = ::isatty(STDERR_FILENO) == 1;
  // The closing pause of a live walk is 2.2 s where TapeLength counts 1 s.
  const double total = TapeLength(tape) / 3500000 + 1.2;

  TRenderSession session(tape, LiveOptions(MicEmulation));
  TTapeDeck deck;
  PrepareDeck(deck, session, {}, {});
  const auto thread = StartPlayback(session, start);
  Interrupted = 0;
  const auto previous = std::signal(SIGINT, OnInterrupt);
  const auto began = std::chrono::steady_clock::now();
  if (deck.FormShow()) {
    auto next = began;
    while (!deck.Closed()) {
      next += std::chrono::milliseconds(DeckTickMs);
      std::this_thread::sleep_until(next);
      if (Interrupted) {
        deck.Button1Click();
        break;
      }
      deck.Timer1Timer();
      if (status)
        ShowStatus(session, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                   total);
    }
  }
  thread->Join();
  std::signal(SIGINT, previous);
  if (status) std::fputc('\n', stderr);
  if (!deck.DeviceError().empty()) throw EFileError(deck.DeviceError());
  return Interrupted ? 130 : 0;
}

const TRegister Registered("play", "FILE [--from N] [--square]",
                           "play the tape through the sound device (MIC model, or a square wave)", Play);

}  // namespace
}  // namespace cli
