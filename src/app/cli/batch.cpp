/*
 * Turns the parsed files and folders into one list of inputs, works on them in parallel and prints
 * each result in input order. RunOne makes a finished TPrinted from each input, and a
 * std::exception raised on the way becomes that input's result, so the run goes on. The inputs,
 * the spooled standard input and the settings are set up before the jobs start and only read by
 * them. Output, counts and progress are handled where the results are delivered, and the counts
 * decide the exit status.
 */
#include "cli/batch.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <thread>

#include "cli/ordered_jobs.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// The tape files under folder, sorted; what kept a part of it from being
// read is an input of its own.
void WalkFolder(const std::string& folder, std::vector<TBatchInput>& inputs) {
  std::error_code error;
  // The error_code overloads return false instead of throwing, so a bad folder becomes one problem
  // entry and the other inputs are still worked on.
  if (!fs::is_directory(folder, error)) {
    inputs.push_back({folder, fs::exists(folder, error) ? "This is not a folder." : "No such folder."});
    return;
  }
  std::vector<TBatchInput> found;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
  // A failed start or step sets error and ends the walk; the tapes found up to then are kept.
  for (; !error && it != end; it.increment(error)) {
    // Kept apart from error: an entry whose type cannot be read is skipped without ending the
    // walk.
    std::error_code entryError;
    if (!it->is_regular_file(entryError)) continue;
    const std::string path = it->path().string();
    // The signature is tried only when the extension does not match.
    if (HasTapeExtension(path) || HasTapeSignature(path)) found.push_back({path, ""});
  }
  // Added before the sort: the folder's path is the beginning of the paths found in it, so the
  // message comes ahead of its files.
  if (error) found.push_back({folder, "Cannot read the folder: " + error.message() + "."});
  std::sort(found.begin(), found.end(),
            [](const TBatchInput& a, const TBatchInput& b) { return a.Path < b.Path; });
  inputs.insert(inputs.end(), found.begin(), found.end());
}

// Each line of text after "path: ".
std::string Prefixed(const std::string& path, const std::string& text) {
  // Path "a.tzx" with text "x\ny" gives "a.tzx: x\na.tzx: y\n": a last line without a newline gets
  // one, and empty text gives no output.
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const size_t stop = end == std::string::npos ? text.size() : end;
    out += path + ": " + text.substr(start, stop - start) + "\n";
    start = stop + 1;
  }
  return out;
}

// One file's result as it is printed.
struct TPrinted {
  // The values 0, 1 and 2 index the counts in RunBatch, so a new kind needs a larger array there.
  enum TKind { Ok, Problem, Unreadable } Kind = Ok;
  std::string Out, Err;
};

// An indent of -1 and the escaping of newlines within strings keep each object on a single line.
std::string JsonLine(nlohmann::ordered_json object) {
  // Invalid UTF-8 in a path or a tape's text is replaced rather than
  // refused: the line must be written whatever the bytes.
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Runs as a job, so it writes to no stream: all it has to say goes into the returned TPrinted. A
// warning stored in Err before work throws is still printed along with the failure.
TPrinted RunOne(const TBatchInput& input, const TBatchStdin& stdinTape, const TFileWork& work,
                const TSettings& settings, bool json) {
  TPrinted printed;
  nlohmann::ordered_json head = {{"file", input.Path}};
  auto failed = [&](const std::string& reason) {
    printed.Kind = TPrinted::Unreadable;
    head["ok"] = false;
    head["error"] = reason;
    printed.Out = json ? JsonLine(head) : input.Path + ": " + reason + "\n";
  };
  try {
    if (!input.Problem.empty()) {
      failed(input.Problem);
      return printed;
    }
    TInputTape loaded = stdinTape.Load(input);
    if (!loaded.Warning.empty()) printed.Err = input.Path + ": Warning: " + loaded.Warning + "\n";
    TFileReport report = work(loaded.Tape, settings, json);
    printed.Kind = report.Ok ? TPrinted::Ok : TPrinted::Problem;
    if (json) {
      // Merged into head, which already holds "file", so that field stays first.
      head.update(report.Json);
      printed.Out = JsonLine(head);
    } else {
      printed.Out = Prefixed(input.Path, report.Text);
    }
  } catch (const std::exception& e) {
    failed(e.what());
  }
  return printed;
}

}  // namespace

void AddBatchOptions(CLI::App& command, TBatchArgs& args) {
  command.add_option("FILE", args.Files, "the tape files (\"-\": standard input)");
  // Without extra arguments each -r takes one folder, so in "-r DIR FILE" the last word is still a
  // FILE.
  command.add_option("-r", args.Folders, "the tape files under folder DIR, and its folders'")
      ->option_text("DIR")
      ->allow_extra_args(false);
  // The range leaves out 0, which therefore still means that --jobs was not given.
  command.add_option("--jobs", args.Jobs, "work on N files at once (default: one a core)")
      ->check(CLI::Range(1, 1024))
      ->option_text("N");
  command.add_flag("--json", args.Json, "one JSON object a file, and nothing else on standard output");
}

bool IsBatch(const TBatchArgs& args) {
  // The parser does not require FILE, because -r alone is enough; the lack of both shows only
  // here.
  if (args.Files.empty() && args.Folders.empty()) throw EUsage("FILE is required");
  return args.Files.size() > 1 || !args.Folders.empty() || args.Json;
}

int JobCount(const TBatchArgs& args) {
  if (args.Jobs > 0) return args.Jobs;
  // hardware_concurrency may return 0 when the number is unknown; at least one thread is needed.
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<TBatchInput> GatherInputs(const TBatchArgs& args) {
  std::vector<TBatchInput> inputs;
  // Duplicates stay: a file both named and found under a folder is worked on and counted twice.
  for (const std::string& file : args.Files) inputs.push_back({file, ""});
  for (const std::string& folder : args.Folders) WalkFolder(folder, inputs);
  return inputs;
}

// Standard input can be read only once, so one spooled copy serves each "-" in the list.
TBatchStdin::TBatchStdin(const TContext& context, const std::vector<TBatchInput>& inputs) {
  if (std::any_of(inputs.begin(), inputs.end(),
                  [](const TBatchInput& input) { return input.Path == StandardStream; }))
    Spooled.emplace(context.In);
}

TInputTape TBatchStdin::Load(const TBatchInput& input) const {
  const bool standard = input.Path == StandardStream && Spooled;
  return ReadTapeInput(standard ? Spooled->Path() : input.Path, true);
}

TBatchProgress::TBatchProgress(const TContext& context, size_t total) : Total(total) {
  // With no bar for 0 or 1 inputs, Show never divides by a zero Total.
  if (context.ErrIsTerminal && total > 1) Bar.emplace(context.Err);
}

TBatchProgress::~TBatchProgress() { Clear(); }

void TBatchProgress::Show(size_t done) {
  if (Bar) (*Bar)(double(done) / double(Total));
}

void TBatchProgress::Clear() {
  if (Bar) Bar->Clear();
}

int RunBatch(TContext& context, const TBatchArgs& args, const TFileWork& work) {
  const std::vector<TBatchInput> inputs = GatherInputs(args);
  const TBatchStdin stdinTape(context, inputs);
  const TSettings& settings = context.Settings;
  size_t counts[3] = {0, 0, 0};
  {
    TBatchProgress progress(context, inputs.size());
    progress.Show(0);
    RunInOrder<TPrinted>(
        inputs.size(), JobCount(args),
        [&](size_t i) { return RunOne(inputs[i], stdinTape, work, settings, args.Json); },
        [&](size_t i, TPrinted& printed) {
          // The bar is in the way only when a result reaches the terminal too; with output sent to
          // a file and no warning it can stay.
          if (context.OutIsTerminal || !printed.Err.empty()) progress.Clear();
          context.Err << printed.Err;
          context.Out << printed.Out;
          ++counts[printed.Kind];
          // Results arrive in input order, so i + 1 of them are done.
          progress.Show(i + 1);
        });
  }
  // The streams buffer separately; flushing first puts the summary after the last result when both
  // go to one place.
  context.Out.flush();
  context.Err << inputs.size() << (inputs.size() == 1 ? " file, " : " files, ") << counts[TPrinted::Ok]
              << " OK, " << counts[TPrinted::Problem] << " with problems, " << counts[TPrinted::Unreadable]
              << " unreadable\n";
  // No inputs, as from an empty folder, compares 0 with 0 and returns 0. A folder that could not
  // be read counts as unreadable and gives 1.
  return counts[TPrinted::Ok] == inputs.size() ? 0 : 1;
}

}  // namespace cli
