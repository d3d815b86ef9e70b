// Compressing bytes as one zlib stream, as Z-RLE pulse data is stored:
//   const Bytes zrle = Deflated({5, 0, 0x10, 0x27, 0, 0, 7});
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include "support/tape_builder.h"

inline Bytes Deflated(const Bytes& raw, int level = Z_DEFAULT_COMPRESSION) {
  uLongf size = compressBound(uLong(raw.size()));
  Bytes out(size);
  EXPECT_EQ(compress2(out.data(), &size, raw.data(), uLong(raw.size()), level), Z_OK);
  out.resize(size);
  return out;
}
