/*
 * Assembles tape images in memory: a header, then blocks, each an ID byte and a body with
 * little-endian numbers. The block methods build a body and hand it to Raw, which appends to Image
 * and returns the builder, so calls chain and blocks stand in call order. The bytes are not
 * checked, so a test can also make a damaged tape. Temporary folders and whole-file reads and
 * writes serve tests that need a real file.
 */
#include "support/tape_builder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

Bytes Word(uint32_t value) { return {uint8_t(value), uint8_t(value >> 8)}; }
Bytes U24(uint32_t value) { return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16)}; }
Bytes DWord(uint32_t value) {
  return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TapeBuilder::TapeBuilder(uint8_t minor) : Image{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, minor} {}

TapeBuilder& TapeBuilder::Raw(uint8_t id, const Bytes& body) {
  Image.push_back(id);
  Image.insert(Image.end(), body.begin(), body.end());
  return *this;
}

TapeBuilder& TapeBuilder::Standard(uint16_t pause, const Bytes& data) {
  // The length field has 16 bits, so data must stay below 65536 bytes to be described rightly;
  // Turbo and PureData have 24 bits for it.
  return Raw(0x10, Word(pause) + Word(uint32_t(data.size())) + data);
}

TapeBuilder& TapeBuilder::Turbo(const Bytes& data, uint8_t usedBits, uint16_t pause) {
  return Raw(0x11, Word(2168) + Word(667) + Word(735) + Word(855) + Word(1710) + Word(3223) +
                       Bytes{usedBits} + Word(pause) + U24(uint32_t(data.size())) + data);
}

TapeBuilder& TapeBuilder::PureTone(uint16_t pulse, uint16_t count) {
  return Raw(0x12, Word(pulse) + Word(count));
}

TapeBuilder& TapeBuilder::Pulses(const std::vector<uint16_t>& pulses) {
  Bytes body{uint8_t(pulses.size())};
  for (uint16_t p : pulses) body = body + Word(p);
  return Raw(0x13, body);
}

TapeBuilder& TapeBuilder::PureData(const Bytes& data, uint8_t usedBits, uint16_t pause) {
  return Raw(0x14,
             Word(855) + Word(1710) + Bytes{usedBits} + Word(pause) + U24(uint32_t(data.size())) + data);
}

TapeBuilder& TapeBuilder::Pause(uint16_t ms) { return Raw(0x20, Word(ms)); }

TapeBuilder& TapeBuilder::Group(const std::string& name) {
  return Raw(0x21, Bytes{uint8_t(name.size())} + Bytes(name.begin(), name.end()));
}

TapeBuilder& TapeBuilder::GroupEnd() { return Raw(0x22, {}); }
TapeBuilder& TapeBuilder::Jump(int16_t relative) { return Raw(0x23, Word(uint16_t(relative))); }
TapeBuilder& TapeBuilder::Loop(uint16_t repetitions) { return Raw(0x24, Word(repetitions)); }
TapeBuilder& TapeBuilder::LoopEnd() { return Raw(0x25, {}); }

TapeBuilder& TapeBuilder::Text(const std::string& text) {
  return Raw(0x30, Bytes{uint8_t(text.size())} + Bytes(text.begin(), text.end()));
}

TapeBuilder& TapeBuilder::Custom(const std::string& identification, const Bytes& body) {
  std::string id = identification;
  // Pads a short identification with spaces and cuts a long one, because the length field has to
  // follow at body offset 16.
  id.resize(16, ' ');
  return Raw(0x35, Bytes(id.begin(), id.end()) + DWord(uint32_t(body.size())) + body);
}

TapeBuilder& TapeBuilder::Glue(uint8_t minor) {
  // The ID 0x5A is the letter Z itself, so ID and body together spell a ten-byte header again.
  return Raw(0x5A, {'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, minor});
}

void TapeBuilder::Save(const std::string& fileName) const { WriteFile(fileName, Image); }

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vemblo-test-XXXXXX").string();
  Root = ::mkdtemp(pattern.data());
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may have taken rights away from the folder; the owner gets them back first, or its
  // entries could not be removed. The error_code forms keep the destructor from throwing.
  std::filesystem::permissions(Root, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(Root, ignored);
}

Bytes ReadFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& fileName, const Bytes& bytes) {
  std::ofstream out(fileName, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes Checksummed(Bytes data) {
  uint8_t check = 0;
  // For {0x00, 1, 2} the check byte is 0 ^ 1 ^ 2 = 3, and the XOR over the whole result is then 0.
  for (uint8_t b : data) check ^= b;
  data.push_back(check);
  return data;
}
