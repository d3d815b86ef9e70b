// Every one-instruction byte sequence of the documented Z80 instruction set,
// compared with the reference listing that z80dasm made of the same bytes
// (tests/data/z80dasm_reference.txt; see tests/data/SOURCES.md). Notation is
// normalised on both sides: case, numbers (z80dasm's 0ffh and $+n, our
// zero-padded decimals) and blanks. After that the two agree on every
// instruction; the set leaves out what z80dasm lists as data (SLL, ED 63/6B,
// ED 70/71 and the repeated NEG, RETN and IM forms).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/expect_throw_msg.h"
#include "views/disassembly.h"

namespace {

struct TReference {
  uint16_t Address;
  std::vector<uint8_t> Bytes;
  std::string Text;
};

std::vector<TReference> LoadReference() {
  std::ifstream file("tests/data/z80dasm_reference.txt");
  std::vector<TReference> rows;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string address, bytes, text;
    std::getline(fields, address, '\t');
    std::getline(fields, bytes, '\t');
    std::getline(fields, text);
    TReference row{uint16_t(std::stoul(address, nullptr, 16)), {}, text};
    std::istringstream hex(bytes);
    for (std::string b; hex >> b;) row.Bytes.push_back(uint8_t(std::stoul(b, nullptr, 16)));
    rows.push_back(row);
  }
  return rows;
}

// Replaces every match of pattern with convert(match).
template <typename F>
std::string ReplaceMatches(const std::string& text, const std::regex& pattern, F convert) {
  std::string out;
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    out.append(last, (*it)[0].first);
    out += convert(*it);
    last = (*it)[0].second;
  }
  out.append(last, text.cend());
  return out;
}

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Numbers become plain decimals without leading zeros, blanks go.
std::string Normalise(std::string text) {
  static const std::regex hex(R"(\b([0-9][0-9a-f]*)h\b)");
  static const std::regex dec(R"(\d+)");
  text = ReplaceMatches(Lower(text), hex, [](const std::smatch& m) {
    return std::to_string(std::stoul(m[1].str(), nullptr, 16));
  });
  text =
      ReplaceMatches(text, dec, [](const std::smatch& m) { return std::to_string(std::stoul(m[0].str())); });
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\t') out += c;
  return out;
}

// z80dasm writes relative targets as $+n from the instruction's address.
std::string ResolveRelative(const std::string& text, uint16_t address) {
  static const std::regex relative(R"(\$([+-]\d+))");
  return ReplaceMatches(text, relative, [address](const std::smatch& m) {
    return std::to_string(uint16_t(address + std::stoi(m[1].str())));
  });
}

TEST(DisassemblyAgainstZ80dasm, DocumentedInstructionSet) {
  const std::vector<TReference> rows = LoadReference();
  ASSERT_GT(rows.size(), 690u);
  for (const TReference& row : rows) {
    std::vector<std::string> lines;
    Disassemble(row.Bytes, lines, row.Address, {});
    ASSERT_EQ(lines.size(), 1u) << row.Text;
    const std::string ours = Normalise(lines[0].substr(7));
    const std::string theirs = Normalise(ResolveRelative(Lower(row.Text), row.Address));
    EXPECT_EQ(ours, theirs) << "z80dasm: " << row.Text << "  ours: " << lines[0];
  }
}

}  // namespace
