// The subcommands of the command-line tool. Each file of a subcommand defines
// its Add function: it declares the subcommand's arguments on command and
// returns the function that runs it once they are parsed. A new subcommand is
// one such file, its declaration here and its line in Commands().
#pragma once

#include <span>

#include "cli/cli.h"

namespace cli {

using TAddCommand = TRun (*)(CLI::App& command);

struct TCommand {
  const char* Name;
  const char* Arguments;  // as the overview of --help shows them
  const char* Summary;
  TAddCommand Add;
};

// Every subcommand, by name.
std::span<const TCommand> Commands();

TRun AddBasic(CLI::App& command);
TRun AddBlocks(CLI::App& command);
TRun AddCheck(CLI::App& command);
TRun AddCompare(CLI::App& command);
TRun AddConvert(CLI::App& command);
TRun AddCsw(CLI::App& command);
TRun AddCut(CLI::App& command);
TRun AddDisasm(CLI::App& command);
TRun AddDump(CLI::App& command);
TRun AddDupes(CLI::App& command);
TRun AddFixChecksum(CLI::App& command);
TRun AddInfo(CLI::App& command);
TRun AddJoin(CLI::App& command);
TRun AddList(CLI::App& command);
TRun AddPlay(CLI::App& command);
TRun AddScreen(CLI::App& command);
TRun AddThumbnail(CLI::App& command);
TRun AddRecording(CLI::App& command);
TRun AddWav(CLI::App& command);

}  // namespace cli
