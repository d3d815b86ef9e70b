// vemblo-cli dump FILE BLOCK: the hex dump of a data block's data, line by
// line as the Data Window's dump view paints it.
#include <iostream>

#include "cli/cli.h"
#include "tape/auxproc.h"
#include "views/view_data.h"

namespace cli {
namespace {

// The dump's character column in UTF-8: the Spectrum's own characters where
// they differ from ASCII, a middle dot for the control codes.
std::string Utf8Char(uint8_t c) {
  switch (c) {
    case 0x5E: return "\u2191";  // up arrow
    case 0x60: return "\u00A3";  // pound sign
    case 0x7F: return "\u00A9";  // copyright sign
    default: return c >= 32 && c < 127 ? std::string(1, char(c)) : "\u00B7";
  }
}

int Dump(TArgs args, TSettings settings) {
  const TViewDataOptions options = DataViewOptions(args, dvDump, settings.Radix());
  const std::vector<std::string> positional = args.Positional(2);

  TDataW window;
  window.ShowHex = settings.ShowHex;
  OpenBlockData(window, positional[0], positional[1], options);
  window.RefreshView();
  for (int n = 0; n < window.DumpLineCount; ++n) {
    const std::string text = window.DumpLine(n).Text;
    // Addresses and bytes are ASCII; the characters follow the last "| ".
    const size_t characters = text.rfind("| ") + 2;
    std::string line = text.substr(0, characters);
    for (size_t i = characters; i + 1 < text.size(); ++i) line += Utf8Char(uint8_t(text[i]));
    // The trailing blank the list paints is left out.
    std::cout << line << '\n';
  }
  return 0;
}

const TRegister Registered("dump", "FILE BLOCK [--raw] [--base N]",
                           "the hex dump of a data block as the Data Window shows it", Dump);

}  // namespace
}  // namespace cli
