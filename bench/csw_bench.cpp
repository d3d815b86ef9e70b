// Counting the pulses of a 1 MB Z-RLE CSW block, as the consistency check
// does for every CSW block after a load and before a save or play.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "tape/csw_pulses.h"

namespace {

// RLE pulse data like a recording of a tape at 44 100 Hz: pilot tones of
// about 27 samples, sync pulses, data bits of about 10 and 21 samples, all
// with the jitter of a real recording, and a pause as a long entry.
class TRecording {
 public:
  // The entries of one recorded block: pilot, sync, data, pause.
  std::vector<uint8_t> NextBlock() {
    std::vector<uint8_t> rle;
    for (int i = 0; i < 3223; ++i) Pulse(rle, 27);
    Pulse(rle, 8);
    Pulse(rle, 9);
    for (int bit = 0; bit < 8 * 2048; ++bit) {
      const uint32_t half = (Random() & 1) ? 21 : 10;
      Pulse(rle, half);
      Pulse(rle, half);
    }
    Pulse(rle, 44100);
    return rle;
  }

 private:
  void Pulse(std::vector<uint8_t>& rle, uint32_t samples) {
    const uint32_t length = samples + std::uniform_int_distribution<uint32_t>(0, 2)(Random) - 1;
    if (length <= 255) {
      rle.push_back(uint8_t(length));
    } else {
      rle.insert(rle.end(),
                 {0, uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)});
    }
  }
  std::mt19937 Random{7};
};

// Z-RLE data of recorded blocks, compressed until it fills about size bytes.
std::vector<uint8_t> ZRleOfAbout(size_t size, size_t& inflated) {
  TRecording recording;
  std::vector<uint8_t> out(2 * size);
  z_stream z{};
  deflateInit(&z, Z_DEFAULT_COMPRESSION);
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  inflated = 0;
  while (z.total_out + 32768 < size) {
    std::vector<uint8_t> block = recording.NextBlock();
    inflated += block.size();
    z.next_in = block.data();
    z.avail_in = uInt(block.size());
    deflate(&z, Z_NO_FLUSH);
  }
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

void CountZRle1MB(benchmark::State& state) {
  size_t inflated = 0;
  const std::vector<uint8_t> zrle = ZRleOfAbout(1 << 20, inflated);
  int64_t pulses = 0;
  for (auto _ : state) {
    pulses = CswCountPulses(zrle, 2);
    benchmark::DoNotOptimize(pulses);
  }
  state.counters["compressed_MB"] = double(zrle.size()) / (1 << 20);
  state.counters["inflated_MB"] = double(inflated) / (1 << 20);
  state.counters["pulses"] = double(pulses);
}
BENCHMARK(CountZRle1MB)->Unit(benchmark::kMillisecond);

}  // namespace
// zlib alone inflating the same stream: the floor under the count.
namespace {
void InflateOnly(benchmark::State& state) {
  size_t inflated = 0;
  const std::vector<uint8_t> zrle = ZRleOfAbout(1 << 20, inflated);
  std::vector<uint8_t> chunk(CswChunkSize);
  for (auto _ : state) {
    z_stream z{};
    inflateInit(&z);
    z.next_in = const_cast<uint8_t*>(zrle.data());
    z.avail_in = uInt(zrle.size());
    int result = Z_OK;
    while (result == Z_OK) {
      z.next_out = chunk.data();
      z.avail_out = uInt(chunk.size());
      result = inflate(&z, Z_SYNC_FLUSH);
    }
    inflateEnd(&z);
  }
}
BENCHMARK(InflateOnly)->Unit(benchmark::kMillisecond);
}  // namespace
// A small Z-RLE stream that inflates to a huge count: 1 Gi pulses of 7
// samples from about 1 MB. Counting stays exact, so it inflates all of it;
// the check tells its progress after every chunk, which the second run
// shows costs nothing measurable.
namespace {
std::vector<uint8_t> ZRleOfPulses(size_t pulses) {
  const std::vector<uint8_t> block(1 << 20, 7);
  std::vector<uint8_t> out(pulses / 512 + (1 << 16));
  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  for (size_t done = 0; done < pulses; done += block.size()) {
    z.next_in = const_cast<uint8_t*>(block.data());
    z.avail_in = uInt(block.size());
    deflate(&z, Z_NO_FLUSH);
  }
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

void CountPulseBomb(benchmark::State& state) {
  const std::vector<uint8_t> zrle = ZRleOfPulses(size_t(1) << 30);
  const bool told = state.range(0) != 0;
  size_t reads = 0;
  int64_t pulses = 0;
  for (auto _ : state) {
    pulses = told
                 ? CswCountPulses(zrle, 2, std::numeric_limits<int64_t>::max(), [&reads](size_t) { ++reads; })
                 : CswCountPulses(zrle, 2);
    benchmark::DoNotOptimize(pulses);
  }
  state.counters["compressed_MB"] = double(zrle.size()) / (1 << 20);
  state.counters["pulses"] = double(pulses);
}
BENCHMARK(CountPulseBomb)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
}  // namespace
