#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "signal/pzx_write.h"
#include "tape/auxproc.h"
#include "tape/errors.h"
#include "tape/load_messages.h"
#include "tape/tape_save.h"

namespace cli {

void LoadTape(std::ostream& err, TTape& tape, const std::string& fileName) {
  TLoadResult loaded = LoadFromFile(fileName);
  if (!IsLoaded(loaded.Code)) throw EFileError(fileName + ": " + LoadCodeMessage(loaded.Code));
  tape = std::move(loaded.Tape);
  if (loaded.Code != TLoadCode::Loaded) err << "Warning: " << LoadCodeMessage(loaded.Code) << '\n';
}

int SaveTapeFile(std::ostream& err, TTape& tape, const std::string& fileName, bool allowDeprecated,
                 TRadix radix) {
  try {
    if (IsPzxName(fileName)) {
      const std::string losses = PzxLossWarning(tape);
      if (!losses.empty()) err << "Warning: " << losses << '\n';
      SavePzx(tape, fileName, radix);
      return 0;
    }
    if (SaveTape(tape, fileName, radix, [allowDeprecated] { return allowDeprecated; })) return 0;
    err << "vemblo-cli: " << fileName
        << ": the tape has to be saved as version 1.20, but contains deprecated blocks"
           " (--allow-deprecated saves it anyway)\n";
  } catch (const EConvertError& e) {
    err << "vemblo-cli: " << e.what() << '\n';
  }
  return 1;
}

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

void OpenBlockData(std::ostream& err, TDataW& window, const std::string& fileName,
                   const std::string& blockText, const TViewDataOptions& options) {
  TTape tape;
  LoadTape(err, tape, fileName);
  OpenDataOf(window, tape, window.Radix().ParseNumInRange(blockText, 1, tape.LastBlock), options);
  WarnWhenNotDecrypted(err, window.DecryptFailed);
}

}  // namespace cli
