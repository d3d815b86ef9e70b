// The tape window's lines as the command-line tool prints them: the block
// number, the description and the size text, in the line's colour (on a
// terminal) or followed by the colour's name in brackets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "tape/block_look.h"
#include "tape/tapes.h"

namespace cli {

// Declares "--color auto|always|never" on command, into when.
void AddColorOption(CLI::App& command, std::string& when);
// True when the lines are to be coloured with ANSI escapes (auto: when the
// output is a terminal).
bool UseAnsi(const TContext& context, const std::string& when);

// One line of the tape window: the description (the block number first),
// the size text (may be empty) and the colour, 0xRRGGBB.
struct TTapeLine {
  std::string Description;
  std::string Size;
  uint32_t Color = 0;
};
// Describes tape's blocks into looks and returns the tape window's lines, one
// per block (numbers in radix); compareView colours them by the compare marks
// in looks, as the window does in its compare view. Checksum scripts run on
// machine.
std::vector<TTapeLine> DescribeLines(TScriptMachine& machine, const TTape& tape, TBlockLooks& looks,
                                     TRadix radix, bool compareView);
// The name of a colour as the lines show it: "red", or "#RRGGBB" for a colour
// without a name.
std::string ColourName(uint32_t color);

// The same lines as text, each ending in '\n', coloured for a terminal when
// ansi is set.
std::string TapeLines(TScriptMachine& machine, const TTape& tape, TBlockLooks& looks, TRadix radix, bool ansi,
                      bool compareView);

}  // namespace cli
