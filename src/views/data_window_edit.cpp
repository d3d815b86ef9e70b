// The Data Window's bit and byte buttons and the last byte mask: bit-exact
// edits of RawData, new bits and bytes always 0.
#include <algorithm>

#include "tape/auxproc.h"
#include "views/data_window.h"
#include "views/data_window_parts.h"

// Edits RawData as a string of bits, whose length is RawLength bytes with RawLastBits (1 to 8)
// used from the top of the last one; 3 bytes with 2 used bits are 18 bits. Each button reads its
// count, changes the bytes and the two lengths, and ends with DataChanged. SetRawLength clears the
// unused bits by RawLastBits, so a button that shortens the last byte must set RawLastBits first.
int32_t TDataW::TotalBits() const { return RawLength == 0 ? 0 : (RawLength - 1) * 8 + RawLastBits; }

int32_t TDataW::ReadCount(int32_t hi) {
  StepCount = Radix().ParseNumInRange(CountEdit.Text, 1, hi);
  CountEdit.Modified = false;
  return StepCount;
}

// Growth appends zero bytes. Empty data has RawLastBits 8, which the callers count on when they
// add to it.
void TDataW::SetRawLength(int32_t length) {
  RawData.resize(size_t(length), 0);
  RawLength = length;
  if (RawLength == 0) RawLastBits = 8;
  if (RawLength > 0) RawData.back() &= LastByteMaskOf(RawLastBits);
}

void TDataW::BitDropClick() {
  const int32_t n = ReadCount(TotalBits());
  if (n < RawLastBits) {
    RawLastBits -= n;
    SetRawLength(RawLength);
  } else {
    // The bits still to drop once the last byte is gone. Dropping 5 from 3 bytes with 2 used bits
    // leaves d = 3, so 2 bytes with 5 used bits remain.
    const int32_t d = n - RawLastBits;
    RawLastBits = 8 - d % 8;
    SetRawLength(RawLength - (d / 8 + 1));
  }
  DataChanged();
}

void TDataW::BitAddClick() {
  const int32_t n = ReadCount(65535);
  if (RawLastBits + n <= 8 && RawLength > 0) {
    RawLastBits += n;
  } else {
    // Empty data counts as a full last byte of no bits: every new bit goes
    // into new bytes.
    const int32_t a = (RawLength > 0 ? RawLastBits : 8) + n - 8;
    // Here a is the number of bits that need new bytes. The new bytes are zero, so masking with
    // the old RawLastBits does no harm.
    SetRawLength(RawLength + (a + 7) / 8);
    RawLastBits = a % 8 == 0 ? 8 : a % 8;
  }
  DataChanged();
}

void TDataW::BitShiftRightClick() {
  const int32_t n = ReadCount(524280);
  const int32_t s = n % 8;
  std::vector<uint8_t> data(RawData);
  if (s > 0) {
    // A byte pushed past the end takes the last byte's low bits.
    if (RawLastBits + s > 8) data.push_back(0);
    // Runs from the end so that data[i - 1] is still unshifted when its low bits are taken.
    for (size_t i = data.size(); i-- > 0;) {
      const unsigned previous = i > 0 ? data[i - 1] : 0;
      data[i] = uint8_t((previous << 8 | data[i]) >> s);
    }
  }
  data.insert(data.begin(), size_t(n / 8), 0);
  RawData = std::move(data);
  RawLastBits = (RawLastBits + s) % 8 == 0 ? 8 : (RawLastBits + s) % 8;
  SetRawLength(int32_t(RawData.size()));
  DataChanged();
}

void TDataW::BitShiftLeftClick() {
  const int32_t n = ReadCount(TotalBits());
  const int32_t s = n % 8;
  RawData.erase(RawData.begin(), RawData.begin() + std::min<int32_t>(n / 8, RawLength));
  if (s > 0) {
    // Runs forward, since each byte needs the unshifted next one: 0x12, 0x34 shifted by 4 makes
    // the first byte 0x23.
    for (size_t i = 0; i < RawData.size(); ++i) {
      const unsigned next = i + 1 < RawData.size() ? RawData[i + 1] : 0;
      RawData[i] = uint8_t((unsigned(RawData[i]) << 8 | next) << s >> 8);
    }
  }
  int32_t length = RawLength - n / 8;
  // The last byte disappears when all its used bits move into the one before: 11 bits shifted by 5
  // leave one byte with 6 used bits.
  if (s > 0 && RawLastBits <= s) --length;
  RawLastBits = RawLastBits > s ? RawLastBits - s : RawLastBits + 8 - s;
  SetRawLength(std::max(length, 0));
  DataChanged();
}

void TDataW::ByteDropClick() {
  const int32_t n = ReadCount(RawLength);
  // Whole bytes are dropped, a partial last one counting as one, so what remains ends in a full
  // byte.
  RawLastBits = 8;
  SetRawLength(RawLength - n);
  DataChanged();
}

void TDataW::ByteAddClick() {
  const int32_t n = ReadCount(65535);
  RawLastBits = 8;
  SetRawLength(RawLength + n);
  DataChanged();
}

void TDataW::ByteShiftRightClick() {
  const int32_t n = ReadCount(65535);
  RawData.insert(RawData.begin(), size_t(n), 0);
  SetRawLength(RawLength + n);
  DataChanged();
}

void TDataW::ByteShiftLeftClick() {
  const int32_t n = ReadCount(RawLength);
  RawData.erase(RawData.begin(), RawData.begin() + n);
  SetRawLength(RawLength - n);
  DataChanged();
}

void TDataW::LastByteMaskClick(int k) {
  if (Updating || k < 1 || k > 8) return;
  if (RawLength == 0) {
    // Puts the boxes back, as a click cannot give empty data a partial byte.
    for (int i = 1; i <= 8; ++i) LastByteMask[size_t(i - 1)].Checked = i <= RawLastBits;
    return;
  }
  RawLastBits = k;
  // Bits outside the new mask are cleared for good: 0xFF with k = 3 becomes 0xE0, and a later k =
  // 8 keeps 0xE0.
  SetRawLength(RawLength);
  DataChanged();
}
