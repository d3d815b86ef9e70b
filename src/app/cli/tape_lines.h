// The tape window's lines as the command-line tool prints them: the block
// number, the description and the size text, in the line's colour (on a
// terminal) or followed by the colour's name in brackets.
#pragma once

#include <string>

#include "cli/cli.h"
#include "tape/tapes.h"

namespace cli {

// Declares "--color auto|always|never" on command, into when.
void AddColorOption(CLI::App& command, std::string& when);
// True when the lines are to be coloured with ANSI escapes (auto: when the
// output is a terminal).
bool UseAnsi(const TContext& context, const std::string& when);

// Describes tape's blocks and returns its lines, one per line of the tape
// window (numbers in radix), each ending in '\n'. compareView colours them by their compare
// marks, as the window does in its compare view. Checksum scripts run on
// machine.
std::string TapeLines(TScriptMachine& machine, TTape& tape, TRadix radix, bool ansi, bool compareView);

}  // namespace cli
