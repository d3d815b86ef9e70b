// Takes any bytes as RLE and as Z-RLE pulse data (counted, and read pulse by
// pulse as the pulse generator reads them), and as a whole CSW file. Nothing
// may read outside its bytes; reading pulse by pulse gives what counting
// counts, and reads data that counts without an error.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "signal/csw.h"
#include "tape/errors.h"

namespace {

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
  TCswPulseReader reader;
  uint32_t pulse = 0;
  try {
    reader.Start(data, compression);
    int64_t read = 0;
    while (read < stored && reader.Next(pulse)) ++read;
    // Every pulse counted is read, pulses of no length included.
    if (counted >= 0) Check(read == std::min<int64_t>(counted, stored));
  } catch (const ECSWError&) {
    Check(counted < 0);
  }
  reader.Stop();
  Check(!reader.Next(pulse));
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
