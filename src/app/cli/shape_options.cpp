/*
 * Declares the signal's options, the two percentages as optional text, and turns them after the
 * parse into a checked TSignalShape, whose own defaults stand for options not given.
 */
#include "cli/shape_options.h"

#include <CLI/CLI.hpp>

#include "tape/auxproc.h"

namespace cli {

void AddShapeOptions(CLI::App& command, TShapeArgs& args) {
  command.add_flag("--invert", args.Invert, "flip the signal's polarity");
  command.add_option("--volume", args.Volume, "per cent, decimal, 0 to 100 (default 100)");
  command.add_option("--speed", args.Speed, "per cent, decimal, 90 to 110 (default 100)");
}

TSignalShape ShapeOf(const TShapeArgs& args) {
  TSignalShape shape;
  shape.Invert = args.Invert;
  // Out of int's range is out of the shape's range too.
  auto percent = [](const std::optional<std::string>& text, int otherwise) {
    if (!text) return otherwise;
    const int64_t value = ParseDecimal(*text);
    // Clamped before the narrowing, which could turn 4294967396 into a valid 100; as 1000 it still
    // fails CheckSignalShape.
    return int(std::clamp<int64_t>(value, -1, 1000));
  };
  shape.Volume = percent(args.Volume, shape.Volume);
  shape.Speed = percent(args.Speed, shape.Speed);
  CheckSignalShape(shape);
  return shape;
}

}  // namespace cli
