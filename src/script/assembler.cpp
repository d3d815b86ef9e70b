// AssembleScript: source text to bytecode in one pass. Labels used before
// their definition leave placeholders that the definition fills in.
#include <algorithm>
#include <optional>

#include "script/bytecode.h"
#include "script/interpreter.h"
#include "script/labels.h"
#include "tape/auxproc.h"

using namespace bytecode;

namespace {

struct TMnemonic {
  const char* Name;
  uint8_t Code;
};

// In alphabetical order: the assembler finds a mnemonic by binary search.
constexpr TMnemonic Sorted[] = {
    {"ADD", opAdd}, {"AND", opAnd}, {"CMP", opCmp}, {"DEC", opDec},   {"DIV", opDiv},
    {"INC", opInc}, {"JA", 23},     {"JC", 25},     {"JMP", opJmp},   {"JNC", 21},
    {"JNZ", 22},    {"JZ", 30},     {"MOD", opMod}, {"MOV", opMov},   {"MUL", opMul},
    {"OR", opOr},   {"RCL", opRcl}, {"RCR", opRcr}, {"ROL", opRol},   {"ROR", opRor},
    {"SHL", opShl}, {"SHR", opShr}, {"SUB", opSub}, {"TEST", opTest}, {"XOR", opXor},
};

// Jump offsets are 16 bits wide; the offset just past the code must fit too.
constexpr size_t MaxScriptLength = 65535;

// A source text operand as read, before it is emitted.
struct TParsedOperand {
  TOperand Op;
  std::optional<std::string> Label;  // an immediate written as "@" name
};

// Knows capital letters only, which is enough because AssembleLine has already raised the text to
// upper case.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

// Reads a register name at text[pos]; on success moves pos past it.
bool ReadRegister(const std::string& text, size_t& pos, uint8_t& mode, uint8_t& reg) {
  // Works on a copy of the position, so that on failure pos and reg are untouched and the caller
  // can read the same text as something else. mode may have changed by then.
  size_t at = pos;
  // Gives a zero character past the end, so looking ahead needs no length checks.
  const auto at_char = [&](size_t i) { return i < text.size() ? text[i] : '\0'; };
  mode = sDword;
  if (at_char(at) == 'B' && at_char(at + 1) >= '0' && at_char(at + 1) <= '3') {
    // The digit selects the part of the register: B2R1F gives mode sByte + 2 and register 31.
    mode = sByte + (at_char(at + 1) - '0');
    at += 2;
  } else if (at_char(at) == 'W' && (at_char(at + 1) == '0' || at_char(at + 1) == '1')) {
    mode = sWord + (at_char(at + 1) - '0');
    at += 2;
  }
  if (at_char(at) != 'R') return false;
  ++at;
  const int first = DigitValue(at_char(at));
  if (first < 0) return false;
  ++at;
  int number = first;
  const int second = DigitValue(at_char(at));
  if (second >= 0) {
    // Register numbers are hexadecimal whatever the script's radix: R5 is 5 and R1F is 1 * 16 + 15
    // = 31.
    number = first * 16 + second;
    ++at;
  }
  reg = static_cast<uint8_t>(number);
  pos = at;
  return true;
}

class TAssembler {
 public:
  explicit TAssembler(TRadix radix) : Radix(radix) {}

  std::vector<uint8_t> Assemble(std::span<const std::string> lines) {
    for (Line = 0; Line < lines.size(); ++Line) AssembleLine(lines[Line]);
    // Can only be checked after the last line, since a label may be defined anywhere. Line has run
    // past the end by now, so the message uses the line of the first reference.
    if (const TLblEntry* pending = Labels.FirstPending())
      throw EAssemblyError("Undefined label in line " + Radix.NumText(pending->FirstRefLine + 1));
    return std::move(Code);
  }

 private:
  const TRadix Radix;
  std::vector<uint8_t> Code;
  TLabelTable Labels;
  size_t Line = 0;  // 0-based

  std::string LineNumber() const { return Radix.NumText(static_cast<int64_t>(Line) + 1); }

  // Throws message followed by the 1-based line number.
  [[noreturn]] void Fail(const std::string& message) const { throw EAssemblyError(message + LineNumber()); }

  // Blanks go and letters are raised before anything is read, so "mov r1, 5" arrives as "MOVR1,5"
  // and label names ignore case. The steps after this rely on both.
  void AssembleLine(const std::string& raw) {
    std::string text;
    for (char c : raw) {
      if (c == ' ' || c == '\t') continue;
      text += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (text.empty()) return;
    size_t pos = 0;
    // A label may stand alone or have an instruction after its colon on the same line.
    if (text[0] == '@') pos = DefineLabel(text);
    if (pos < text.size()) AssembleInstruction(text, pos);
    // Checked after each line, so the code can pass the limit by one instruction at most before
    // this stops it.
    if (Code.size() > MaxScriptLength) Fail("Script longer than 65535 bytes in line ");
  }

  // Defines the label that starts text; returns the position after its colon.
  size_t DefineLabel(const std::string& text) {
    const size_t colon = text.find(':', 1);
    if (colon == 1) Fail("Empty label in line ");
    if (colon == std::string::npos) Fail("Incomplete label (missing colon) in line ");
    const std::string name = text.substr(1, colon - 1);
    // A label is in one of three states: absent from the table, used but not defined (negative
    // Offset), or defined. Only the last makes a second definition an error.
    TLblEntry* entry = Labels.Find(name);
    if (entry == nullptr) {
      Labels.Add(name).Offset = static_cast<int32_t>(Code.size());
    } else if (entry->Offset < 0) {
      entry->Offset = static_cast<int32_t>(Code.size());
      // The references are filled while the label's offset is the current end of the code, then
      // dropped because nothing is left to patch.
      for (const TLblRef& ref : entry->Refs) FillReference(Code, ref, Code.size());
      entry->Refs.clear();
    } else {
      Fail("Duplicate label \"" + name + "\" in line ");
    }
    return colon + 1;
  }

  uint8_t FindMnemonic(const std::string& text, size_t& pos) const {
    int lo = 0, hi = static_cast<int>(std::size(Sorted)) - 1;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      const std::string_view name = Sorted[mid].Name;
      // No blank separates the mnemonic from its operand, so only as many characters as the
      // candidate has are compared: "MOVR1,5" matches MOV. This works because no mnemonic in the
      // table begins with another one.
      const int order = text.compare(pos, name.size(), name);
      if (order == 0) {
        pos += name.size();
        return Sorted[mid].Code;
      }
      if (order < 0)
        hi = mid - 1;
      else
        lo = mid + 1;
    }
    Fail("Unrecognized instruction in line ");
  }

  // Tries memory forms, then a register, then takes the text up to the comma as a number or label.
  // pos ends just past the operand; whatever follows is left for the caller to check.
  TParsedOperand ReadOperand(const std::string& text, size_t& pos) const {
    if (pos >= text.size()) Fail("Operand missing in line ");
    TParsedOperand parsed;
    TOperand& op = parsed.Op;
    const std::string_view rest = std::string_view(text).substr(pos);
    // A bare bracket means a byte. WORD[R5] gives size sWord with register 5 as the address, while
    // WORD[100] gives a fixed address read in the script's radix.
    const struct {
      std::string_view Prefix;
      uint8_t Size;
    } memory[] = {{"[", sByte}, {"BYTE[", sByte}, {"WORD[", sWord}, {"DWORD[", sDword}};
    for (const auto& form : memory) {
      if (!rest.starts_with(form.Prefix)) continue;
      const size_t start = pos + form.Prefix.size();
      const size_t close = text.find(']', start);
      if (close == std::string::npos) Fail("Character \"]\" missing in line ");
      op.SizeCode = form.Size;
      size_t end = start;
      if (ReadRegister(text, end, op.Mode, op.Reg)) {
        // Catches forms such as [R5+1], where the register name ends before the bracket.
        if (end != close) Fail("Extra characters between register name and \"]\" in line ");
        op.Kind = kMemByRegister;
      } else {
        op.Kind = kMemFixed;
        op.Value = static_cast<uint32_t>(Radix.ParseNum(std::string_view(text).substr(start, close - start)));
      }
      pos = close + 1;
      return parsed;
    }
    if (ReadRegister(text, pos, op.Mode, op.Reg)) {
      op.Kind = kRegister;
      op.SizeCode = SizeBits(op.Mode);
      return parsed;
    }
    op.Kind = kImmediate;
    // With no comma, find returns npos, the largest value, and the minimum turns it into the end
    // of the text.
    const size_t comma = std::min(text.find(',', pos), text.size());
    const std::string_view value = std::string_view(text).substr(pos, comma - pos);
    pos = comma;
    if (value.starts_with('@')) {
      if (value.size() == 1) Fail("Empty label in line ");
      parsed.Label = std::string(value.substr(1));
    } else {
      op.Value = static_cast<uint32_t>(Radix.ParseNum(value));
    }
    return parsed;
  }

  // Emits an immediate of the given size: a number, a defined label's offset,
  // or a placeholder that the label's definition fills in.
  void EmitImmediate(const TParsedOperand& parsed, uint8_t size) {
    uint32_t value = parsed.Op.Value;
    if (parsed.Label) {
      TLblEntry* entry = Labels.Find(*parsed.Label);
      if (entry == nullptr) entry = &Labels.Add(*parsed.Label);
      if (entry->Offset >= 0) {
        value = static_cast<uint32_t>(entry->Offset);
      } else {
        // Only the first use sets the line, which is the one reported if the label is never
        // defined.
        if (entry->Refs.empty()) entry->FirstRefLine = static_cast<int>(Line);
        // Must be noted before the bytes are appended: the current size is where the placeholder
        // will begin. The width is kept with it, as the same label may be used in slots of
        // different sizes.
        entry->Refs.push_back({size, static_cast<uint32_t>(Code.size())});
        value = 0;
      }
    }
    switch (WidthOf(size)) {
      case 32:
        Code.resize(Code.size() + 4);
        PutU32(&Code[Code.size() - 4], value);
        break;
      case 16:
        Code.resize(Code.size() + 2);
        PutU16(&Code[Code.size() - 2], value);
        break;
      // Only the low eight bits fit here: 300 is stored as 44.
      default: Code.push_back(static_cast<uint8_t>(value)); break;
    }
  }

  // A register takes two bytes, memory by register three, and a fixed address five. immediateSize
  // matters for immediates alone, which carry no size of their own in the code.
  void EmitOperand(const TParsedOperand& parsed, uint8_t immediateSize) {
    const TOperand& op = parsed.Op;
    switch (op.Kind) {
      case kRegister: Code.insert(Code.end(), {op.Mode, op.Reg}); break;
      case kMemByRegister: Code.insert(Code.end(), {op.SizeCode, op.Mode, op.Reg}); break;
      case kMemFixed:
        Code.push_back(op.SizeCode);
        Code.resize(Code.size() + 4);
        PutU32(&Code[Code.size() - 4], op.Value);
        break;
      default: EmitImmediate(parsed, immediateSize); break;
    }
  }

  void AssembleInstruction(const std::string& text, size_t pos) {
    const uint8_t code = FindMnemonic(text, pos);
    const TParsedOperand dest = ReadOperand(text, pos);
    if (IsJump(code)) {
      if (dest.Op.Kind == kMemByRegister || dest.Op.Kind == kMemFixed)
        throw EAssemblyError("Memory reference operand for jumps not allowed (line " + LineNumber() + ")");
      // A register target has its own opcode, so no kind byte is needed; any other target is a
      // 16-bit immediate.
      Code.push_back(dest.Op.Kind == kRegister ? code + RegisterTarget : code);
      EmitOperand(dest, sWord);
    } else {
      if (dest.Op.Kind == kImmediate) Fail("Wrong destination operand in line ");
      if (code == opInc || code == opDec) {
        // The operand's kind is packed into the opcode byte in steps of 64, so INC and DEC have no
        // separate byte for it. The sDword below goes unused, because immediates were refused
        // above.
        Code.push_back(static_cast<uint8_t>(code + 64 * dest.Op.Kind));
        EmitOperand(dest, sDword);
      } else {
        AssembleTwoOperands(code, dest, text, pos);
      }
    }
    // Serves every form of instruction, since each branch leaves pos just past its last operand.
    if (pos < text.size()) Fail("Extra characters at the end of line ");
  }

  void AssembleTwoOperands(uint8_t code, const TParsedOperand& dest, const std::string& text, size_t& pos) {
    if (pos >= text.size() || text[pos] != ',') Fail("Comma expected after the first operand in line ");
    ++pos;
    const TParsedOperand source = ReadOperand(text, pos);
    uint8_t high = 0;
    if (code == opMul) {
      if (pos >= text.size() || text[pos] != ',') Fail("Comma expected after the second operand in line ");
      ++pos;
      uint8_t mode = 0;
      // Any B or W prefix gives a mode other than sDword and is refused, so the register number
      // alone needs to be stored.
      if (!ReadRegister(text, pos, mode, high) || mode != sDword)
        throw EAssemblyError("The last operand of MUL in line " + LineNumber() + " must be 32-bit register");
    }
    Code.push_back(code);
    // One byte holds both kinds, the destination's in the low four bits and the source's in the
    // high four.
    Code.push_back(static_cast<uint8_t>(dest.Op.Kind + 16 * source.Op.Kind));
    EmitOperand(dest, sDword);
    // An immediate source takes the destination's width: MOV WORD[R5],1 is opcode, kinds, three
    // bytes of destination and two of value, seven in all.
    EmitOperand(source, dest.Op.SizeCode);
    if (code == opMul) Code.push_back(high);
  }
};

}  // namespace

// Each call builds a new assembler, because Assemble moves its code out and leaves its labels
// behind.
std::vector<uint8_t> AssembleScript(std::span<const std::string> lines, TRadix radix) {
  return TAssembler(radix).Assemble(lines);
}
