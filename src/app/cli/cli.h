// Shared plumbing of the command-line tool's subcommands. Each subcommand is
// a function of its parsed arguments and a context that carries the output
// and error streams, so it runs the same inside the program and in a test.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "script/interpreter.h"
#include "tape/settings.h"
#include "tape/tapes.h"
#include "views/view_data.h"

namespace CLI {
class App;
}
class TSoundOutput;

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

// Ctrl+C for a command that can stop cleanly. While it is caught, a Ctrl+C is
// only noted; otherwise it ends the program as usual.
class TInterrupt {
 public:
  virtual ~TInterrupt() = default;
  virtual void Catch() = 0;
  virtual void Release() = 0;
  virtual bool Requested() const = 0;
};

// Where a command writes and what it may ask of the program around it.
struct TContext {
  TContext(std::ostream& out, std::ostream& err) : Out(out), Err(err) {}
  std::ostream& Out;
  std::ostream& Err;
  // The command's own settings: the radix from --hex, the rest at their
  // defaults until the command's options set them.
  TSettings Settings;
  // The machine the command's scripts run on, one for the whole command.
  TScriptMachine Machine;
  // Whether Out and Err are terminals: colours, progress bars, status lines.
  bool OutIsTerminal = false;
  bool ErrIsTerminal = false;
  // Whether the standard input is a terminal: play reads keys from it.
  bool InIsTerminal = false;
  // Null: Ctrl+C is not caught.
  TInterrupt* Interrupt = nullptr;
  // Where a "-" input is read from; null: there is none.
  std::istream* In = nullptr;
  // The sound device the playing commands play through; null: none.
  std::function<std::unique_ptr<TSoundOutput>()> MakeSoundOutput;
};

// A parsed subcommand, ready to run: returns the exit status.
using TRun = std::function<int(TContext&)>;

// Loads a tape from fileName, or from the context's In for "-"; with csw, a
// CSW file comes in as a tape of one CSW recording block. Nothing loaded
// throws EFileError "fileName: reason"; a load warning is printed on Err.
void LoadTape(const TContext& context, TTape& tape, const std::string& fileName, bool csw = false);

// Writes tape to fileName, or its image to the context's Out for "-", as the
// desktop's Save does (consistency check, lowest version, ".bak" of the
// previous file; messages in the context's radix). A tape that fails the
// check, or that needs 1.20 and holds deprecated blocks without
// allowDeprecated, is refused with its message on Err and nothing is written:
// returns 1. Returns 0 when written; a write failure throws EInOutError. A
// name ending in ".pzx" writes the tape's signal as PZX instead
// (signal/pzx_write.h), after the warning about what PZX cannot hold, if any,
// on Err.
int SaveTapeFile(TContext& context, TTape& tape, const std::string& fileName, bool allowDeprecated);

// The --raw and --base N options of the data views (basic, disasm, dump,
// screen).
struct TDataViewArgs {
  bool Raw = false;
  std::optional<std::string> Base;
};
void AddDataViewOptions(CLI::App& command, TDataViewArgs& args);
// The options opened as the main window's "View as" entry view opens them.
// The base address is read in radix, like the window's field.
TViewDataOptions DataViewOptions(const TDataViewArgs& args, int view, TRadix radix);
// Tells on err that a decryption script did not finish, when so.
void WarnWhenNotDecrypted(std::ostream& err, bool decryptFailed);
// The Data Window opened on block blockText (read in the display radix) of
// the tape in fileName ("-": the context's In), as the main window opens it, in the window's radix;
// warns as above.
void OpenBlockData(const TContext& context, TDataW& window, const std::string& fileName,
                   const std::string& blockText, const TViewDataOptions& options);

}  // namespace cli
