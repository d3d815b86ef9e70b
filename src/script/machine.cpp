// RunScript: the script machine's run loop. Instructions are decoded in place
// from the bytecode on every execution (a checksum run is short and the code is
// never prepared), and behave like the IA-32 instructions of the same names on
// 8, 16 and 32 bits, reduced to the flags C and Z.
#include <algorithm>
#include <array>

#include "script/bytecode.h"
#include "script/interpreter.h"

using namespace bytecode;

namespace {

// The stop function is asked before every StopPollInterval-th instruction.
constexpr uint64_t PollMask = StopPollInterval - 1;

constexpr uint32_t MaskOf(unsigned width) { return width == 32 ? 0xFFFFFFFFu : (1u << width) - 1; }

// A register part by its mode byte: where its bits start, how many, their mask.
struct TPartInfo {
  uint8_t Shift;
  uint8_t Width;
  uint32_t Mask;
};

constexpr std::array<TPartInfo, 256> PartTable = [] {
  std::array<TPartInfo, 256> table{};
  for (unsigned mode = 0; mode < 256; ++mode) {
    const unsigned width = WidthOf(static_cast<uint8_t>(mode));
    table[mode] = {static_cast<uint8_t>(PartOf(static_cast<uint8_t>(mode)) * width),
                   static_cast<uint8_t>(width), MaskOf(width)};
  }
  return table;
}();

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
  TRun(TScriptMachine& machine, const uint8_t* source, size_t sourceSize, uint8_t* dest, size_t destSize)
      : M(machine), Source(source), SourceSize(sourceSize), Dest(dest), DestSize(destSize) {}

  TRunResult Run(const uint8_t* code, size_t length, const TStopPoll& stop) {
    C = (M.Flags & 1) != 0;
    Z = (M.Flags & 2) != 0;
    uint64_t executed = 0;
    TRunEnd end = TRunEnd::Finished;
    size_t pc = 0;
    while (pc < length) {
      if ((executed & PollMask) == PollMask && stop()) {
        end = TRunEnd::Stopped;
        break;
      }
      const uint8_t* p = code + pc;
      const size_t available = length - pc;
      const uint8_t op = p[0] & 63;
      if (op >= opJmp) {
        if (available < 3) break;
        if (JumpTaken(op))
          pc = (p[0] & RegisterTarget) ? RegisterValue(p[1], p[2]) : GetU16(p + 1);
        else
          pc += 3;
      } else if (op == opNop) {
        ++pc;
      } else {
        size_t used = 0;
        end = Execute(p, available, used);
        if (end != TRunEnd::Finished || used == 0) break;
        pc += used;
      }
      ++executed;
    }
    M.Flags = static_cast<uint8_t>(unsigned(C) + 2 * unsigned(Z));
    return {M.R[0], end, executed};
  }

 private:
  TScriptMachine& M;
  const uint8_t* Source;
  size_t SourceSize;
  uint8_t* Dest;
  size_t DestSize;
  // bool, not an integer type: writes to registers cannot alias the flags.
  bool C = false, Z = false;

  uint32_t RegisterValue(uint8_t mode, uint8_t reg) const {
    const TPartInfo& part = PartTable[mode];
    return (M.R[reg] >> part.Shift) & part.Mask;
  }

  TPlace RegisterPlace(uint8_t mode, uint8_t reg) {
    const TPartInfo& part = PartTable[mode];
    TPlace place;
    place.Cell = &M.R[reg];
    place.Shift = part.Shift;
    place.Width = part.Width;
    place.Mask = part.Mask;
    return place;
  }

  TPlace MemoryPlace(uint8_t sizeCode, uint32_t address) {
    TPlace place;
    place.Width = WidthOf(sizeCode);
    place.Mask = MaskOf(place.Width);
    if (address >= DestSize) {
      place.Cell = &M.Scratch;
    } else {
      place.Bytes = Dest + address;
      place.Count = static_cast<unsigned>(std::min<size_t>(place.Width / 8, DestSize - address));
    }
    return place;
  }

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
    return ((unsigned(C) + 2 * unsigned(Z)) & (k & 3)) == (k >> 2);
  }

  void SetZ(uint32_t result) { Z = result == 0; }

  // Reads the destination operand at p[at]; false when it runs past the end.
  bool DecodeDestination(const uint8_t* p, size_t available, size_t& at, uint8_t kind, TPlace& place) {
    switch (kind) {
      case kRegister:
        if (available - at < 2) return false;
        place = RegisterPlace(p[at], p[at + 1]);
        at += 2;
        return true;
      case kMemByRegister:
        if (available - at < 3) return false;
        place = MemoryPlace(p[at], RegisterValue(p[at + 1], p[at + 2]));
        at += 3;
        return true;
      default:
        if (available - at < 5) return false;
        place = MemoryPlace(p[at], GetU32(p + at + 1));
        at += 5;
        return true;
    }
  }

  // Reads the source operand at p[at] (an immediate has the destination's
  // width); false when it runs past the end.
  bool DecodeSource(const uint8_t* p, size_t available, size_t& at, uint8_t kind, unsigned width,
                    uint32_t& value) const {
    switch (kind) {
      case kRegister:
        if (available - at < 2) return false;
        value = RegisterValue(p[at], p[at + 1]);
        at += 2;
        return true;
      case kImmediate: {
        const unsigned bytes = width / 8;
        if (available - at < bytes) return false;
        value = bytes == 4 ? GetU32(p + at) : bytes == 2 ? GetU16(p + at) : p[at];
        at += bytes;
        return true;
      }
      case kMemByRegister:
        if (available - at < 3) return false;
        value = ReadSource(RegisterValue(p[at + 1], p[at + 2]), WidthOf(p[at]) / 8);
        at += 3;
        return true;
      default:
        if (available - at < 5) return false;
        value = ReadSource(GetU32(p + at + 1), WidthOf(p[at]) / 8);
        at += 5;
        return true;
    }
  }

  // Decodes the operands of the instruction at p, whose bytes lie in
  // p[0..available), straight from the bytecode, and executes it. used is set
  // to its length, or left 0 when it runs past the end of the code (nothing
  // has changed then).
  TRunEnd Execute(const uint8_t* p, size_t available, size_t& used) {
    const uint8_t op = p[0] & 63;
    const bool single = op == opInc || op == opDec;
    if (!single && available < 2) return TRunEnd::Finished;
    const uint8_t destKind = single ? p[0] >> 6 : p[1] & 3;
    if (destKind == kImmediate) {
      // Only hand-made bytecode has one; refused once it is complete.
      TInstruction whole;
      return DecodeInstruction(p, available, 0, whole) ? TRunEnd::BadInstruction : TRunEnd::Finished;
    }
    size_t at = single ? 1 : 2;
    TPlace place;
    if (!DecodeDestination(p, available, at, destKind, place)) return TRunEnd::Finished;
    const uint32_t d = place.Read();
    if (single) {
      used = at;
      const uint32_t result = (op == opInc ? d + 1 : d - 1) & place.Mask;
      place.Write(result);
      SetZ(result);
      return TRunEnd::Finished;
    }
    uint32_t s = 0;
    if (!DecodeSource(p, available, at, (p[1] >> 4) & 3, place.Width, s)) return TRunEnd::Finished;
    s &= place.Mask;
    uint8_t high = 0;
    if (op == opMul) {
      if (at >= available) return TRunEnd::Finished;
      high = p[at++];
    }
    used = at;
    switch (op) {
      case opMov: place.Write(s); break;
      case opAnd: Logic(place, d & s); break;
      case opOr: Logic(place, d | s); break;
      case opXor: Logic(place, d ^ s); break;
      case opTest:
        C = false;
        SetZ(d & s);
        break;
      case opAdd: {
        const uint64_t sum = uint64_t(d) + s;
        C = ((sum >> place.Width) & 1) != 0;
        const uint32_t result = static_cast<uint32_t>(sum) & place.Mask;
        place.Write(result);
        SetZ(result);
        break;
      }
      case opSub:
      case opCmp: {
        C = d < s;
        const uint32_t result = (d - s) & place.Mask;
        if (op == opSub) place.Write(result);
        SetZ(result);
        break;
      }
      case opMul: {
        const uint64_t product = uint64_t(d) * s;
        const uint32_t low = static_cast<uint32_t>(product) & place.Mask;
        const uint32_t highHalf = static_cast<uint32_t>(product >> place.Width);
        place.Write(low);
        M.R[high] = highHalf;
        C = highHalf != 0;
        SetZ(low);
        break;
      }
      case opDiv:
      case opMod: {
        if (s == 0) return TRunEnd::DivisionByZero;
        const uint32_t result = op == opDiv ? d / s : d % s;
        place.Write(result);
        C = false;
        SetZ(result);
        break;
      }
      default: Shift(op, place, d, s); break;
    }
    return TRunEnd::Finished;
  }

  void Logic(const TPlace& place, uint32_t result) {
    place.Write(result);
    C = false;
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
        C = count <= w && ((value >> (w - count)) & 1) != 0;
        const uint32_t result = static_cast<uint32_t>(value << count) & place.Mask;
        place.Write(result);
        SetZ(result);
        break;
      }
      case opShr: {
        C = count <= w && ((value >> (count - 1)) & 1) != 0;
        const uint32_t result = static_cast<uint32_t>(value >> count) & place.Mask;
        place.Write(result);
        SetZ(result);
        break;
      }
      case opRol:
      case opRor: {
        const unsigned n = count % w;
        const unsigned left = code == opRol ? n : (w - n) % w;
        const uint32_t result = static_cast<uint32_t>((value << left) | (value >> (w - left))) & place.Mask;
        place.Write(result);
        C = ((code == opRol ? result : result >> (w - 1)) & 1) != 0;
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
        C = ((rotated >> w) & 1) != 0;
        break;
      }
    }
  }
};

}  // namespace

TRunResult RunScript(TScriptMachine& machine, const uint8_t* code, size_t codeLength, const uint8_t* source,
                     size_t sourceSize, uint8_t* dest, size_t destSize, const TStopPoll& stop) {
  TRun run(machine, source, sourceSize, dest, destSize);
  if (stop) return run.Run(code, codeLength, stop);
  return run.Run(code, codeLength, StopAfterPolls(DefaultStopPolls));
}
