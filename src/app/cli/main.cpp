// vemblo-cli: batch work on tape images with the same core as the desktop
// program. Exit status 0 = done, 1 = a check or comparison failed, 2 = usage
// or file error; errors are one line on standard error.
#include <cstring>
#include <iostream>
#include <map>

#include "cli/cli.h"
#include "tape/auxproc.h"
#include "tape/errors.h"

namespace {

const char* const Usage =
    "Usage: vemblo-cli [--hex] COMMAND ARGS...\n"
    "\n"
    "Commands:\n"
    "  blocks FILE            the block table: index, ID (hex), offset, length\n"
    "  convert IN OUT.tzx     write a TZX or TAP file's tape as a TZX file\n"
    "\n"
    "Options:\n"
    "  --hex                  show and read numbers in hexadecimal\n"
    "  --help                 show this text\n"
    "  --version              show the version\n";

}  // namespace

int main(int argc, char** argv) {
  using Command = int (*)(cli::TArgs);
  const std::map<std::string, Command> commands = {
      {"blocks", cli::Blocks},
      {"convert", cli::Convert},
  };
  std::vector<std::string> args(argv + 1, argv + argc);
  for (auto arg = args.begin(); arg != args.end();) {
    if (*arg == "--help" || *arg == "-h") {
      std::cout << Usage;
      return 0;
    }
    if (*arg == "--version") {
      std::cout << "vemblo-cli " VEMBLO_VERSION "\n";
      return 0;
    }
    if (*arg == "--hex") {
      ShowHex = true;
      arg = args.erase(arg);
    } else {
      ++arg;
    }
  }
  if (args.empty()) {
    std::cerr << Usage;
    return 2;
  }
  const auto command = commands.find(args[0]);
  if (command == commands.end()) {
    std::cerr << "vemblo-cli: unknown command " << args[0] << " (see --help)\n";
    return 2;
  }
  try {
    return command->second(cli::TArgs(std::vector<std::string>(args.begin() + 1, args.end())));
  } catch (const cli::EUsage& e) {
    std::cerr << "vemblo-cli " << args[0] << ": " << e.what() << " (see --help)\n";
  } catch (const std::exception& e) {
    std::cerr << "vemblo-cli: " << e.what() << '\n';
  }
  return 2;
}
