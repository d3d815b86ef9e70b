// Takes any bytes as a stream of 16-bit samples through the edge finder and
// the block finder, and as a whole file through the decoder (libsndfile's
// readers, or the CSW reader). Nothing may read outside its bytes or hang;
// every data block found passed its checksum, and every CSW block holds
// exactly the pulses it counts.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "recording/recording.h"
#include "recording/sample_decoder.h"
#include "signal/csw.h"
#include "tape/errors.h"

namespace {

void CheckBlock(const TFoundBlock& block) {
  if (block.Kind != TFoundKind::Csw) {
    Check(block.ChecksumGood && !block.Data.empty() && block.UsedBits >= 1 && block.UsedBits <= 8);
    return;
  }
  Check(CswCountPulses(block.CswData, 2) == block.PulseCount);
}

void Samples(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2) return;
  // The first byte picks the rate and whether the whole is kept as CSW.
  const int32_t rate = 8000 + int32_t(bytes[0] & 0x7F) * 1450;
  const bool cswOnly = (bytes[0] & 0x80) != 0;
  TTape tape;
  tape.NewTape();
  TSampleDecoder decoder(rate, cswOnly, [&](TFoundBlock&& block) {
    CheckBlock(block);
    AppendFoundBlock(tape, block);
  });
  std::vector<float> samples;
  for (size_t k = 1; k + 1 < bytes.size(); k += 2)
    samples.push_back(float(int16_t(bytes[k] | bytes[k + 1] << 8)) / 32768);
  decoder.Push(samples.data(), samples.size());
  decoder.Finish();
  Check(decoder.Position() == int64_t(samples.size()));
}

void File(std::span<const uint8_t> bytes) {
  char name[] = "/tmp/vemblo-fuzz-recording-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return;
  const bool written = write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  close(fd);
  if (written) {
    for (const TChannelChoice channel : {TChannelChoice::Auto, TChannelChoice::Right}) {
      try {
        const TDecodedRecording decoded = DecodeRecording(name, TRecordingOptions{channel, false});
        Check(decoded.Tape.LastBlock == int(decoded.Blocks.size()) || !decoded.Blocks.empty());
      } catch (const ERecordingError&) {
      } catch (const ECswFileError&) {
      } catch (const ECSWError&) {
      } catch (const ETapeTooLarge&) {
      }
    }
  }
  std::remove(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  Samples(bytes);
  File(bytes);
  return 0;
}
