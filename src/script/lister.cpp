// ListScript: bytecode back to source text. The listing uses the display
// radix in force, and labels named after the hexadecimal offsets they stand
// for, so that it assembles back into the same bytecode.
#include <cstdio>
#include <set>

#include "script/bytecode.h"
#include "script/interpreter.h"
#include "tape/auxproc.h"

using namespace bytecode;

namespace {

// Mnemonics by code 0-35; the jump codes whose condition can never hold read
// "Jnvr", and 27 and 31 are shown as the jumps they most resemble.
const char* const Mnemonics[36] = {
    "NOP",  "INC", "DEC",  "MOV", "AND",  "OR",   "XOR", "TEST", "ADD",  "SUB",  "CMP",  "MUL",
    "DIV",  "MOD", "RCL",  "RCR", "ROL",  "ROR",  "SHL", "SHR",  "JMP",  "JNC",  "JNZ",  "JA",
    "Jnvr", "JC",  "Jnvr", "JC",  "Jnvr", "Jnvr", "JZ",  "JZ",   "Jnvr", "Jnvr", "Jnvr", "Jnvr",
};

std::string HexText(uint32_t value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", width, value);
  return buffer;
}

std::string RegisterText(uint8_t mode, uint8_t reg) {
  const uint8_t bits = SizeBits(mode);
  std::string text;
  if (bits == sWord)
    text = "W" + std::to_string(PartOf(mode));
  else if (bits != sDword)
    text = "B" + std::to_string(PartOf(mode));
  return text + "R" + HexText(reg, 1);
}

std::string OperandText(const TOperand& op, TRadix radix) {
  // 32-bit numbers are shown signed, so that every value reads back through
  // the parser in decimal as well as in hexadecimal.
  switch (op.Kind) {
    case kRegister: return RegisterText(op.Mode, op.Reg);
    case kImmediate:
      switch (WidthOf(op.SizeCode)) {
        case 32: return radix.NumText(static_cast<int32_t>(op.Value));
        case 16: return radix.WordText(static_cast<uint16_t>(op.Value));
        default: return radix.ByteText(static_cast<uint8_t>(op.Value));
      }
    default: {
      const unsigned width = WidthOf(op.SizeCode);
      const char* size = width == 32 ? "DWORD [" : width == 16 ? "WORD [" : "BYTE [";
      const std::string inside = op.Kind == kMemByRegister ? RegisterText(op.Mode, op.Reg)
                                                           : radix.NumText(static_cast<int32_t>(op.Value));
      return size + inside + "]";
    }
  }
}

std::string MnemonicOf(uint8_t first) {
  const uint8_t code = first & 63;
  const char* name = code <= 35 ? Mnemonics[code] : Mnemonics[((first - 4) % 16) + 20];
  if (code == opNop) return name;
  std::string padded = name;
  padded.resize(5, ' ');
  return padded;
}

std::string InstructionText(const TInstruction& in, TRadix radix) {
  std::string text = "    " + MnemonicOf(in.First);
  if (in.Code == opNop) return text;
  if (IsJump(in.Code))
    return text + (in.Dest.Kind == kRegister ? RegisterText(in.Dest.Mode, in.Dest.Reg)
                                             : "@" + HexText(in.Dest.Value, 4));
  text += OperandText(in.Dest, radix);
  if (in.Code == opInc || in.Code == opDec) return text;
  text += "," + OperandText(in.Source, radix);
  if (in.Code == opMul) text += ",R" + HexText(in.High, 1);
  return text;
}

std::string LabelLine(size_t offset) { return "@" + HexText(static_cast<uint32_t>(offset), 4) + ":"; }

}  // namespace

void ListScript(const uint8_t* code, size_t length, std::vector<std::string>& lines, TRadix radix) {
  std::vector<std::string> body;
  std::vector<size_t> starts;  // offset of each instruction of body
  std::set<size_t> targets;
  size_t pc = 0;
  TInstruction in;
  // An instruction cut off by the end of the code is not listed: the machine
  // ends a run there as well.
  while (DecodeInstruction(code, length, pc, in)) {
    starts.push_back(pc);
    body.push_back(InstructionText(in, radix));
    if (IsJump(in.Code) && in.Dest.Kind == kImmediate) targets.insert(in.Dest.Value);
    pc += in.Length;
  }

  lines.clear();
  auto target = targets.begin();
  for (size_t i = 0; i < body.size(); ++i) {
    while (target != targets.end() && *target < starts[i]) ++target;  // inside an instruction
    if (target != targets.end() && *target == starts[i]) lines.push_back(LabelLine(*target++));
    lines.push_back(body[i]);
  }
  for (; target != targets.end(); ++target)
    if (*target >= length) lines.push_back(LabelLine(*target));
}

std::vector<std::string> ListScript(std::span<const uint8_t> code, TRadix radix) {
  std::vector<std::string> lines;
  ListScript(code.data(), code.size(), lines, radix);
  return lines;
}
