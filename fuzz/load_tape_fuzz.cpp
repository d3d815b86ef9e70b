// Loads any bytes as a TZX file (a PZX file when they begin with its
// signature) and as a TAP file, then checks the block table and reads every
// data block's data as located, which must lie in its block.
#include <cstdint>

#include "fuzz_check.h"
#include "fuzz_tape.h"
#include "tape/catalogue.h"
#include "tape/tapes.h"

namespace {

void CheckTape(const TTape& tape) {
  Check(static_cast<int>(tape.Blocks.size()) == tape.LastBlock + 1);
  Check(tape.Blocks[0].Offset == 0 && tape.Blocks[0].Length == 10);
  for (int i = 1; i <= tape.LastBlock; ++i)
    Check(tape.Blocks[i].Offset == tape.Blocks[i - 1].Offset + tape.Blocks[i - 1].Length);
  const TBlockEntry& last = tape.Blocks[tape.LastBlock];
  Check(static_cast<size_t>(last.Offset + last.Length) == tape.Image.size());
  volatile uint32_t sum = 0;
  for (int i = 1; i <= tape.LastBlock; ++i) {
    if (!IsDataBlock(tape.BlockId(i))) continue;
    const TDataLocation where = tape.LocateData(i);
    // Located data never reaches into the next block.
    Check(where.DataOffset >= tape.Blocks[i].Offset &&
          where.DataOffset + where.StoredBytes() <= int64_t(tape.Blocks[i].Offset) + tape.Blocks[i].Length);
    for (int64_t k = 0; k < where.StoredBytes(); ++k) sum = sum + tape.Image[where.DataOffset + k];
  }
}

void LoadAs(const uint8_t* data, size_t size, const char* extension) {
  TTape tape;
  const int code = LoadFuzzInput(tape, data, size, extension);
  if (code < 0) return;
  Check((code >= 0 && code <= 5) || (code >= 16 && code <= 21));
  CheckTape(tape);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadAs(data, size, ".tzx");
  LoadAs(data, size, ".tap");
  return 0;
}
