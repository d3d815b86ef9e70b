/*
 * Carries the steps that subcommands share: loading a tape, saving it, and opening a block's data
 * with the view options. Loading reports failure by exception, while saving prints a refusal on
 * the error stream and returns an exit status. Opening a block builds on loading, because the
 * block number can be checked only against a loaded tape.
 */
#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/tape_input.h"
#include "signal/pzx_write.h"
#include "tape/auxproc.h"
#include "tape/errors.h"
#include "tape/tape_save.h"

namespace cli {

void LoadTape(const TContext& context, TTape& tape, const std::string& fileName, bool csw) {
  // Declared outside the expression below so that the spooled copy lasts until the tape has been
  // read.
  std::optional<TSpooledInput> spooled;
  const std::string& path = fileName == StandardStream ? spooled.emplace(context.In).Path() : fileName;
  TInputTape input;
  try {
    input = ReadTapeInput(path, csw);
  } catch (const EFileError& e) {
    // Names the input as the user gave it, so "-" is shown and not the spooled copy's path.
    throw EFileError(fileName + ": " + e.what());
  }
  // Reached only after a successful read; on failure the caller's tape is left as it was.
  tape = std::move(input.Tape);
  if (!input.Warning.empty()) context.Err << "Warning: " << input.Warning << '\n';
}

int SaveTapeFile(TContext& context, TTape& tape, const std::string& fileName, bool allowDeprecated) {
  std::ostream& err = context.Err;
  const TRadix radix = context.Settings.Radix();
  const TAllowDeprecated allow = [allowDeprecated] { return allowDeprecated; };
  try {
    if (fileName == StandardStream) {
      // False falls through to the message about deprecated blocks, as it does for SaveTape below.
      if (PrepareSave(tape, radix, allow)) {
        context.Out.write(reinterpret_cast<const char*>(tape.Image.data()),
                          std::streamsize(tape.Image.size()));
        return 0;
      }
    } else if (IsPzxName(fileName)) {
      // The PZX branch never consults allow, so --allow-deprecated makes no difference to it.
      const std::string losses = PzxLossWarning(tape);
      if (!losses.empty()) err << "Warning: " << losses << '\n';
      SavePzx(tape, fileName, radix);
      return 0;
    } else if (SaveTape(tape, fileName, radix, allow)) {
      return 0;
    }
    err << "vemblo-cli: " << fileName
        << ": the tape has to be saved as version 1.20, but contains deprecated blocks"
           " (--allow-deprecated saves it anyway)\n";
  } catch (const EConvertError& e) {
    err << "vemblo-cli: " << e.what() << '\n';
  }
  return 1;
}

// The base stays text here, because its digits are read in the radix that DataViewOptions
// receives.
void AddDataViewOptions(CLI::App& command, TDataViewArgs& args) {
  command.add_flag("--raw", args.Raw, "the stored bytes, nothing hidden or decoded");
  command.add_option("--base", args.Base, "the base address (in the display radix)");
}

TViewDataOptions DataViewOptions(const TDataViewArgs& args, int view, TRadix radix) {
  TViewDataOptions options;
  options.View = view;
  options.Raw = args.Raw;
  if (args.Base) options.BaseAddress = radix.ParseNumInRange(*args.Base, 0, 65535);
  return options;
}

void WarnWhenNotDecrypted(std::ostream& err, bool decryptFailed) {
  if (decryptFailed) err << "Warning: the decryption script did not finish; the data is not decrypted.\n";
}

void OpenBlockData(const TContext& context, TDataW& window, const std::string& fileName,
                   const std::string& blockText, const TViewDataOptions& options) {
  TTape tape;
  LoadTape(context, tape, fileName);
  // LastBlock is the upper limit, so the tape has to be loaded before the number is parsed.
  OpenDataOf(window, tape, window.Radix().ParseNumInRange(blockText, 1, tape.LastBlock), options);
  WarnWhenNotDecrypted(context.Err, window.DecryptFailed);
}

}  // namespace cli
