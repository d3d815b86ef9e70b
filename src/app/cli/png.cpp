// libpng's simplified interface encodes the picture in memory; the file is
// written apart so that every failure ends in the one message.
#include "cli/png.h"

#include <png.h>

#include <fstream>

#include "cli/cli.h"

// pixels must hold at least width x height values, since first() does not check; further ones are
// ignored.
std::vector<uint8_t> EncodePng(const std::string& fileName, int width, int height,
                               std::span<const uint32_t> pixels) {
  const cli::EFileError failed("Error writing the file " + fileName);
  std::vector<uint8_t> rgb;
  rgb.reserve(size_t(width) * size_t(height) * 3);
  for (const uint32_t pixel : pixels.first(size_t(width) * size_t(height))) {
    // The casts keep the low 8 bits, so 0x00FF8040 becomes the bytes FF, 80, 40 and the top byte
    // is dropped.
    rgb.push_back(uint8_t(pixel >> 16));
    rgb.push_back(uint8_t(pixel >> 8));
    rgb.push_back(uint8_t(pixel));
  }
  // libpng requires the structure zeroed, with its version set, before the first call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call measures, the second encodes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) throw failed;
  std::vector<uint8_t> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) throw failed;
  // The second call sets size to the bytes it wrote.
  png.resize(size);
  return png;
}

void WritePng(const std::string& fileName, int width, int height, std::span<const uint32_t> pixels) {
  const cli::EFileError failed("Error writing the file " + fileName);
  // Encoding comes before the file is opened, because opening truncates: a picture that cannot be
  // encoded leaves an existing file alone.
  const std::vector<uint8_t> png = EncodePng(fileName, width, height, pixels);
  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  // Closing flushes the buffer, so a late write error shows in the stream's state only after it.
  if (file) file.close();
  if (!file) throw failed;
}
