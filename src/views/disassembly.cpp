// Disassemble: a walk over the bytes that keeps a pending DD/FD prefix and the
// mode of the ROM's in-line data (error code after RST 8, calculator program
// after RST 28) from one step to the next.
#include "views/disassembly.h"

#include <array>

#include "tape/auxproc.h"
#include "views/five_byte.h"
#include "views/rom_labels.h"
#include "views/z80_tables.h"

namespace {

using z80::TOperand;

// Blanks after the opcode column's bytes, so that mnemonics line up for
// instructions of up to six bytes.
constexpr int64_t OpcodeColumnBytes = 6;

class TDisassembler {
 public:
  TDisassembler(std::span<const uint8_t> bytes, std::vector<std::string>& lines, uint16_t startAddress,
                const TDisOptions& options)
      : Bytes(bytes), Lines(lines), StartAddress(startAddress), Options(options) {
    // Byte texts are asked for over and over (the opcode column above all),
    // and the radix cannot change during one listing.
    for (int b = 0; b < 256; ++b) ByteTexts[b] = Options.Radix.ByteText(uint8_t(b));
  }

  void Run() {
    while (BytesRemain()) {
      if (Prefix == 0) InstructionStart = Position;
      switch (Mode) {
        case TMode::ErrorCode: ErrorCodeStep(); break;
        case TMode::Calculator: CalculatorStep(); break;
        case TMode::DataItem:
          DataItemLine();
          Mode = TMode::Calculator;
          break;
        case TMode::Normal: NormalStep(); break;
      }
    }
  }

 private:
  enum class TMode { Normal, ErrorCode, Calculator, DataItem };

  std::span<const uint8_t> Bytes;
  std::vector<std::string>& Lines;
  uint16_t StartAddress;
  TDisOptions Options;
  // Position of the next byte. It may run past the end inside the last
  // instruction: such bytes read as 0 and nothing is read from memory.
  int64_t Position = 0;
  int64_t InstructionStart = 0;  // first byte of the current line, a pending prefix included
  uint8_t Prefix = 0;            // 0, 0xDD or 0xFD
  TMode Mode = TMode::Normal;
  std::array<std::string, 256> ByteTexts;

  bool BytesRemain() const { return Position < static_cast<int64_t>(Bytes.size()); }
  uint8_t ByteAt(int64_t position) const {
    return position < static_cast<int64_t>(Bytes.size()) ? Bytes[position] : 0;
  }
  const std::string& CachedByteText(uint8_t b) const { return ByteTexts[b]; }
  uint8_t Read() { return ByteAt(Position++); }
  uint16_t ReadWord() {
    const uint8_t low = Read();
    return uint16_t(low | (Read() << 8));
  }
  uint16_t AddressOf(int64_t position) const { return uint16_t(StartAddress + position); }

  // Writes the line of the bytes [from, to); the next line starts at to.
  void Write(int64_t from, int64_t to, const std::string& mnemonic) {
    std::string line;
    line.reserve(64);
    line = Options.Radix.WordText(AddressOf(from));
    if (Options.Opcodes) {
      line += ' ';
      for (int64_t i = from; i < to; ++i) line += CachedByteText(ByteAt(i));
      const int64_t n = to - from;
      if (n <= OpcodeColumnBytes) line.append((OpcodeColumnBytes - n) * Options.Radix.ByteWidth() + 1, ' ');
    } else {
      line += "  ";
    }
    line += mnemonic;
    Lines.push_back(std::move(line));
    InstructionStart = to;
  }
  void WriteInstruction(const std::string& mnemonic) { Write(InstructionStart, Position, mnemonic); }

  // The pending prefix that the opcode at opcodeStart does not use becomes a
  // line "NOP" of its own.
  void DropPrefix(int64_t opcodeStart) {
    if (Prefix == 0) return;
    Write(InstructionStart, opcodeStart, "NOP");
    Prefix = 0;
  }

  char IndexLetter() const { return Prefix == 0xDD ? 'X' : 'Y'; }
  std::string IndexedOperand() {
    return std::string("(I") + IndexLetter() + Options.Radix.SignedByteText(int8_t(Read())) + ")";
  }

  std::string LabelSuffix(uint16_t address, const char* before, const char* after) const {
    if (!Options.ShowRomLabels) return {};
    const std::string_view label = RomLabel(address);
    if (label.empty()) return {};
    return before + std::string(label) + after;
  }

  void ErrorCodeStep() {
    const uint8_t code = Read();
    WriteInstruction("DEFB " + CachedByteText(code) + "        ;" + z80::ErrorReport(code));
    Mode = TMode::Normal;
  }

  void CalculatorStep() {
    const uint8_t code = Read();
    std::string text = "DEFB " + CachedByteText(code) + ",";
    // jump-true takes its offset like jump and dec-jr-nz: the ROM skips the
    // byte when the test fails and jumps by it otherwise.
    if (code == 0x00 || code == 0x33 || code == 0x35) {
      const uint8_t offset = Read();
      text += CachedByteText(offset) + "," + z80::CalculatorName(code, Options.Radix) + " " +
              Options.Radix.WordText(uint16_t(AddressOf(Position) + int8_t(offset)));
    } else if (code == 0x34) {
      WriteInstruction(text + "stk-data");
      Mode = TMode::DataItem;
      return;
    } else if (code >= 0x80 && code < 0xA0) {
      WriteInstruction(text + "series-" + CachedByteText(code % 32));
      // A series of 0 items stands for 256; the items end with the data, so
      // that no line lists bytes beyond it.
      const int items = code % 32 == 0 ? 256 : code % 32;
      for (int i = 0; i < items && BytesRemain(); ++i) DataItemLine();
      return;
    } else {
      text += z80::CalculatorName(code, Options.Radix);
    }
    WriteInstruction(text);
    if (code == 0x38) Mode = TMode::Normal;
  }

  // A number in the calculator's compressed form: exponent and mantissa
  // length in the first byte (or the exponent in a byte of its own), then the
  // leading mantissa bytes; the rest of the mantissa is zero.
  void DataItemLine() {
    InstructionStart = Position;
    const uint8_t first = Read();
    std::string text = "DEFB " + CachedByteText(first);
    uint8_t number[5] = {0, 0, 0, 0, 0};
    if (first % 64 == 0) {
      const uint8_t exponent = Read();
      (text += ',') += CachedByteText(exponent);
      number[0] = uint8_t(exponent + 0x50);
    } else {
      number[0] = uint8_t(first % 64 + 0x50);
    }
    for (int i = 1; i <= first / 64 + 1; ++i) {
      number[i] = Read();
      (text += ',') += CachedByteText(number[i]);
    }
    WriteInstruction(text + "        ;" + FiveByteText(number, Options.Radix));
  }

  void NormalStep() {
    const int64_t opcodeStart = Position;
    const uint8_t b = Read();
    if (b == 0xCB) return CbInstruction();
    if (b == 0xDD || b == 0xFD) {
      if (Prefix != 0) Write(InstructionStart, opcodeStart, "NOP");
      Prefix = b;
      return;
    }
    if (b == 0xED) return EdInstruction(opcodeStart);
    if (b >= 0x40 && b < 0xC0 && b != 0x76) return LoadOrArithmetic(b);
    if ((b & 0xC7) == 0xC7) return Restart(opcodeStart, b);
    if (b == 0x76) {
      DropPrefix(opcodeStart);
      return WriteInstruction("HALT");
    }
    PatternInstruction(opcodeStart, b);
  }

  void CbInstruction() {
    if (Prefix == 0) {
      const uint8_t o = Read();
      return WriteInstruction(z80::CbNames[o / 8] + std::string(z80::Registers[o % 8]));
    }
    // DD CB d o: the displacement comes before the opcode.
    const int8_t d = int8_t(Read());
    const uint8_t o = Read();
    std::string text =
        z80::CbNames[o / 8] + std::string("(I") + IndexLetter() + Options.Radix.SignedByteText(d) + ")";
    // Outside BIT, the result also goes to the register of the low bits.
    if ((o < 0x40 || o >= 0x80) && o % 8 != 6) text += std::string(",") + z80::Registers[o % 8];
    Prefix = 0;
    WriteInstruction(text);
  }

  void EdInstruction(int64_t opcodeStart) {
    DropPrefix(opcodeStart);
    const uint8_t e = Read();
    const char* pattern = z80::EdPattern(e);
    if (pattern == nullptr) {
      // Both bytes are listed as NOP; the second is not decoded again.
      Write(opcodeStart, opcodeStart + 1, "NOP");
      if (opcodeStart + 1 < static_cast<int64_t>(Bytes.size()))
        Write(opcodeStart + 1, opcodeStart + 2, "NOP");
      return;
    }
    std::string text = pattern;
    if (e < 0xA0 && e % 8 == 3) {
      const uint16_t w = ReadWord();
      text.replace(text.find('%'), 1, Options.Radix.WordText(w));
      text += LabelSuffix(w, "  {", "}");
    }
    WriteInstruction(text);
  }

  void LoadOrArithmetic(uint8_t b) {
    const int group = (b - 0x40) / 8;
    const int reg = b % 8;
    if (Prefix == 0) return WriteInstruction(z80::GroupPrefixes[group] + std::string(z80::Registers[reg]));
    const std::string letter(1, IndexLetter());
    std::string text;
    if (group == 6) {
      text = "LD " + IndexedOperand() + "," + z80::Registers[reg];
    } else if (reg == 6) {
      text = z80::GroupPrefixes[group] + IndexedOperand();
    } else {
      // The undocumented halves of IX and IY stand where H and L would.
      text = group == 4   ? "LD H" + letter + ","
             : group == 5 ? "LD L" + letter + ","
                          : z80::GroupPrefixes[group];
      text += reg == 4 ? "H" + letter : reg == 5 ? "L" + letter : z80::Registers[reg];
    }
    Prefix = 0;
    WriteInstruction(text);
  }

  void Restart(int64_t opcodeStart, uint8_t b) {
    DropPrefix(opcodeStart);
    const uint8_t target = uint8_t(b - 0xC7);
    WriteInstruction("RST " + CachedByteText(target) + LabelSuffix(target, ",", ""));
    if (Options.InterpretRst && b == 0xCF) Mode = TMode::ErrorCode;
    if (Options.InterpretRst && b == 0xEF) Mode = TMode::Calculator;
  }

  static void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }

  void PatternInstruction(int64_t opcodeStart, uint8_t b) {
    std::string text = z80::MainPattern(b);
    if (text.find('$') == std::string::npos) {
      DropPrefix(opcodeStart);
    } else {
      if (text.find("H$") != std::string::npos || text.find("L$") != std::string::npos) {
        ReplaceAll(text, "$", Prefix == 0 ? "" : std::string(1, IndexLetter()));
      } else if (text.find("($)") != std::string::npos && b != 0xE9) {
        text.replace(text.find("($)"), 3, Prefix == 0 ? "(HL)" : IndexedOperand());
      } else {
        // JP (HL) jumps to the register pair itself: JP (IX) has no
        // displacement.
        ReplaceAll(text, "$", Prefix == 0 ? "HL" : Prefix == 0xDD ? "IX" : "IY");
      }
      Prefix = 0;
    }
    const size_t operand = text.find('%');
    std::string label;
    switch (z80::MainOperand(b)) {
      case TOperand::None: break;
      case TOperand::Byte: text.replace(operand, 1, CachedByteText(Read())); break;
      case TOperand::Word: text.replace(operand, 1, Options.Radix.WordText(ReadWord())); break;
      case TOperand::Address: {
        const uint16_t w = ReadWord();
        text.replace(operand, 1, Options.Radix.WordText(w));
        label = LabelSuffix(w, "  {", "}");
        break;
      }
      case TOperand::Jump: {
        const uint16_t w = ReadWord();
        text.replace(operand, 1, Options.Radix.WordText(w));
        label = LabelSuffix(w, ",", "");
        break;
      }
      case TOperand::Relative: {
        const int8_t o = int8_t(Read());
        const uint16_t target = uint16_t(AddressOf(Position) + o);
        text.replace(operand, 1, Options.Radix.WordText(target));
        label = LabelSuffix(target, ",", "");
        break;
      }
    }
    WriteInstruction(text + label);
  }
};

}  // namespace

void Disassemble(std::span<const uint8_t> bytes, std::vector<std::string>& lines, uint16_t startAddress,
                 const TDisOptions& options) {
  TDisassembler(bytes, lines, startAddress, options).Run();
}
