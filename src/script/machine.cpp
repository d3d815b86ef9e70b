// RunScript: the script machine's run loop. Instructions are decoded in place
// from the bytecode on every execution (a checksum run is short and the code is
// never prepared), and behave like the IA-32 instructions of the same names on
// 8, 16 and 32 bits, reduced to the flags C and Z.
#include <algorithm>

#include "script/bytecode.h"
#include "script/interpreter.h"

using namespace bytecode;

namespace {

// The stop function is asked before every 2^20th instruction.
constexpr uint64_t PollMask = (uint64_t{1} << 20) - 1;

uint32_t MaskOf(unsigned width) { return width == 32 ? 0xFFFFFFFFu : (1u << width) - 1; }

// Where a destination lives: a register part, the scratch cell (both a 32-bit
// cell seen through a shift and a mask), or bytes of the destination memory.
struct TPlace {
  uint32_t* Cell = nullptr;
  unsigned Shift = 0;
  uint8_t* Bytes = nullptr;
  unsigned Count = 0;  // bytes of the operand that lie inside the destination memory
  unsigned Width = 32;
  uint32_t Mask = 0xFFFFFFFFu;

  uint32_t Read() const {
    if (Cell) return (*Cell >> Shift) & Mask;
    uint32_t value = 0;
    for (unsigned i = 0; i < Count; ++i) value |= uint32_t(Bytes[i]) << (8 * i);
    return value;
  }
  void Write(uint32_t value) const {
    if (Cell) {
      *Cell = (*Cell & ~(Mask << Shift)) | ((value & Mask) << Shift);
      return;
    }
    for (unsigned i = 0; i < Count; ++i) Bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  }
};

class TRun {
public:
  TRun(TScriptMachine& machine, const uint8_t* source, size_t sourceSize, uint8_t* dest,
       size_t destSize)
      : M(machine), Source(source), SourceSize(sourceSize), Dest(dest), DestSize(destSize) {}

  uint32_t RegisterValue(uint8_t mode, uint8_t reg) const {
    const unsigned width = WidthOf(mode);
    return (M.R[reg] >> (PartOf(mode) * width)) & MaskOf(width);
  }

  TPlace DestinationOf(const TOperand& op) {
    TPlace place;
    place.Width = WidthOf(op.SizeCode);
    place.Mask = MaskOf(place.Width);
    if (op.Kind == kRegister) {
      place.Cell = &M.R[op.Reg];
      place.Shift = PartOf(op.Mode) * place.Width;
      return place;
    }
    const uint32_t address = op.Kind == kMemFixed ? op.Value : RegisterValue(op.Mode, op.Reg);
    if (address >= DestSize) {
      place.Cell = &M.Scratch;
    } else {
      place.Bytes = Dest + address;
      place.Count = static_cast<unsigned>(std::min<size_t>(place.Width / 8, DestSize - address));
    }
    return place;
  }

  uint32_t SourceValue(const TOperand& op) const {
    switch (op.Kind) {
      case kRegister: return RegisterValue(op.Mode, op.Reg);
      case kImmediate: return op.Value;
      case kMemByRegister: return ReadSource(RegisterValue(op.Mode, op.Reg), WidthOf(op.SizeCode) / 8);
      default: return ReadSource(op.Value, WidthOf(op.SizeCode) / 8);
    }
  }

  TRunResult Run(const uint8_t* code, size_t length, const TStopPoll& stop) {
    C = M.Flags & 1;
    Z = (M.Flags >> 1) & 1;
    uint64_t executed = 0;
    TRunEnd end = TRunEnd::Finished;
    size_t pc = 0;
    TInstruction in;
    while (pc < length) {
      if ((executed & PollMask) == PollMask && stop()) {
        end = TRunEnd::Stopped;
        break;
      }
      if (!DecodeInstruction(code, length, pc, in)) break;
      if (IsJump(in.Code)) {
        pc = JumpTaken(in.Code) ? TargetOf(in.Dest) : pc + in.Length;
      } else {
        end = Execute(in);
        if (end != TRunEnd::Finished) break;
        pc += in.Length;
      }
      ++executed;
    }
    M.Flags = static_cast<uint8_t>(C + 2 * Z);
    return {M.R[0], end, executed};
  }

private:
  TScriptMachine& M;
  const uint8_t* Source;
  size_t SourceSize;
  uint8_t* Dest;
  size_t DestSize;
  unsigned C = 0, Z = 0;

  uint32_t ReadSource(uint32_t address, unsigned bytes) const {
    if (address >= SourceSize) return 0;
    const size_t count = std::min<size_t>(bytes, SourceSize - address);
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value |= uint32_t(Source[address + i]) << (8 * i);
    return value;
  }

  // With k = code - 20 and F = C + 2Z, the jump is taken when F and (k mod 4)
  // equals k div 4: the low two bits of k choose the flags looked at, the rest
  // their wanted values.
  bool JumpTaken(uint8_t code) const {
    const unsigned k = code - opJmp;
    return ((C + 2 * Z) & (k & 3)) == (k >> 2);
  }

  size_t TargetOf(const TOperand& target) const {
    return target.Kind == kRegister ? RegisterValue(target.Mode, target.Reg) : target.Value;
  }

  void SetZ(uint32_t result) { Z = result == 0; }

  TRunEnd Execute(const TInstruction& in) {
    if (in.Code == opNop) return TRunEnd::Finished;
    if (in.Dest.Kind == kImmediate) return TRunEnd::BadInstruction;
    const TPlace place = DestinationOf(in.Dest);
    const uint32_t d = place.Read();
    if (in.Code == opInc || in.Code == opDec) {
      const uint32_t result = (in.Code == opInc ? d + 1 : d - 1) & place.Mask;
      place.Write(result);
      SetZ(result);
      return TRunEnd::Finished;
    }
    const uint32_t s = SourceValue(in.Source) & place.Mask;
    switch (in.Code) {
      case opMov: place.Write(s); break;
      case opAnd: Logic(place, d & s); break;
      case opOr: Logic(place, d | s); break;
      case opXor: Logic(place, d ^ s); break;
      case opTest: C = 0; SetZ(d & s); break;
      case opAdd: {
        const uint64_t sum = uint64_t(d) + s;
        C = (sum >> place.Width) & 1;
        const uint32_t result = static_cast<uint32_t>(sum) & place.Mask;
        place.Write(result);
        SetZ(result);
        break;
      }
      case opSub:
      case opCmp: {
        C = d < s;
        const uint32_t result = (d - s) & place.Mask;
        if (in.Code == opSub) place.Write(result);
        SetZ(result);
        break;
      }
      case opMul: {
        const uint64_t product = uint64_t(d) * s;
        const uint32_t low = static_cast<uint32_t>(product) & place.Mask;
        const uint32_t high = static_cast<uint32_t>(product >> place.Width);
        place.Write(low);
        M.R[in.High] = high;
        C = high != 0;
        SetZ(low);
        break;
      }
      case opDiv:
      case opMod: {
        if (s == 0) return TRunEnd::DivisionByZero;
        const uint32_t result = in.Code == opDiv ? d / s : d % s;
        place.Write(result);
        C = 0;
        SetZ(result);
        break;
      }
      default: Shift(in.Code, place, d, s); break;
    }
    return TRunEnd::Finished;
  }

  void Logic(const TPlace& place, uint32_t result) {
    place.Write(result);
    C = 0;
    SetZ(result);
  }

  // Shifts and rotates: the count is taken mod 32 as IA-32 does; a count of 0
  // changes nothing, flags included.
  void Shift(uint8_t code, const TPlace& place, uint32_t d, uint32_t s) {
    const unsigned count = s & 31;
    if (count == 0) return;
    const unsigned w = place.Width;
    const uint64_t value = d;
    switch (code) {
      case opShl: {
        C = count <= w ? (value >> (w - count)) & 1 : 0;
        const uint32_t result = static_cast<uint32_t>(value << count) & place.Mask;
        place.Write(result);
        SetZ(result);
        break;
      }
      case opShr: {
        C = count <= w ? (value >> (count - 1)) & 1 : 0;
        const uint32_t result = static_cast<uint32_t>(value >> count) & place.Mask;
        place.Write(result);
        SetZ(result);
        break;
      }
      case opRol:
      case opRor: {
        const unsigned n = count % w;
        const unsigned left = code == opRol ? n : (w - n) % w;
        const uint32_t result =
            static_cast<uint32_t>((value << left) | (value >> (w - left))) & place.Mask;
        place.Write(result);
        C = code == opRol ? result & 1 : (result >> (w - 1)) & 1;
        break;
      }
      default: {  // RCL, RCR: rotate the w + 1 bits of C and d
        const unsigned n = count % (w + 1);
        if (n == 0) return;
        const unsigned left = code == opRcl ? n : w + 1 - n;
        const uint64_t wide = value | (uint64_t(C) << w);
        const uint64_t mask = (uint64_t{1} << (w + 1)) - 1;
        const uint64_t rotated = ((wide << left) | (wide >> (w + 1 - left))) & mask;
        place.Write(static_cast<uint32_t>(rotated) & place.Mask);
        C = (rotated >> w) & 1;
        break;
      }
    }
  }
};

}  // namespace

TRunResult RunScript(const uint8_t* code, size_t codeLength, const uint8_t* source,
                     size_t sourceSize, uint8_t* dest, size_t destSize, const TStopPoll& stop) {
  TRun run(ScriptMachine(), source, sourceSize, dest, destSize);
  if (stop) return run.Run(code, codeLength, stop);
  return run.Run(code, codeLength, StopAfterPolls(DefaultStopPolls));
}
