// The "System variables" view: the 48K Spectrum's system variables from
// address 23552, each with its values as the data holds them.
#include "tape/auxproc.h"
#include "views/data_window.h"
#include "views/data_window_parts.h"

namespace {

// A variable's name and its values in order: 'b' byte, 'w' word, '3'
// 3-byte number, '5' five bytes.
struct TSystemVariable {
  const char* Name;
  const char* Kinds;
};

// Addresses are not stored but summed from the kinds, so order and kinds must follow memory
// without gaps: the eight bytes of KSTATE put LAST-K at 23560. Names may have at most 6
// characters, the width of their column.
constexpr TSystemVariable SystemVariables[] = {
    {"KSTATE", "bbbbbbbb"}, {"LAST-K", "b"},  {"REPDEL", "b"},  {"REPPER", "b"},
    {"DEFADD", "w"},        {"K-DATA", "b"},  {"TVDATA", "bb"}, {"STRMS", "wwwwwwwwwwwwwwwwwww"},
    {"CHARS", "w"},         {"RASP", "b"},    {"PIP", "b"},     {"ERR-NR", "b"},
    {"FLAGS", "b"},         {"TVFLAG", "b"},  {"ERR-SP", "w"},  {"LISTSP", "w"},
    {"MODE", "b"},          {"NEWPPC", "w"},  {"NSPPC", "b"},   {"PPC", "w"},
    {"SUBPPC", "b"},        {"BORDCR", "b"},  {"E-PPC", "w"},   {"VARS", "w"},
    {"DEST", "w"},          {"CHANS", "w"},   {"CURCHL", "w"},  {"PROG", "w"},
    {"NXTLIN", "w"},        {"DATADD", "w"},  {"E-LINE", "w"},  {"K-CUR", "w"},
    {"CH-ADD", "w"},        {"X-PTR", "w"},   {"WORKSP", "w"},  {"STKBOT", "w"},
    {"STKEND", "w"},        {"BREG", "b"},    {"MEM", "w"},     {"FLAGS2", "b"},
    {"DF-SZ", "b"},         {"S-TOP", "w"},   {"OLDPPC", "w"},  {"OSPPC", "b"},
    {"FLAGX", "b"},         {"STRLEN", "w"},  {"T-ADDR", "w"},  {"SEED", "w"},
    {"FRAMES", "3"},        {"UDG", "w"},     {"COORDS", "bb"}, {"P-POSN", "b"},
    {"PR-CC", "bb"},        {"ECHO-E", "w"},  {"DF-CC", "w"},   {"DF-CCL", "w"},
    {"S-POSN", "bb"},       {"SPOSNL", "bb"}, {"SCR-CT", "b"},  {"ATTR-P", "b"},
    {"MASK-P", "b"},        {"ATTR-T", "b"},  {"MASK-T", "b"},  {"P-FLAG", "b"},
    {"MEMBOT", "555555"},   {"NMIADD", "w"},  {"RAMTOP", "w"},  {"P-RAMT", "w"},
};

constexpr int32_t SystemVariablesStart = 23552;

}  // namespace

// Walks the table with two counters in step: address for the text, and q, the index in VisibleData
// of the next byte. Each value gets its own line; a variable's first line carries its address and
// name.
std::vector<std::string> TDataW::SystemVariablesLines() const {
  int64_t q;
  if (Reversed()) {
    // The last visible byte lies at BaseAddress, so 100 bytes ending at 23600 give 99 - 23600 +
    // 23552 = 51.
    q = int64_t(VisibleLength) - 1 - BaseAddress + SystemVariablesStart;
    // From a lower base the data can reach the variables only by running below address 0, where
    // 23552 counts as -41984.
    if (BaseAddress < SystemVariablesStart) q -= 65536;
  } else {
    q = SystemVariablesStart - BaseAddress;
    // With a base up to 91 above 23552, q stays negative and the bytes before the data read as 0.
    // Beyond that the variables are sought past the wrap at 65536: base 60000 gives 29088.
    if (q < -91) q += 65536;
  }
  const auto next = [this, &q]() -> uint32_t {
    const uint32_t byte = q >= 0 && q < VisibleLength ? VisibleData[size_t(q)] : 0;
    ++q;
    return byte;
  };
  std::vector<std::string> lines;
  const std::string indent(ShowHex ? 12 : 13, ' ');
  int32_t address = SystemVariablesStart;
  for (const TSystemVariable& variable : SystemVariables) {
    std::string head = Radix().WordText(uint16_t(address)) + " " + variable.Name;
    head.resize(head.size() + 6 - std::string(variable.Name).size(), ' ');
    head += " ";
    for (const char* kind = variable.Kinds; *kind; ++kind) {
      std::string value;
      switch (*kind) {
        case 'b': value = Radix().ByteText(uint8_t(next())), address += 1; break;
        case 'w': {
          // The low byte is read in a statement of its own because | does not fix the order in
          // which its operands are evaluated.
          const uint32_t low = next();
          value = Radix().WordText(uint16_t(low | next() << 8));
          address += 2;
          break;
        }
        case '3': {
          const uint32_t low = next(), middle = next();
          value = Radix().NumText(low | middle << 8 | next() << 16);
          address += 3;
          break;
        }
        default:
          for (int i = 0; i < 5; ++i) value += (i > 0 ? "," : "") + Radix().ByteText(uint8_t(next()));
          address += 5;
          break;
      }
      lines.push_back((kind == variable.Kinds ? head : indent) + value);
    }
  }
  return lines;
}
