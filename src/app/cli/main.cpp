// vemblo-cli: batch work on tape images with the same core as the desktop
// program. Exit status 0 = done, 1 = a check or comparison failed, 2 = usage
// or file error; errors are one line on standard error.
#include <iostream>

#include "cli/cli.h"
#include "tape/auxproc.h"
#include "vemblo_version.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "Usage: vemblo-cli [--hex] COMMAND ARGS...\n\nCommands:\n";
  for (const auto& [name, info] : cli::Commands()) {
    std::string head = "  " + name + " " + info.Arguments;
    if (head.size() < 40)
      head.resize(40, ' ');
    else
      head += "\n" + std::string(40, ' ');
    out << head << info.Summary << '\n';
  }
  out << "\nOptions:\n"
         "  --hex                                 show and read numbers in hexadecimal\n"
         "  --help                                show this text\n"
         "  --version                             show the version\n"
         "\nExit status: 0 done, 1 a check or comparison failed, 2 usage or file error.\n";
}

// Output that could not be written (a full disk, a closed file) means the
// command did not do its job, whatever it returned.
int Finish(int status) {
  std::cout.flush();
  if (std::cout) return status;
  std::cerr << "vemblo-cli: error writing the output\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (auto arg = args.begin(); arg != args.end();) {
    if (*arg == "--help" || *arg == "-h") {
      PrintUsage(std::cout);
      return Finish(0);
    }
    if (*arg == "--version") {
      std::cout << "vemblo-cli " VEMBLO_VERSION "\n";
      return Finish(0);
    }
    if (*arg == "--hex") {
      ShowHex = true;
      arg = args.erase(arg);
    } else {
      ++arg;
    }
  }
  if (args.empty()) {
    PrintUsage(std::cerr);
    return 2;
  }
  const auto command = cli::Commands().find(args[0]);
  if (command == cli::Commands().end()) {
    std::cerr << "vemblo-cli: unknown command " << args[0] << " (see --help)\n";
    return 2;
  }
  try {
    return Finish(
        command->second.Command(cli::TArgs(std::vector<std::string>(args.begin() + 1, args.end()))));
  } catch (const cli::EUsage& e) {
    std::cerr << "vemblo-cli " << args[0] << ": " << e.what() << " (see --help)\n";
  } catch (const std::exception& e) {
    std::cerr << "vemblo-cli: " << e.what() << '\n';
  }
  return 2;
}
