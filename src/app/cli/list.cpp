// vemblo-cli list FILE: the tape window's lines, one per block: the block
// number, the description and the size text, in the block's colour (on a
// terminal) or followed by the colour's name in brackets, so that a data
// block whose checksum fails stands out either way.
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "cli/cli.h"
#include "script/describe_all.h"
#include "tape/describe.h"

namespace cli {
namespace {

// Script checks of the whole listing share this many stop polls (2^20
// instructions each); once they are spent, every further script stops at its
// first poll and its block shows red. A real checksum script needs a few
// instructions per data byte, well under one poll for the largest block.
constexpr uint64_t ListingStopPolls = 16;

struct TColourName {
  uint32_t Color;
  const char* Name;
  const char* Ansi;  // select graphic rendition; empty: the terminal's own colour
};

constexpr TColourName ColourNames[] = {
    {clBlack, "black", ""}, {clBlue, "blue", "34"},     {clGrey, "grey", "90"},
    {clRed, "red", "1;91"}, {clMaroon, "maroon", "31"},
};

std::string ColourName(uint32_t color) {
  for (const TColourName& c : ColourNames)
    if (c.Color == color) return c.Name;
  char name[8];
  std::snprintf(name, sizeof name, "#%06X", color & 0xFFFFFFu);
  return name;
}

std::string AnsiColour(uint32_t color) {
  for (const TColourName& c : ColourNames)
    if (c.Color == color) return c.Ansi;
  return "38;2;" + std::to_string((color >> 16) & 0xFF) + ";" + std::to_string((color >> 8) & 0xFF) + ";" +
         std::to_string(color & 0xFF);
}

bool UseAnsi(TArgs& args) {
  std::string when = "auto";
  args.Option("--color", when);
  if (when == "always") return true;
  if (when == "never") return false;
  if (when != "auto") throw EUsage("--color takes auto, always or never");
  return ::isatty(STDOUT_FILENO) == 1;
}

int List(TArgs args) {
  const bool ansi = UseAnsi(args);
  const std::string fileName = args.Positional(1)[0];
  TTape tape;
  LoadTape(tape, fileName);
  std::vector<std::string> descriptions;
  DescribeAll(tape, descriptions, StopAfterPolls(ListingStopPolls));
  std::string out;
  for (int i = 1; i <= tape.LastBlock; i += tape.LineSpan(i)) {
    const TBlockEntry& entry = tape.Blocks[i];
    std::string line = descriptions[i - 1];
    if (!entry.SizeText.empty()) line += "  " + entry.SizeText;
    const std::string sgr = ansi ? AnsiColour(entry.Color) : "";
    if (!sgr.empty()) {
      out += "\x1b[" + sgr + "m" + line + "\x1b[0m\n";
    } else {
      out += line;
      if (!ansi) out += "  [" + ColourName(entry.Color) + "]";
      out += '\n';
    }
  }
  std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
  return 0;
}

const TRegister Registered("list", "FILE [--color auto|always|never]",
                           "the tape window's lines: number, description, size, colour", List);

}  // namespace
}  // namespace cli
