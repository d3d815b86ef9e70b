// The assembler's label table: each label's offset once defined, and the
// places in the bytecode still waiting for it while it is not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A place in the bytecode that receives a label's offset when it is defined.
struct TLblRef {
  uint8_t Size = 0;       // 0 = 32 bits, 4 = 16 bits, 8 = 8 bits
  uint32_t Position = 0;  // where in the bytecode
};

struct TLblEntry {
  static constexpr size_t MaxName = 32;

  std::string Name;           // cut to MaxName characters
  int32_t Offset = -1;        // code offset; -1 while undefined
  int FirstRefLine = 0;       // 0-based line of the first pending reference
  std::vector<TLblRef> Refs;  // pending references (their number is Refs.size())
};

class TLabelTable {
 public:
  // The entry named name, or nullptr. A name longer than MaxName never
  // matches (its entry holds it cut).
  TLblEntry* Find(std::string_view name);
  // A new undefined entry for name (stored cut to MaxName).
  TLblEntry& Add(std::string_view name);
  // The first entry, in order of creation, that still has pending references.
  const TLblEntry* FirstPending() const;

 private:
  std::vector<TLblEntry> Entries;
};

// Writes value at code[ref.Position] in ref's size, little-endian.
void FillReference(std::vector<uint8_t>& code, const TLblRef& ref, uint32_t value);
