// Builds small tape images for tests, block by block:
//   TapeBuilder().Standard(1000, {0x00, 1, 2}).Pause(0).Save(fileName);
//   std::vector<uint8_t> bytes = TapeBuilder().Group("g").GroupEnd().File();
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tape/tapes.h"

using Bytes = std::vector<uint8_t>;

class TapeBuilder {
 public:
  explicit TapeBuilder(uint8_t minor = 20);

  TapeBuilder& Standard(uint16_t pause, const Bytes& data);
  TapeBuilder& Turbo(const Bytes& data, uint8_t usedBits = 8, uint16_t pause = 1000);
  TapeBuilder& PureTone(uint16_t pulse, uint16_t count);
  TapeBuilder& Pulses(const std::vector<uint16_t>& pulses);
  TapeBuilder& PureData(const Bytes& data, uint8_t usedBits = 8, uint16_t pause = 0);
  TapeBuilder& Pause(uint16_t ms);
  TapeBuilder& Group(const std::string& name);
  TapeBuilder& GroupEnd();
  TapeBuilder& Jump(int16_t relative);
  TapeBuilder& Loop(uint16_t repetitions);
  TapeBuilder& LoopEnd();
  TapeBuilder& Text(const std::string& text);
  TapeBuilder& Custom(const std::string& identification, const Bytes& body);
  TapeBuilder& Glue(uint8_t minor = 20);
  // Any block given as its ID and body.
  TapeBuilder& Raw(uint8_t id, const Bytes& body);

  // The file's bytes.
  Bytes File() const { return Image; }
  // Writes the bytes to a file.
  void Save(const std::string& fileName) const;

 private:
  std::vector<uint8_t> Image;
};

// data followed by its XOR checksum, as a ROM-saved block ends.
Bytes Checksummed(Bytes data);

// Little-endian pieces for hand-made blocks.
Bytes Word(uint32_t value);
Bytes U24(uint32_t value);
Bytes DWord(uint32_t value);
Bytes operator+(Bytes a, const Bytes& b);

// A temporary folder removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string Path(const std::string& name) const { return Root + "/" + name; }

 private:
  std::string Root;
};

// Reads a whole file (empty when it cannot be read).
Bytes ReadFile(const std::string& fileName);
void WriteFile(const std::string& fileName, const Bytes& bytes);
