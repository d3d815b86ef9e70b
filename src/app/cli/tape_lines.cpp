#include "cli/tape_lines.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "script/describe_all.h"
#include "tape/compare.h"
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

// The description colours, then the compare view's.
constexpr TColourName ColourNames[] = {
    {clBlack, "black", ""},     {clBlue, "blue", "34"},     {clGrey, "grey", "90"},
    {clRed, "red", "1;91"},     {clMaroon, "maroon", "31"}, {clGreen, "green", "32"},
    {clPurple, "purple", "35"}, {clSilver, "silver", "37"},
};

std::string AnsiColour(uint32_t color) {
  for (const TColourName& c : ColourNames)
    if (c.Color == color) return c.Ansi;
  return "38;2;" + std::to_string((color >> 16) & 0xFF) + ";" + std::to_string((color >> 8) & 0xFF) + ";" +
         std::to_string(color & 0xFF);
}

}  // namespace

std::string ColourName(uint32_t color) {
  for (const TColourName& c : ColourNames)
    if (c.Color == color) return c.Name;
  char name[8];
  std::snprintf(name, sizeof name, "#%06X", color & 0xFFFFFFu);
  return name;
}

void AddColorOption(CLI::App& command, std::string& when) {
  command.add_option("--color", when, "colour the lines: auto (on a terminal), always or never")
      ->check(CLI::IsMember({"auto", "always", "never"}));
}

bool UseAnsi(const TContext& context, const std::string& when) {
  if (when == "always") return true;
  if (when == "never") return false;
  return context.OutIsTerminal;
}

std::vector<TTapeLine> DescribeLines(TScriptMachine& machine, const TTape& tape, TBlockLooks& looks,
                                     TRadix radix, bool compareView) {
  std::vector<std::string> descriptions;
  DescribeAll(machine, tape, descriptions, looks, radix, StopAfterPolls(ListingStopPolls));
  std::vector<TTapeLine> lines;
  // The tool collapses nothing: every block is a line.
  for (int i = 1; i <= tape.LastBlock; ++i) {
    const TBlockLook& entry = looks[size_t(i)];
    lines.push_back({std::move(descriptions[i - 1]), entry.SizeText,
                     compareView ? CompareViewColor(entry) : entry.Color});
  }
  return lines;
}

std::string TapeLines(TScriptMachine& machine, const TTape& tape, TBlockLooks& looks, TRadix radix, bool ansi,
                      bool compareView) {
  std::string out;
  for (const TTapeLine& shown : DescribeLines(machine, tape, looks, radix, compareView)) {
    const uint32_t color = shown.Color;
    std::string line = shown.Description;
    if (!shown.Size.empty()) line += "  " + shown.Size;
    const std::string sgr = ansi ? AnsiColour(color) : "";
    if (!sgr.empty()) {
      out += "\x1b[" + sgr + "m" + line + "\x1b[0m\n";
    } else {
      out += line;
      if (!ansi) out += "  [" + ColourName(color) + "]";
      out += '\n';
    }
  }
  return out;
}

}  // namespace cli
