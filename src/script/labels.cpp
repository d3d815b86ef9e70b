/*
 * Keeps labels in creation order, searched linearly, and patches their offsets into bytecode
 * already emitted.
 */
#include "script/labels.h"

#include "script/bytecode.h"
#include "tape/auxproc.h"

TLblEntry* TLabelTable::Find(std::string_view name) {
  for (TLblEntry& entry : Entries)
    if (entry.Name == name) return &entry;
  return nullptr;
}

TLblEntry& TLabelTable::Add(std::string_view name) {
  // The returned reference, like a pointer from Find, holds only until the next Add, which may
  // move the entries.
  TLblEntry& entry = Entries.emplace_back();
  entry.Name = std::string(name.substr(0, TLblEntry::MaxName));
  return entry;
}

const TLblEntry* TLabelTable::FirstPending() const {
  for (const TLblEntry& entry : Entries)
    if (!entry.Refs.empty()) return &entry;
  return nullptr;
}

void FillReference(std::vector<uint8_t>& code, const TLblRef& ref, uint32_t value) {
  uint8_t* at = code.data() + ref.Position;
  // The bytes must already exist in code; narrow sizes keep the low bits, so 0x1234 stored in 8
  // bits becomes 0x34.
  switch (bytecode::WidthOf(ref.Size)) {
    case 32: PutU32(at, value); break;
    case 16: PutU16(at, value); break;
    default: at[0] = static_cast<uint8_t>(value); break;
  }
}
