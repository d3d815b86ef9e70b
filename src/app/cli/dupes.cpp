// vemblo-cli dupes [FILE...] [-r DIR] [--block-mode N] [--tape-mode N]: the
// tapes that "Compare tapes" finds equal, in groups. By default the
// comparison looks at the data of the data blocks only, so copies that differ
// in pauses, texts or archive info fall together. Each tape is read once for
// its fingerprint; only tapes that share one are read again and compared.
// Each group is one line of tab-separated paths (JSON: {"files":[...]}),
// largest first; tapes without data blocks take no part.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>
#include <unordered_map>

#include "cli/batch.h"
#include "cli/commands.h"
#include "cli/compare_modes.h"
#include "cli/ordered_jobs.h"
#include "tape/compare.h"

namespace cli {
namespace {

struct TDupesArgs {
  TBatchArgs Batch;
  TCompareModes Modes;
};

// What the first reading found of one file.
struct TFingerprinted {
  enum TKind { Candidate, Alone, NoData, Unreadable } Kind = Alone;
  size_t Key = 0;
  std::string Message;  // for the error stream
};

TFingerprinted Fingerprint(const TBatchInput& input, const TBatchStdin& stdinTape,
                           const TSettings& settings) {
  TFingerprinted result;
  try {
    if (!input.Problem.empty()) throw EFileError(input.Problem);
    const TInputTape loaded = stdinTape.Load(input);
    if (!loaded.Warning.empty()) result.Message = input.Path + ": Warning: " + loaded.Warning + "\n";
    if (!HasDataBlocks(loaded.Tape)) {
      result.Kind = TFingerprinted::NoData;
    } else if (const std::optional<size_t> key = TapeFingerprint(loaded.Tape, settings)) {
      result.Kind = TFingerprinted::Candidate;
      result.Key = *key;
    }
  } catch (const std::exception& e) {
    result.Kind = TFingerprinted::Unreadable;
    result.Message = input.Path + ": " + e.what() + "\n";
  }
  return result;
}

using TGroup = std::vector<size_t>;

// The tapes of one fingerprint split into the groups that compare equal.
// Each new tape is compared with the first tape of every group so far; one
// that cannot be read again stays alone.
std::vector<TGroup> SplitEqual(const std::vector<TBatchInput>& inputs, const TGroup& sameKey,
                               const TBatchStdin& stdinTape, const TSettings& settings) {
  std::vector<TGroup> groups;
  std::vector<TTape> firsts;
  for (const size_t i : sameKey) {
    TTape tape;
    try {
      tape = stdinTape.Load(inputs[i]).Tape;
    } catch (const std::exception&) {
      continue;
    }
    // The compare marks are of no use here; CompareWith leaves them in these.
    TBlockLooks firstLooks, looks;
    size_t g = 0;
    while (g < groups.size() && !CompareWith(firsts[g], firstLooks, tape, looks, settings)) ++g;
    if (g == groups.size()) {
      groups.emplace_back();
      firsts.push_back(std::move(tape));
    }
    groups[g].push_back(i);
  }
  return groups;
}

void PrintGroup(std::ostream& out, const std::vector<TBatchInput>& inputs, const TGroup& group, bool json) {
  if (json) {
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const size_t i : group) files.push_back(inputs[i].Path);
    out << nlohmann::ordered_json{{"files", files}}.dump(-1, ' ', false,
                                                         nlohmann::json::error_handler_t::replace)
        << '\n';
    return;
  }
  for (size_t k = 0; k < group.size(); ++k) out << (k ? "\t" : "") << inputs[group[k]].Path;
  out << '\n';
}

int Dupes(TContext& context, const TDupesArgs& args) {
  TSettings& settings = context.Settings;
  ApplyCompareModes(args.Modes, settings);
  IsBatch(args.Batch);  // refuses a call without inputs
  const std::vector<TBatchInput> inputs = GatherInputs(args.Batch);
  const TBatchStdin stdinTape(context, inputs);
  const int jobs = JobCount(args.Batch);

  std::unordered_map<size_t, TGroup> byKey;
  std::vector<size_t> keyOrder;  // the fingerprints by their first file
  size_t counts[4] = {0, 0, 0, 0};
  {
    TBatchProgress progress(context, inputs.size());
    RunInOrder<TFingerprinted>(
        inputs.size(), jobs, [&](size_t i) { return Fingerprint(inputs[i], stdinTape, settings); },
        [&](size_t i, TFingerprinted& found) {
          ++counts[found.Kind];
          if (!found.Message.empty()) {
            progress.Clear();
            context.Err << found.Message;
          }
          if (found.Kind == TFingerprinted::Candidate) {
            TGroup& same = byKey[found.Key];
            if (same.empty()) keyOrder.push_back(found.Key);
            same.push_back(i);
          }
          progress.Show(i + 1);
        });
  }

  std::vector<const TGroup*> shared;
  for (const size_t key : keyOrder)
    if (byKey[key].size() > 1) shared.push_back(&byKey[key]);
  std::vector<TGroup> groups;
  RunInOrder<std::vector<TGroup>>(
      shared.size(), jobs, [&](size_t k) { return SplitEqual(inputs, *shared[k], stdinTape, settings); },
      [&](size_t, std::vector<TGroup>& split) {
        for (TGroup& group : split)
          if (group.size() > 1) groups.push_back(std::move(group));
      });
  // Largest first; among groups of one size, by their first file.
  std::stable_sort(groups.begin(), groups.end(), [](const TGroup& a, const TGroup& b) {
    return a.size() != b.size() ? a.size() > b.size() : a.front() < b.front();
  });

  size_t duplicates = 0;
  for (const TGroup& group : groups) {
    PrintGroup(context.Out, inputs, group, args.Batch.Json);
    duplicates += group.size();
  }
  context.Out.flush();
  context.Err << inputs.size() << (inputs.size() == 1 ? " file, " : " files, ") << groups.size()
              << (groups.size() == 1 ? " group" : " groups") << " of equal tapes holding " << duplicates
              << " files, " << counts[TFingerprinted::NoData] << " without data blocks, "
              << counts[TFingerprinted::Unreadable] << " unreadable\n";
  return counts[TFingerprinted::Unreadable] == 0 ? 0 : 1;
}

}  // namespace

TRun AddDupes(CLI::App& command) {
  auto args = std::make_shared<TDupesArgs>();
  AddBatchOptions(command, args->Batch);
  AddCompareModeOptions(command, args->Modes);
  return [args](TContext& context) { return Dupes(context, *args); };
}

}  // namespace cli
