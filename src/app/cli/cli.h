// Shared plumbing of the command-line tool's subcommands.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tape/settings.h"
#include "tape/tapes.h"
#include "views/view_data.h"

namespace cli {

// A wrong command line: the message is printed with the usage hint, exit 2.
class EUsage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be used: the message is printed, exit 2.
class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the subcommand name, with options taken out as asked.
class TArgs {
 public:
  explicit TArgs(std::vector<std::string> args) : Args(std::move(args)) {}
  // True (and removed) when the flag is present.
  bool Flag(const std::string& name);
  // The value after the option (removed with it), if present.
  bool Option(const std::string& name, std::string& value);
  // The remaining positional arguments; any leftover "--x" is a usage error.
  std::vector<std::string> Positional(size_t count);
  // All remaining positional arguments, however many; any leftover "--x" is
  // a usage error.
  std::vector<std::string> Rest();

 private:
  std::vector<std::string> Args;
};

// Loads a tape; a load code from 16 up throws EFileError with its message, a
// warning (codes 1..3) is printed on standard error.
void LoadTape(TTape& tape, const std::string& fileName);

// Writes tape to fileName as the desktop's Save does (consistency check,
// lowest version, ".bak" of the previous file; messages in radix). A tape that fails the check,
// or that needs 1.20 and holds deprecated blocks without allowDeprecated, is
// refused with its message on standard error and nothing is written: returns
// 1. Returns 0 when written; a write failure throws EInOutError.
int SaveTapeFile(TTape& tape, const std::string& fileName, bool allowDeprecated, TRadix radix);

// The --raw and --base N options of the data views (basic, disasm, dump,
// screen), opened as the main window's "View as" entry view opens them. The
// base address is read in radix, like the window's field.
TViewDataOptions DataViewOptions(TArgs& args, int view, TRadix radix);
// Tells on standard error that a decryption script did not finish, when so.
void WarnWhenNotDecrypted(bool decryptFailed);
// The Data Window opened on block blockText (read in the display radix) of
// the tape in fileName, as the main window opens it, in the window's radix;
// warns as above.
void OpenBlockData(TDataW& window, const std::string& fileName, const std::string& blockText,
                   const TViewDataOptions& options);

// A subcommand: takes its arguments and its own settings (the radix from
// --hex, the rest at their defaults until its options set them), returns the
// exit status.
using TCommand = int (*)(TArgs args, TSettings settings);

// Registers a subcommand at program start; each subcommand file holds one:
//   static const cli::TRegister Registered("blocks", "FILE", "the block table", Blocks);
struct TRegister {
  TRegister(const char* name, const char* arguments, const char* summary, TCommand command);
};

struct TCommandInfo {
  const char* Arguments;
  const char* Summary;
  TCommand Command;
};
// Every registered subcommand by name.
const std::map<std::string, TCommandInfo>& Commands();

}  // namespace cli
