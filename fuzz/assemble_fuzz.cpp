// Assembles any text (lines cut at "\n") in both display radixes. What
// assembles is listed, and the listing must assemble back into the same
// bytecode, unless a jump aims inside an instruction or beyond the end (the
// listing has no label for the first and moves the second to the end).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "script/bytecode.h"
#include "script/interpreter.h"
#include "tape/auxproc.h"
#include "tape/errors.h"

namespace {

// True when every jump target of code is an instruction's start or the end.
bool ListsExactly(const std::vector<uint8_t>& code) {
  std::set<size_t> starts, targets;
  bytecode::TInstruction in;
  size_t pc = 0;
  while (bytecode::DecodeInstruction(code.data(), code.size(), pc, in)) {
    starts.insert(pc);
    if (bytecode::IsJump(in.Code) && in.Dest.Kind == bytecode::kImmediate) targets.insert(in.Dest.Value);
    pc += in.Length;
  }
  Check(pc == code.size());  // the assembler never leaves a cut instruction
  for (size_t target : targets)
    if (target != code.size() && !starts.contains(target)) return false;
  return true;
}

void RoundTrip(const std::vector<std::string>& lines, bool hex) {
  const TRadix radix{hex};
  std::vector<uint8_t> code;
  try {
    code = AssembleScript(lines, radix);
  } catch (const EAssemblyError&) {
    return;
  } catch (const EConvertError&) {
    return;
  }
  Check(code.size() <= 65535);
  const bool exact = ListsExactly(code);
  const std::vector<std::string> listing = ListScript(code, radix);
  try {
    const std::vector<uint8_t> again = AssembleScript(listing, radix);
    Check(!exact || again == code);
  } catch (const EAssemblyError&) {
    Check(!exact);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back() += static_cast<char>(data[i]);
  }
  RoundTrip(lines, false);
  RoundTrip(lines, true);
  return 0;
}
