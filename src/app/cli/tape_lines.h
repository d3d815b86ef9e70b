// The tape window's lines as the command-line tool prints them: the block
// number, the description and the size text, in the line's colour (on a
// terminal) or followed by the colour's name in brackets.
#pragma once

#include <string>

#include "cli/cli.h"
#include "tape/block_look.h"
#include "tape/tapes.h"

namespace cli {

// Declares "--color auto|always|never" on command, into when.
void AddColorOption(CLI::App& command, std::string& when);
// True when the lines are to be coloured with ANSI escapes (auto: when the
// output is a terminal).
bool UseAnsi(const TContext& context, const std::string& when);

// Describes tape's blocks into looks and returns its lines, one per block
// (numbers in radix), each ending in '\n'. compareView colours them by the
// compare marks in looks, as the window does in its compare view. Checksum
// scripts run on machine.
std::string TapeLines(TScriptMachine& machine, const TTape& tape, TBlockLooks& looks, TRadix radix, bool ansi,
                      bool compareView);

}  // namespace cli
