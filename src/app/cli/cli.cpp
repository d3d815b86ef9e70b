#include "cli/cli.h"

#include <algorithm>
#include <iostream>

#include "tape/auxproc.h"
#include "tape/errors.h"
#include "tape/load_messages.h"
#include "tape/tape_save.h"

namespace cli {

namespace {
std::map<std::string, TCommandInfo>& Registry() {
  static std::map<std::string, TCommandInfo> commands;
  return commands;
}
}  // namespace

TRegister::TRegister(const char* name, const char* arguments, const char* summary, TCommand command) {
  Registry()[name] = TCommandInfo{arguments, summary, command};
}

const std::map<std::string, TCommandInfo>& Commands() { return Registry(); }

bool TArgs::Flag(const std::string& name) {
  const auto found = std::find(Args.begin(), Args.end(), name);
  if (found == Args.end()) return false;
  Args.erase(found);
  return true;
}

bool TArgs::Option(const std::string& name, std::string& value) {
  const auto found = std::find(Args.begin(), Args.end(), name);
  if (found == Args.end()) return false;
  if (found + 1 == Args.end()) throw EUsage("option " + name + " needs a value");
  value = *(found + 1);
  Args.erase(found, found + 2);
  return true;
}

std::vector<std::string> TArgs::Rest() {
  for (const std::string& arg : Args)
    if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') throw EUsage("unknown option " + arg);
  return Args;
}

std::vector<std::string> TArgs::Positional(size_t count) {
  std::vector<std::string> rest = Rest();
  if (rest.size() != count) throw EUsage("wrong number of arguments");
  return rest;
}

void LoadTape(TTape& tape, const std::string& fileName) {
  TLoadResult loaded = LoadFromFile(fileName);
  if (!IsLoaded(loaded.Code)) throw EFileError(fileName + ": " + LoadCodeMessage(loaded.Code));
  tape = std::move(loaded.Tape);
  const TLoadCode code = loaded.Code;
  if (code != TLoadCode::Loaded) std::cerr << "Warning: " << LoadCodeMessage(code) << '\n';
}

int SaveTapeFile(TTape& tape, const std::string& fileName, bool allowDeprecated) {
  try {
    if (SaveTape(tape, fileName, [allowDeprecated] { return allowDeprecated; })) return 0;
    std::cerr << "vemblo-cli: " << fileName
              << ": the tape has to be saved as version 1.20, but contains deprecated blocks"
                 " (--allow-deprecated saves it anyway)\n";
  } catch (const EConvertError& e) {
    std::cerr << "vemblo-cli: " << e.what() << '\n';
  }
  return 1;
}

TViewDataOptions DataViewOptions(TArgs& args, int view) {
  TViewDataOptions options;
  options.View = view;
  options.Raw = args.Flag("--raw");
  std::string base;
  if (args.Option("--base", base)) options.BaseAddress = ParseNumInRange(base, 0, 65535);
  return options;
}

void WarnWhenNotDecrypted(bool decryptFailed) {
  if (decryptFailed)
    std::cerr << "Warning: the decryption script did not finish; the data is not decrypted.\n";
}

void OpenBlockData(TDataW& window, const std::string& fileName, const std::string& blockText,
                   const TViewDataOptions& options) {
  TTape tape;
  LoadTape(tape, fileName);
  OpenDataOf(window, tape, ParseNumInRange(blockText, 1, tape.LastBlock), options);
  WarnWhenNotDecrypted(window.DecryptFailed);
}

}  // namespace cli
