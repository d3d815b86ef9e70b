// The per-file commands (check, info, list, blocks, dupes) over many tapes in
// one call: several FILEs and -r folders, worked on by --jobs threads of one
// process, each file's result printed in input order as one line (human) or
// one JSON object (--json), a summary on the error stream.
//
// To be used as follows: a command declares AddBatchOptions; when IsBatch is
// false it runs as the single-file command it always was, otherwise RunBatch
// calls its TFileWork for every tape.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/progress_bar.h"
#include "cli/tape_input.h"

namespace cli {

struct TBatchArgs {
  std::vector<std::string> Files;
  std::vector<std::string> Folders;
  int Jobs = 0;  // 0: one thread a core
  bool Json = false;
};

// Declares FILE... ("-": standard input), -r DIR (again for more folders),
// --jobs N and --json on command.
void AddBatchOptions(CLI::App& command, TBatchArgs& args);

// False for one FILE alone, which keeps the single-file command's output;
// true for more, a folder or --json. Throws EUsage "FILE is required" when
// there is no input at all.
bool IsBatch(const TBatchArgs& args);

// The threads to work on: --jobs, or one a core.
int JobCount(const TBatchArgs& args);

// One input: a file named or found, or what kept a folder from being walked
// (Problem).
struct TBatchInput {
  std::string Path;
  std::string Problem;
};

// The FILEs in the order given, then the tape files under each folder (by
// extension or signature), each folder's sorted by path.
std::vector<TBatchInput> GatherInputs(const TBatchArgs& args);

// Standard input for the "-" among the inputs, kept while a batch runs;
// empty when there is none.
class TBatchStdin {
 public:
  TBatchStdin(const TContext& context, const std::vector<TBatchInput>& inputs);
  // Reads input's tape (CSW files too); throws EFileError with the reason.
  TInputTape Load(const TBatchInput& input) const;

 private:
  std::optional<TSpooledInput> Spooled;
};

// The progress of a batch, drawn on the error stream when it is a terminal.
// Whatever else goes to a terminal is written between Clear and the next
// Show, so the bar never runs into a line.
class TBatchProgress {
 public:
  TBatchProgress(const TContext& context, size_t total);
  ~TBatchProgress();
  TBatchProgress(const TBatchProgress&) = delete;
  TBatchProgress& operator=(const TBatchProgress&) = delete;
  void Show(size_t done);
  void Clear();

 private:
  std::optional<TProgressBar> Bar;
  size_t Total;
};

// What a command makes of one tape.
struct TFileReport {
  bool Ok = true;  // false: counted among the files with problems
  // Human output: lines, each ending in '\n', each printed after "path: ".
  std::string Text;
  // --json: the object's fields after "file".
  nlohmann::ordered_json Json = nlohmann::ordered_json::object();
};

// Called on several threads at once, each with a tape of its own; settings
// are shared and only read.
using TFileWork = std::function<TFileReport(TTape& tape, const TSettings& settings, bool json)>;

// Runs work on every input and prints the reports in input order: a file that
// cannot be read is reported as "path: reason" (JSON {"file","ok":false,
// "error"}) and the run goes on; load warnings and the summary (files, OK,
// with problems, unreadable) go to the error stream. Returns 0 when every
// file is OK, 1 otherwise.
int RunBatch(TContext& context, const TBatchArgs& args, const TFileWork& work);

}  // namespace cli
