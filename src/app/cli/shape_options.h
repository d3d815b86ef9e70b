// The signal's shape on the command line, shared by wav and play:
// [--invert] [--volume PCT] [--speed PCT].
#pragma once

#include <optional>
#include <string>

#include "signal/signal_shape.h"

namespace CLI {
class App;
}

namespace cli {

struct TShapeArgs {
  bool Invert = false;
  std::optional<std::string> Volume, Speed;
};

void AddShapeOptions(CLI::App& command, TShapeArgs& args);

// The shape the options ask for. Throws EConvertError for a number that is
// not decimal or out of its range.
TSignalShape ShapeOf(const TShapeArgs& args);

}  // namespace cli
