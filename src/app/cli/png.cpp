// PNG: the signature, then IHDR, one IDAT with the deflated rows (each with
// filter byte 0) and IEND, every chunk with its CRC-32.
#include "cli/png.h"

#include <zlib.h>

#include <fstream>
#include <vector>

#include "cli/cli.h"

namespace {

void PutU32BigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutU32BigEndian(out, uint32_t(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(crc32(0, nullptr, 0), out.data() + start, uInt(out.size() - start));
  PutU32BigEndian(out, uint32_t(crc));
}

}  // namespace

void WritePng(const std::string& fileName, int width, int height, std::span<const uint32_t> pixels) {
  std::vector<uint8_t> rows;
  rows.reserve(size_t(height) * (size_t(width) * 3 + 1));
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);  // filter: none
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = pixels[size_t(y) * size_t(width) + size_t(x)];
      rows.push_back(uint8_t(pixel >> 16));
      rows.push_back(uint8_t(pixel >> 8));
      rows.push_back(uint8_t(pixel));
    }
  }
  uLongf packedSize = compressBound(uLong(rows.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw cli::EFileError("Error writing the file " + fileName);
  packed.resize(packedSize);

  std::vector<uint8_t> header;
  PutU32BigEndian(header, uint32_t(width));
  PutU32BigEndian(header, uint32_t(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});

  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  if (file) file.close();
  if (!file) throw cli::EFileError("Error writing the file " + fileName);
}
