// vemblo-cli recording IN OUT.tzx [--append] [--channel left|right|auto]
// [--csw-only] [--report]: a recording of a cassette (WAV, W64, RF64, AIFF,
// FLAC or CSW) decoded into Standard speed, Turbo speed and CSW recording
// blocks, alone on a new tape or added to the end of OUT. A progress bar goes
// to the error stream when it is a terminal. Exits 1 when a data block failed
// its checksum; the tape is written either way.
#include "recording/recording.h"

#include <CLI/CLI.hpp>
#include <map>

#include "cli/commands.h"
#include "cli/progress_bar.h"
#include "recording/report.h"

namespace cli {
namespace {

struct TRecordingArgs {
  std::string In, Out;
  bool Append = false;
  TChannelChoice Channel = TChannelChoice::Auto;
  bool CswOnly = false;
  bool Report = false;
};

int Recording(TContext& context, const TRecordingArgs& args) {
  TTape tape;
  if (args.Append)
    LoadTape(context, tape, args.Out);
  else
    tape.NewTape();
  TDecodedRecording decoded;
  {
    std::optional<TProgressBar> bar;
    if (context.ErrIsTerminal) bar.emplace(context.Err);
    const TRecordingProgress progress = bar ? TRecordingProgress(std::ref(*bar)) : TRecordingProgress();
    decoded = DecodeRecording(args.In, TRecordingOptions{args.Channel, args.CswOnly}, progress);
  }
  if (decoded.Tape.LastBlock > 0) tape.InsertBlocksFrom(decoded.Tape, 1, decoded.Tape.LastBlock, 0);
  if (args.Report)
    for (const std::string& line : RecordingReport(decoded)) context.Out << line << '\n';
  const int saved = SaveTapeFile(context, tape, args.Out, false);
  return saved != 0 || decoded.BadBlocks() > 0 ? 1 : 0;
}

}  // namespace

TRun AddRecording(CLI::App& command) {
  auto args = std::make_shared<TRecordingArgs>();
  const std::map<std::string, TChannelChoice> channels{
      {"auto", TChannelChoice::Auto}, {"left", TChannelChoice::Left}, {"right", TChannelChoice::Right}};
  command.add_option("IN", args->In, "the recording: WAV, W64, RF64, AIFF, FLAC or CSW")->required();
  command.add_option("OUT.tzx", args->Out, "the TZX file to write")->required();
  command.add_flag("--append", args->Append, "add the blocks to the end of the tape in OUT");
  command
      .add_option("--channel", args->Channel,
                  "the channel of a stereo recording (auto: the stronger tape signal)")
      ->transform(CLI::CheckedTransformer(channels, CLI::ignore_case));
  command.add_flag("--csw-only", args->CswOnly, "keep the whole recording as one CSW recording block");
  command.add_flag("--report", args->Report, "print one line per block found, then a summary");
  return [args](TContext& context) { return Recording(context, *args); };
}

}  // namespace cli
