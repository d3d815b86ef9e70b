// The bytecode layout shared by the assembler, the lister and the machine.
//
// An instruction starts with its code byte; its low 6 bits are the operation.
//   INC, DEC: code + 64 * destination kind, then the destination operand.
//   codes 3-19: code, kinds byte (destination kind + 16 * source kind),
//               destination, source; MUL then the high-part register number.
//   jumps (20-63): code (+128 for a register target), then a 16-bit offset or
//               a register operand (mode byte, number): always 3 bytes.
//   code 0 (NOP): the code byte alone.
// Operands: register = mode byte, number; memory by register = size code,
// mode byte, number; fixed address = size code, 32-bit address; immediate =
// 4, 2 or 1 bytes by the destination's size. Numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tape/auxproc.h"

namespace bytecode {

enum : uint8_t {
  opNop = 0,
  opInc = 1,
  opDec = 2,
  opMov = 3,
  opAnd = 4,
  opOr = 5,
  opXor = 6,
  opTest = 7,
  opAdd = 8,
  opSub = 9,
  opCmp = 10,
  opMul = 11,
  opDiv = 12,
  opMod = 13,
  opRcl = 14,
  opRcr = 15,
  opRol = 16,
  opRor = 17,
  opShl = 18,
  opShr = 19,
  opJmp = 20,  // and every code above: the conditional jumps
};

// Operand kinds.
enum : uint8_t { kRegister = 0, kImmediate = 1, kMemByRegister = 2, kMemFixed = 3 };

// Size codes (memory operands) and the size bits of a register mode byte.
enum : uint8_t { sDword = 0, sWord = 4, sByte = 8 };

// Bit 7 of a jump's code byte: the target is a register operand.
inline constexpr uint8_t RegisterTarget = 128;

// Bits of a size code or mode byte that choose the width: 0, 4, or 8/12.
constexpr uint8_t SizeBits(uint8_t sizeCode) { return sizeCode & 12; }
// Width in bits: 32, 16 or 8 (size bits 12 read as a byte too).
constexpr unsigned WidthOf(uint8_t sizeCode) {
  const uint8_t bits = SizeBits(sizeCode);
  return bits == 0 ? 32 : bits == 4 ? 16 : 8;
}
// The part number a register mode byte names: word 0-1 or byte 0-3.
constexpr unsigned PartOf(uint8_t mode) {
  const uint8_t bits = SizeBits(mode);
  return bits == 0 ? 0 : bits == 4 ? (mode & 1) : (mode & 3);
}

struct TOperand {
  uint8_t Kind = kRegister;
  uint8_t SizeCode = sDword;  // width: of the register part, memory, or destination
  uint8_t Mode = 0;           // register part for kRegister and kMemByRegister
  uint8_t Reg = 0;            // register number for kRegister and kMemByRegister
  uint32_t Value = 0;         // immediate, fixed address or jump offset
};

struct TInstruction {
  uint8_t First = 0;   // the code byte as stored
  uint8_t Code = 0;    // its low 6 bits
  uint8_t Length = 1;  // bytes of the whole instruction
  TOperand Dest;       // destination, or a jump's target
  TOperand Source;     // source or count of codes 3-19
  uint8_t High = 0;    // MUL: number of the register for the high half
};

inline bool IsJump(uint8_t code) { return code >= opJmp; }
inline bool IsTwoOperand(uint8_t code) { return code >= opMov && code < opJmp; }

// Reads one operand of the given kind at code[at..length); immediateSize is
// the destination's size code. False when its bytes run past the end.
inline bool DecodeOperand(const uint8_t* code, size_t length, size_t& at, uint8_t kind, uint8_t immediateSize,
                          TOperand& op) {
  op.Kind = kind;
  size_t need = 0;
  switch (kind) {
    case kRegister: need = 2; break;
    case kMemByRegister: need = 3; break;
    case kMemFixed: need = 5; break;
    default: need = WidthOf(immediateSize) / 8; break;
  }
  if (at > length || length - at < need) return false;
  const uint8_t* p = code + at;
  switch (kind) {
    case kRegister:
      op.Mode = p[0];
      op.Reg = p[1];
      op.SizeCode = SizeBits(p[0]);
      break;
    case kMemByRegister:
      op.SizeCode = SizeBits(p[0]);
      op.Mode = p[1];
      op.Reg = p[2];
      break;
    case kMemFixed:
      op.SizeCode = SizeBits(p[0]);
      op.Value = GetU32(p + 1);
      break;
    default:
      op.SizeCode = SizeBits(immediateSize);
      op.Value = need == 4 ? GetU32(p) : need == 2 ? GetU16(p) : p[0];
      break;
  }
  at += need;
  return true;
}

// Decodes the instruction at code[pc]; false when its bytes do not all lie
// within code[0..length). An immediate destination is read as 32 bits wide.
inline bool DecodeInstruction(const uint8_t* code, size_t length, size_t pc, TInstruction& in) {
  if (pc >= length) return false;
  in.First = code[pc];
  in.Code = in.First & 63;
  size_t at = pc + 1;
  if (in.Code == opNop) {
    in.Length = 1;
    return true;
  }
  if (IsJump(in.Code)) {
    const bool reg = (in.First & RegisterTarget) != 0;
    if (!DecodeOperand(code, length, at, reg ? kRegister : kImmediate, sWord, in.Dest)) return false;
  } else if (in.Code == opInc || in.Code == opDec) {
    if (!DecodeOperand(code, length, at, in.First >> 6, sDword, in.Dest)) return false;
  } else {
    if (at >= length) return false;
    const uint8_t kinds = code[at++];
    if (!DecodeOperand(code, length, at, kinds & 3, sDword, in.Dest)) return false;
    if (!DecodeOperand(code, length, at, (kinds >> 4) & 3, in.Dest.SizeCode, in.Source)) return false;
    if (in.Code == opMul) {
      if (at >= length) return false;
      in.High = code[at++];
    }
  }
  in.Length = static_cast<uint8_t>(at - pc);
  return true;
}

}  // namespace bytecode
