// The program and variables listers of the BASIC listing.
#include "views/basic.h"

#include <algorithm>
#include <array>

#include "tape/auxproc.h"

namespace {

// Keyword texts of the tokens 0xA3..0xFF; each ends with one blank except RND,
// INKEY$, PI, <=, >=, <>, OPEN # and CLOSE #.
constexpr std::array<const char*, 0x100 - 0xA3> Keywords = {
    "SPECTRUM ", "PLAY ",   "RND",      "INKEY$",  "PI",      "FN ",       "POINT ",     "SCREEN$ ",
    "ATTR ",     "AT ",     "TAB ",     "VAL$ ",   "CODE ",   "VAL ",      "LEN ",       "SIN ",
    "COS ",      "TAN ",    "ASN ",     "ACS ",    "ATN ",    "LN ",       "EXP ",       "INT ",
    "SQR ",      "SGN ",    "ABS ",     "PEEK ",   "IN ",     "USR ",      "STR$ ",      "CHR$ ",
    "NOT ",      "BIN ",    "OR ",      "AND ",    "<=",      ">=",        "<>",         "LINE ",
    "THEN ",     "TO ",     "STEP ",    "DEF FN ", "CAT ",    "FORMAT ",   "MOVE ",      "ERASE ",
    "OPEN #",    "CLOSE #", "MERGE ",   "VERIFY ", "BEEP ",   "CIRCLE ",   "INK ",       "PAPER ",
    "FLASH ",    "BRIGHT ", "INVERSE ", "OVER ",   "OUT ",    "LPRINT ",   "LLIST ",     "STOP ",
    "READ ",     "DATA ",   "RESTORE ", "NEW ",    "BORDER ", "CONTINUE ", "DIM ",       "REM ",
    "FOR ",      "GO TO ",  "GO SUB ",  "INPUT ",  "LOAD ",   "LIST ",     "LET ",       "PAUSE ",
    "NEXT ",     "POKE ",   "PRINT ",   "PLOT ",   "RUN ",    "SAVE ",     "RANDOMIZE ", "IF ",
    "CLS ",      "DRAW ",   "CLEAR ",   "RETURN ", "COPY ",
};

// Names of the colour controls 16..21 as the listing shows them in brackets.
constexpr std::array<const char*, 6> ColourNames = {"ink ",    "paper ",   "flash ",
                                                    "bright ", "inverse ", "over "};

// Function-group tokens take no blank in front; statement words take one
// after a character that is not a blank.
bool IsFunctionGroup(uint8_t token) {
  return (token >= 0xA5 && token <= 0xC4) || (token >= 0xC7 && token <= 0xC9);
}

bool IsKeyword(uint8_t code, bool basic128k) { return code >= 0xA5 || (basic128k && code >= 0xA3); }

// What writing one 5-byte number costs from a listing's bound, besides its
// bytes and text: converting it takes as long as writing some tens of
// characters. A 40 KB array of numbers, the most a real one holds, costs
// well under half the bound.
constexpr int64_t NumberCost = 32;

// The walk over one program line: the text built so far, the screen column the
// Spectrum would print at, and whether the last character was not a blank.
class TLineWriter {
 public:
  TLineWriter(const uint8_t* text, int64_t remaining, const TBasicOptions& options)
      : Text(text), Remaining(remaining), Options(options) {}

  // The line's text without line number, from the line's first text byte up to
  // its 13 or the end of the program area. Every byte read and character
  // written is taken from budget; false when the budget ran out first.
  bool Write(std::string& out, int64_t& budget) {
    Out = &out;
    Budget = &budget;
    Column = 4;
    NonBlank = true;
    while (Remaining > 0) {
      uint8_t code = Text[Pos];
      if (code != 13 && budget <= 0) return false;
      const int64_t posBefore = Pos;
      const size_t sizeBefore = out.size();
      Step(code);
      budget -= (Pos - posBefore) + int64_t(out.size() > sizeBefore ? out.size() - sizeBefore : 0);
      if (Ended) break;
    }
    return true;
  }

 private:
  // One character, control or number form of the line; sets Ended at its 13.
  void Step(uint8_t code) {
    if (code == 14) {
      NumberForm();
      if (Remaining <= 0) return;
      code = Text[Pos];
      if (code == 13) {
        Ended = true;
        return;
      }
      if (code == 14) {
        OtherControl();
        return;
      }
    } else if (code == 13) {
      Ended = true;
      return;
    }
    Code(code);
  }

  // Byte at offset k after the current one, or -1 beyond the area.
  int Peek(int64_t k) const { return k < Remaining ? Text[Pos + k] : -1; }

  void Skip(int64_t n) {
    Pos += n;
    Remaining -= n;
  }

  void Advance(int n) { Column = (Column + n) % 32; }

  // 14 and the number's hidden 5-byte form.
  void NumberForm() {
    if (Options.ShowNumbers) {
      *Budget -= NumberCost;
      *Out += '[';
      *Out += Remaining >= 6 ? FiveByteText(Text + Pos + 1, Options.Radix) : std::string("?");
      *Out += ']';
    }
    Skip(6);
  }

  void OtherControl() {
    *Out += '?';
    NonBlank = true;
    Advance(1);
    Skip(1);
  }

  void Code(uint8_t code) {
    if (IsKeyword(code, Options.Basic128k)) {
      Keyword(code);
    } else if (code >= 32) {
      *Out += char(code);
      Advance(1);
      if (code < 128 || code > 143) NonBlank = code != 32;
      Skip(1);
    } else if (code == 6) {
      Comma();
    } else if (code == 8) {
      Back();
    } else if (code == 9) {
      NonBlank = false;
      if (!Options.SpeccyFormatting) *Out += "[right]";
      Skip(1);
    } else if (code >= 16 && code <= 21) {
      Colour(code);
    } else if (code == 22) {
      At();
    } else if (code == 23) {
      Tab();
    } else {
      OtherControl();
    }
  }

  void Keyword(uint8_t code) {
    const std::string_view keyword = Keywords[code - 0xA3];
    int length = int(keyword.size());
    if (!IsFunctionGroup(code) && NonBlank) {
      *Out += ' ';
      ++length;
    }
    *Out += keyword;
    Advance(length);
    NonBlank = keyword.back() != ' ';
    Skip(1);
  }

  void Comma() {
    if (Options.SpeccyFormatting) {
      *Out += std::string(size_t(16 - Column % 16), ' ');
      Column = Column < 16 ? 16 : 0;
    } else {
      *Out += "[comma]";
    }
    NonBlank = false;
    Skip(1);
  }

  void Back() {
    if (Options.SpeccyFormatting) {
      if (!Out->empty()) Out->pop_back();
      Column = (Column + 31) % 32;
    } else {
      *Out += "[back]";
    }
    Skip(1);
  }

  void Colour(uint8_t code) {
    if (!Options.SpeccyFormatting) {
      const int parameter = Peek(1);
      *Out += std::string("[") + ColourNames[code - 16] +
              (parameter < 0 ? "?" : Options.Radix.NumText(parameter)) + "]";
    }
    Skip(2);
  }

  void At() {
    if (!Options.SpeccyFormatting) {
      const int row = Peek(1), column = Peek(2);
      *Out += "[at " + (row < 0 ? "?" : Options.Radix.NumText(row)) + "," +
              (column < 0 ? "?" : Options.Radix.NumText(column)) + "]";
    }
    Skip(3);
  }

  // TAB's second parameter byte is the high byte of the column, which the
  // Spectrum ignores.
  void Tab() {
    const int target = Peek(1);
    if (target >= 0) {
      const int gap = ((target - Column) % 32 + 32) % 32;
      if (gap > 0) {
        NonBlank = false;
        if (Options.SpeccyFormatting) {
          *Out += std::string(size_t(gap), ' ');
          Column = target % 32;
        }
      }
    }
    if (!Options.SpeccyFormatting) *Out += "[tab " + (target < 0 ? "?" : Options.Radix.NumText(target)) + "]";
    Skip(3);
  }

  const uint8_t* Text;
  int64_t Pos = 0;
  int64_t Remaining;
  const TBasicOptions& Options;
  std::string* Out = nullptr;
  int64_t* Budget = nullptr;
  int Column = 4;
  bool NonBlank = true;
  bool Ended = false;  // the line's 13 was reached
};

}  // namespace

const char* const ListingCutLine = "[The listing is cut here: it would run past 1 MB]";

std::string LineNumberText(int lineNumber, bool showNumbers) {
  const std::string digits = std::to_string(lineNumber);
  if (lineNumber <= 9999) return std::string(4 - std::min<size_t>(4, digits.size()), ' ') + digits;
  if (showNumbers) return digits;
  // The Spectrum prints the thousands of such a number as one character
  // past '9' (10000 is ':000').
  return char(48 + lineNumber / 1000) + digits.substr(digits.size() - 3);
}

void ListProgram(const uint8_t* bytes, int64_t count, std::vector<std::string>& lines,
                 const TBasicOptions& options) {
  int64_t pos = 0;
  int64_t remaining = count;
  int64_t budget = ListingBound;
  while (remaining >= 4 && bytes[pos] < 64) {
    if (budget <= 0) {
      lines.push_back(ListingCutLine);
      return;
    }
    const int lineNumber = bytes[pos] * 256 + bytes[pos + 1];
    const int64_t length = GetU16(bytes + pos + 2);
    pos += 4;
    remaining -= 4;
    std::string text = LineNumberText(lineNumber, options.ShowNumbers);
    budget -= 4 + int64_t(text.size());
    const bool whole = TLineWriter(bytes + pos, remaining, options).Write(text, budget);
    if (options.SpeccyFormatting) {
      for (size_t start = 0; start < text.size(); start += 32) lines.push_back(text.substr(start, 32));
    } else {
      lines.push_back(std::move(text));
    }
    if (!whole) {
      lines.push_back(ListingCutLine);
      return;
    }
    pos += length;
    remaining -= length;
  }
}

namespace {

// Reads one variable of the variables area. Every read is checked against R,
// the bytes remaining from the read position to the end of the area; once the
// data runs out inside an array R becomes -1 and the array's writers stop.
class TVariableReader {
 public:
  TVariableReader(const uint8_t* bytes, int64_t remaining, TRadix radix, int64_t& budget)
      : Bytes(bytes), Rest(remaining), Radix(radix), Budget(budget) {}

  // An array's elements are taken from the budget as they are written; true
  // when it ran out inside them and the variable's line stops there.
  bool Cut = false;

  // The variable's line and the number of bytes it takes in the area.
  std::string Read(int64_t& size) {
    const uint8_t first = Bytes[0];
    const char letter = char((first & 31) + 96);
    switch (first >> 5) {
      case 2: return String(letter, size);
      case 3: return ShortNumber(letter, size);
      case 4: return ArrayVariable(std::string(1, letter), false, size);
      case 5: return LongNumber(letter, size);
      case 6: return ArrayVariable(std::string(1, letter) + "$", true, size);
      case 7: return ForVariable(letter, size);
      default: return ProgramLine(size);
    }
  }

 private:
  // Text of the 5-byte number at offset k of the variable, or "???" past the end.
  std::string Number(int64_t k) const { return k + 5 <= Rest ? FiveByteText(Bytes + k, Radix) : "???"; }

  // Strings and arrays: the first byte, the 2-byte length and what it counts.
  int64_t StoredLength() const { return 3 + GetU16(Bytes + 1); }

  std::string String(char letter, int64_t& size) {
    const int64_t length = GetU16(Bytes + 1);
    const int64_t shown = std::min(length, Rest - 3);
    std::string text = std::string(1, letter) + "$(" + Radix.NumText(length) + ")=\"";
    text.append(reinterpret_cast<const char*>(Bytes + 3), size_t(shown));
    if (shown == length) text += '"';
    size = StoredLength();
    return text;
  }

  std::string ShortNumber(char letter, int64_t& size) {
    size = 6;
    return std::string(1, letter) + "=" + Number(1);
  }

  // The further letters follow the first byte; the last one has bit 7 set.
  std::string LongNumber(char letter, int64_t& size) {
    std::string text(1, letter);
    int64_t k = 1;
    while (k < Rest && (Bytes[k] & 0x80) == 0) text += char(Bytes[k++]);
    size = k + 6;
    if (k >= Rest) return text + "???";
    text += char(Bytes[k] & 0x7F);
    return text + "=" + Number(k + 1);
  }

  std::string ForVariable(char letter, int64_t& size) {
    size = 19;
    std::string text = std::string("FOR ") + letter + "=";
    if (Rest < 6) return text + "???";
    text += FiveByteText(Bytes + 1, Radix) + " TO ";
    if (Rest < 11) return text + "???";
    text += FiveByteText(Bytes + 6, Radix) + " STEP ";
    if (Rest < 16) return text + "???";
    text += FiveByteText(Bytes + 11, Radix) + " AT LINE ";
    if (Rest < 18) return text + "???";
    text += Radix.NumText(GetU16(Bytes + 16)) + " STATEMENT ";
    if (Rest < 19) return text + "???";
    return text + Radix.NumText(Bytes[18]);
  }

  // A program line where a variable was expected: its number, then its length.
  std::string ProgramLine(int64_t& size) {
    size = Rest - 2 >= 3 ? 2 + GetU16(Bytes + 2) + 2 : 2;
    return "???";
  }

  // Writes "(d1,d2,...)" of an array after its letter and keeps the
  // dimensions; false (with "???" written) when they are missing, cut, or
  // hold a 0.
  bool Dimensions(std::string& text) {
    text += "(";
    if (Rest < 4 || Bytes[3] == 0) {
      text += "???";
      return false;
    }
    const int dimensionCount = Bytes[3];
    for (int d = 0; d < dimensionCount; ++d) {
      const int64_t at = 4 + 2 * d;
      if (at + 2 > Rest) {
        text += "???";
        return false;
      }
      const int dimension = GetU16(Bytes + at);
      if (d > 0) text += ",";
      text += Radix.NumText(dimension);
      if (dimension == 0) {
        text += "???";
        return false;
      }
      Dims.push_back(dimension);
    }
    Pos = 4 + 2 * dimensionCount;
    R = Rest - Pos;
    return true;
  }

  // An array's name and dimensions, then its elements in nested brackets.
  std::string ArrayVariable(std::string text, bool characters, int64_t& size) {
    size = StoredLength();
    if (!Dimensions(text)) return text;
    text += ")=(";
    if (characters) {
      Characters(0, text);
    } else {
      Elements(0, text);
    }
    if (R >= 0) text += ")";
    return text;
  }

  void Elements(size_t d, std::string& text) {
    if (R < 5) return;
    const int dimension = Dims[d];
    if (d + 1 < Dims.size()) {
      text += "(";
      for (int i = 0; i < dimension && R >= 5; ++i) {
        Elements(d + 1, text);
        if (i + 1 < dimension && R >= 5) text += "),(";
      }
      if (R > 0) text += ")";
      return;
    }
    int written = 0;
    for (; written < dimension && R >= 5; ++written) {
      if (Budget <= 0) {
        Cut = true;
        R = -1;
        return;
      }
      Budget -= NumberCost;
      text += FiveByteText(Bytes + Pos, Radix);
      Pos += 5;
      R -= 5;
      if (written + 1 < dimension && R >= 5) text += ",";
    }
    if (written < dimension) {
      text += "???";
      R = -1;
    }
  }

  // The last dimension is the length of each string; the one before it lists
  // its strings separated by commas, and the outer ones nest in brackets.
  void Characters(size_t d, std::string& text) {
    if (R < 1) return;
    if (Budget <= 0) {
      Cut = true;
      R = -1;
      return;
    }
    const int dimension = Dims[d];
    if (d + 1 == Dims.size()) {
      const int64_t shown = std::min<int64_t>(dimension, R);
      Budget -= shown + 2;
      text += '"';
      text.append(reinterpret_cast<const char*>(Bytes + Pos), size_t(shown));
      Pos += shown;
      if (shown < dimension) {
        R = -1;
        return;
      }
      R -= shown;
      text += '"';
      return;
    }
    const bool nested = d + 2 < Dims.size();
    if (nested) text += "(";
    for (int i = 0; i < dimension && R > 0; ++i) {
      Characters(d + 1, text);
      if (i + 1 < dimension && R > 0) text += nested ? "),(" : ",";
    }
    if (nested && R > 0) text += ")";
  }

  const uint8_t* Bytes;
  int64_t Rest;  // bytes remaining from the variable's first byte
  const TRadix Radix;
  std::vector<int> Dims;  // an array's dimensions
  int64_t Pos = 0;        // read position of an array's elements
  int64_t R = 0;          // bytes remaining from Pos; -1 once they ran out
  int64_t& Budget;        // what is left of the listing's bound
};

}  // namespace

bool ListVariables(const uint8_t* bytes, int64_t count, std::vector<std::string>& lines, TRadix radix) {
  bool listed = false;
  int64_t pos = 0;
  int64_t remaining = count;
  int64_t budget = ListingBound;
  while (remaining >= 3 && (bytes[pos] & 0x7F) != 0) {
    // An array reads its elements to the end of the data, whatever its stored
    // length says, so the arrays of a garbage area can each list the rest of
    // it: the reader takes them from the budget, the rest of a variable costs
    // its text.
    if (budget <= 0) {
      lines.push_back(ListingCutLine);
      return listed;
    }
    int64_t size = 0;
    TVariableReader reader(bytes + pos, remaining, radix, budget);
    lines.push_back(reader.Read(size));
    budget -= 3 + int64_t(lines.back().size());
    listed = true;
    if (reader.Cut) {
      lines.push_back(ListingCutLine);
      return listed;
    }
    pos += size;
    remaining -= size;
  }
  return listed;
}
