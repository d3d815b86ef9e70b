/*
 * Builds a TZX tape image in memory from a seeded generator and writes the default one to disk.
 * MakeBigTape appends blocks in a cycle of 20 that opens a group, fills it with header/data pairs
 * and a turbo block, then closes it. PutData draws from the same generator, so the order of the
 * draws decides the content.
 */
#include "big_tape.h"

#include <fstream>
#include <random>

#include "put_bytes.h"

namespace {

// Data with a correct XOR checksum as its last byte.
void PutData(std::vector<uint8_t>& v, std::mt19937& random, uint8_t flag, size_t length) {
  uint8_t sum = flag;
  v.push_back(flag);
  // length includes the flag and the checksum and must be at least 2: length 5 gives the flag,
  // three random bytes and the sum.
  for (size_t k = 2; k < length; ++k) {
    const uint8_t b = uint8_t(random());
    sum ^= b;
    v.push_back(b);
  }
  v.push_back(sum);
}

}  // namespace

std::vector<uint8_t> MakeBigTape(int blocks, int64_t bytes, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> tape = {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
  tape.reserve(size_t(bytes) + 65536);
  // About 45% of the blocks carry data; their size fills the byte budget.
  const size_t dataLength = size_t(bytes / (blocks * 45 / 100));
  int made = 0;
  while (made < blocks) {
    // made counts blocks, not passes. Each full 20 hold one turbo block and eight header/data
    // pairs, so 9 of 20 carry data, the 45% taken above.
    switch (made % 20) {
      case 0: {  // a group with a text and a Decode info record
        const std::string name = "Part " + std::to_string(made);
        tape.push_back(0x21);
        tape.push_back(uint8_t(name.size()));
        tape.insert(tape.end(), name.begin(), name.end());
        const std::string id = "Decode info     ";
        tape.push_back(0x35);
        tape.insert(tape.end(), id.begin(), id.end());
        // Options, base address, flag count, no decryption, a 1-byte XOR
        // checksum in the last byte, and no checksum script.
        std::vector<uint8_t> record = {0};
        Put32(record, 0xFFFFFFFF);
        record.push_back(1);
        Put32(record, 0);
        record.push_back(1);
        Put32(record, 0xFFFFFFFF);
        Put32(record, 0);
        // The record is built apart because its size, here 19 bytes, must precede it.
        Put32(tape, uint32_t(record.size()));
        tape.insert(tape.end(), record.begin(), record.end());
        made += 2;
        break;
      }
      case 19:
        // Closes the group opened at remainder 0; a block count divisible by 20 leaves none open.
        tape.push_back(0x22);
        made += 1;
        break;
      case 5:
      case 12: {  // turbo block
        const size_t n = dataLength + random() % 64;
        tape.push_back(0x11);
        for (uint32_t pulse : {2168u, 667u, 735u, 855u, 1710u, 3223u}) Put16(tape, pulse);
        tape.push_back(8);
        Put16(tape, 1000);
        Put24(tape, uint32_t(n));
        PutData(tape, random, 0xFF, n);
        made += 1;
        break;
      }
      case 7: {
        tape.push_back(0x12);
        Put16(tape, 2168);
        Put16(tape, 3223);
        tape.push_back(0x13);
        tape.push_back(2);
        Put16(tape, 667);
        Put16(tape, 735);
        made += 2;
        break;
      }
      case 9:
      case 16: {
        const std::string text = "Loading block " + std::to_string(made);
        tape.push_back(0x30);
        tape.push_back(uint8_t(text.size()));
        tape.insert(tape.end(), text.begin(), text.end());
        tape.push_back(0x20);
        Put16(tape, 500);
        made += 2;
        break;
      }
      default: {  // a header and its data at standard speed
        // A standard block stores its length in 16 bits, so n must not exceed 65535; by default
        // dataLength is 16777216 / 9000 = 1864.
        const size_t n = dataLength + random() % 64;
        tape.push_back(0x10);
        Put16(tape, 1000);
        Put16(tape, 19);
        std::vector<uint8_t> header = {0x00, 3, 'b', 'l', 'o', 'c', 'k', ' ', ' ', ' ', ' ', ' '};
        // Flag and checksum are not counted here: n = 1864 stores 1862. These three words bring
        // the header to 18 bytes, and its sum makes the 19 announced above.
        Put16(header, uint32_t(n - 2));
        Put16(header, 32768);
        Put16(header, 32768);
        uint8_t sum = 0;
        for (uint8_t b : header) sum ^= b;
        tape.insert(tape.end(), header.begin(), header.end());
        tape.push_back(sum);
        tape.push_back(0x10);
        Put16(tape, 1000);
        Put16(tape, uint32_t(n));
        PutData(tape, random, 0xFF, n);
        made += 2;
        break;
      }
    }
  }
  return tape;
}

void WriteBigTape(const std::string& fileName) {
  const std::vector<uint8_t> bytes = MakeBigTape();
  // Binary mode keeps 0x0A bytes unchanged on platforms that translate line ends.
  std::ofstream out(fileName, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
