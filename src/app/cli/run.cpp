/*
 * Turns a command line into one command's run and an exit status. RunCli makes a CLI11 subcommand
 * of each entry in Commands() and keeps the function that the entry's Add returns. Parsing then
 * fills the options, and the function whose subcommand was parsed runs with the caller's TContext.
 * Its status passes through Finish, so a failed output stream overrides it. Usage errors, and
 * exceptions derived from std::exception that a command throws, become a message on the error
 * stream and status 2.
 */
#include "cli/run.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>

#include "cli/commands.h"
#include "vemblo_version.h"

namespace cli {

namespace {

void PrintUsage(std::ostream& out) {
  out << "Usage: vemblo-cli [--hex] COMMAND ARGS...\n\nCommands:\n";
  for (const TCommand& command : Commands()) {
    // The summaries line up at column 40. A head of 11 characters gets 29 spaces, while one of 40
    // or more keeps its own line and the summary starts on the next, behind 40 spaces.
    std::string head = std::string("  ") + command.Name + " " + command.Arguments;
    if (head.size() < 40)
      head.resize(40, ' ');
    else
      head += "\n" + std::string(40, ' ');
    out << head << command.Summary << '\n';
  }
  out << "\nOptions:\n"
         "  --hex                                 show and read numbers in hexadecimal\n"
         "  --help                                show this text\n"
         "  --version                             show the version\n"
         "\nExit status: 0 done, 1 a check or comparison failed, 2 usage or file error.\n";
}

// Output that could not be written (a full disk, a closed file) means the
// command did not do its job, whatever it returned.
int Finish(TContext& context, int status) {
  // The flush comes before the test because a buffered write may fail only when the buffer is
  // emptied.
  context.Out.flush();
  if (context.Out) return status;
  context.Err << "vemblo-cli: error writing the output\n";
  return 2;
}

// The first word that is no option: the subcommand's name, or empty.
std::string CommandName(std::span<const std::string> args) {
  // rfind from position 0 can match only at the start, so this is a plain "begins with -" test. It
  // works without knowing the options because the program's own ones are flags, with no value that
  // could be taken for the command.
  const auto word =
      std::find_if(args.begin(), args.end(), [](const std::string& a) { return a.rfind('-', 0) != 0; });
  return word == args.end() ? std::string() : *word;
}

}  // namespace

int RunCli(std::span<const std::string> args, TContext& context) {
  // The program's options come before the subcommand; after it, every
  // option is the subcommand's own (its -h is its help).
  CLI::App app("Batch work on ZX Spectrum tape images", "vemblo-cli");
  // Zero subcommands must parse too, for --version alone; a missing command is caught after the
  // parse.
  app.require_subcommand(0, 1);
  bool hex = false, version = false;
  app.add_flag("--hex", hex, "show and read numbers in hexadecimal");
  app.add_flag("--version", version, "show the version");
  std::vector<std::pair<CLI::App*, TRun>> runs;
  for (const TCommand& command : Commands()) {
    CLI::App* sub = app.add_subcommand(command.Name, command.Summary);
    runs.emplace_back(sub, command.Add(*sub));
  }

  const std::string name = CommandName(args);
  const std::string prefix = name.empty() ? "vemblo-cli: " : "vemblo-cli " + name + ": ";
  // Checked ahead of the parse, so that an unknown word gets this message rather than CLI11's.
  if (!name.empty() && std::none_of(Commands().begin(), Commands().end(),
                                    [&name](const TCommand& c) { return name == c.Name; })) {
    context.Err << "vemblo-cli: unknown command " << name << " (see --help)\n";
    return 2;
  }
  // CallForHelp derives from ParseError, so its handler has to stand first; otherwise a call for
  // help would end as a usage error with status 2.
  try {
    // CLI11 takes the words last first.
    app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
  } catch (const CLI::CallForHelp&) {
    if (name.empty())
      PrintUsage(context.Out);
    else
      context.Out << app.help();
    return Finish(context, 0);
  } catch (const CLI::ParseError& e) {
    context.Err << prefix << e.what() << " (see --help)\n";
    return 2;
  }
  if (version) {
    context.Out << "vemblo-cli " VEMBLO_VERSION "\n";
    return Finish(context, 0);
  }
  const auto run = std::find_if(runs.begin(), runs.end(), [](const auto& r) { return r.first->parsed(); });
  if (run == runs.end()) {
    PrintUsage(context.Err);
    return 2;
  }
  // Set before the command runs, since commands take their radix from these settings.
  context.Settings.ShowHex = hex;
  try {
    return Finish(context, run->second(context));
  } catch (const EUsage& e) {
    context.Err << prefix << e.what() << " (see --help)\n";
  } catch (const std::exception& e) {
    context.Err << "vemblo-cli: " << e.what() << '\n';
  }
  return 2;
}

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  TContext context{out, err};
  return RunCli(args, context);
}

}  // namespace cli
