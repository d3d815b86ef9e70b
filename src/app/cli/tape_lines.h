// The tape window's lines as the command-line tool prints them: the block
// number, the description and the size text, in the line's colour (on a
// terminal) or followed by the colour's name in brackets.
#pragma once

#include <string>

#include "cli/cli.h"
#include "tape/tapes.h"

namespace cli {

// Takes "--color auto|always|never" out of args; true when the lines are to
// be coloured with ANSI escapes (auto: when standard output is a terminal).
bool UseAnsi(TArgs& args);

// Describes tape's blocks and returns its lines, one per line of the tape
// window (numbers in radix), each ending in '\n'. compareView colours them by their compare
// marks, as the window does in its compare view.
std::string TapeLines(TTape& tape, TRadix radix, bool ansi, bool compareView);

}  // namespace cli
