// vemblo-cli screen FILE BLOCK OUT: the Data Window's screen view of a data
// block, saved as a 6912-byte SCR file or as a 256x192 PNG picture (the
// first flash phase).
#include <algorithm>
#include <iostream>

#include "cli/cli.h"
#include "cli/png.h"
#include "tape/auxproc.h"
#include "views/view_data.h"

namespace cli {
namespace {

bool EndsWith(std::string text, const std::string& tail) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int Screen(TArgs args, TSettings settings) {
  const TViewDataOptions options = DataViewOptions(args, dvScreen, settings.Radix());
  const bool hideAttributes = args.Flag("--hide-attributes");
  const std::vector<std::string> positional = args.Positional(3);
  const std::string& output = positional[2];
  const bool png = EndsWith(output, ".png");
  if (!png && !EndsWith(output, ".scr")) throw EUsage("the output file must end in .scr or .png");

  TDataW window;
  window.ShowHex = settings.ShowHex;
  OpenBlockData(window, positional[0], positional[1], options);
  window.OptionBox[0].Checked = hideAttributes;
  window.RefreshView();
  if (png) {
    WritePng(output, TScreenPicture::Width, TScreenPicture::Height, window.ScreenBitmap.Pixels);
  } else if (const auto failed = window.SaveToScr(output)) {
    throw EFileError(failed->Text);
  }
  return 0;
}

const TRegister Registered("screen", "FILE BLOCK OUT.scr|OUT.png [--hide-attributes] [--raw] [--base N]",
                           "the screen view of a data block, as an SCR file or a PNG picture", Screen);

}  // namespace
}  // namespace cli
