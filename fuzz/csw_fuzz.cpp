// Takes any bytes as RLE and as Z-RLE pulse data (counted, and read pulse by
// pulse from a CSW recording block), and as a whole CSW file. Nothing may
// read outside its bytes; the streaming reader gives no more pulses than the
// stored count, and reads data that counts without an error.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "signal/csw.h"
#include "tape/auxproc.h"
#include "tape/errors.h"

namespace {

// A CSW recording block's body around data, storing count pulses.
std::vector<uint8_t> Body(std::span<const uint8_t> data, int compression, uint32_t count) {
  std::vector<uint8_t> body(14 + data.size());
  PutU32(body.data(), uint32_t(data.size() + 10));
  PutU24(body.data() + 6, 44100);
  body[9] = uint8_t(compression);
  PutU32(body.data() + 10, count);
  std::copy(data.begin(), data.end(), body.begin() + 14);
  return body;
}

void Pulses(std::span<const uint8_t> data, int compression) {
  int64_t counted = -1;
  try {
    counted = CswCountPulses(data, compression);
    Check(counted >= 0 && counted <= int64_t(data.size()) * 1100);
  } catch (const ECSWError&) {
  }
  // Read with the stored count the data holds (or some when it could not be
  // counted); a 5-byte entry of length 0 may end the reading early.
  const uint32_t stored = counted >= 0 ? uint32_t(std::min<int64_t>(counted, 1 << 24)) : 1000;
  const std::vector<uint8_t> body = Body(data, compression, stored);
  try {
    CswStartReader(body);
    int64_t read = 0;
    while (CswNextPulse() != 0) ++read;
    Check(read <= stored);
    if (counted >= 0) Check(read <= counted);
  } catch (const ECSWError&) {
    Check(counted < 0);
  }
  Check(CswNextPulse() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  Pulses(bytes, 1);
  Pulses(bytes, 2);
  try {
    const TCswRecording recording =
        ParseCswFile(std::vector<uint8_t>(bytes.begin(), bytes.end()), "fuzz.csw");
    Check(recording.Compression == 1 || recording.Compression == 2);
    Check(recording.Data.size() <= size);
    Check(CswCountPulses(recording.Data, recording.Compression) == recording.PulseCount);
  } catch (const ECswFileError&) {
  } catch (const ECSWError&) {
  }
  return 0;
}
