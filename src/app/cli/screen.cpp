// vemblo-cli screen FILE BLOCK OUT: the Data Window's screen view of a data
// block, saved as a 6912-byte SCR file or as a 256x192 PNG picture (the
// first flash phase). OUT "-" writes the PNG picture to standard output.
#include <CLI/CLI.hpp>
#include <algorithm>

#include "cli/commands.h"
#include "cli/png.h"
#include "cli/tape_input.h"
#include "tape/auxproc.h"
#include "views/view_data.h"

namespace cli {
namespace {

// Block stays text until the command runs: the radix it is read in depends on --hex, which is
// known only after the parse.
struct TScreenArgs {
  std::string File, Block, Output;
  bool HideAttributes = false;
  TDataViewArgs View;
};

// Ignores case in text only, so tail must be given in lower case. The size test comes first
// because the unsigned subtraction would wrap for a text shorter than tail. "A.PNG" with ".png"
// compares the 4 characters from position 1.
bool EndsWith(std::string text, const std::string& tail) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Settles the output format before the tape is opened, so a wrong file name is refused without
// reading anything.
int Screen(TContext& context, const TScreenArgs& args) {
  const TViewDataOptions options = DataViewOptions(args.View, dvScreen, context.Settings.Radix());
  const bool toStdout = args.Output == StandardStream;
  const bool png = toStdout || EndsWith(args.Output, ".png");
  if (!png && !EndsWith(args.Output, ".scr")) throw EUsage("the output file must end in .scr or .png");

  TDataW window;
  window.ShowHex = context.Settings.ShowHex;
  window.Machine = &context.Machine;
  OpenBlockData(context, window, args.File, args.Block, options);
  // The box changes after the block is opened, so RefreshView must follow it before the pixels are
  // taken from ScreenBitmap.
  window.OptionBox[0].Checked = args.HideAttributes;
  window.RefreshView();
  if (toStdout) {
    const std::vector<uint8_t> picture = EncodePng("standard output", TScreenPicture::Width,
                                                   TScreenPicture::Height, window.ScreenBitmap.Pixels);
    // A failed write throws nothing here: it stays in the stream's state, where RunCli's Finish
    // finds it and returns 2 in place of 0.
    context.Out.write(reinterpret_cast<const char*>(picture.data()), std::streamsize(picture.size()));
  } else if (png) {
    WritePng(args.Output, TScreenPicture::Width, TScreenPicture::Height, window.ScreenBitmap.Pixels);
  } else if (const auto failed = window.SaveToScr(args.Output)) {
    // SaveToScr hands its failure back as a value; thrown as EFileError, it leaves the command the
    // way a failed WritePng does.
    throw EFileError(failed->Text);
  }
  return 0;
}

}  // namespace

TRun AddScreen(CLI::App& command) {
  // CLI11 keeps references to these fields and fills them during the parse, after this function
  // has returned. The shared pointer in the returned function keeps them alive until then and for
  // the run.
  auto args = std::make_shared<TScreenArgs>();
  command.add_option("FILE", args->File, "the tape file")->required();
  command.add_option("BLOCK", args->Block, "the data block (in the display radix)")->required();
  command
      .add_option("OUT", args->Output,
                  "the picture to write: OUT.scr or OUT.png (\"-\": PNG on standard output)")
      ->required();
  command.add_flag("--hide-attributes", args->HideAttributes, "the pixels alone, without the colours");
  AddDataViewOptions(command, args->View);
  return [args](TContext& context) { return Screen(context, *args); };
}

}  // namespace cli
