// Decoding a recording: a minute of a rendered tape as a 44.1 kHz 16-bit
// mono WAV, the format most captures of cassettes come in. The counter
// "x_real_time" is seconds of recording decoded per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "long_tape.h"
#include "recording/recording.h"
#include "signal/wav.h"
#include "tape/settings.h"
#include "tape/tape_read.h"

namespace {

constexpr int Rate = 44100;
constexpr double Seconds = 60;

void PutU32(std::ofstream& out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out.put(char(v >> (8 * k)));
}

// The rendering's 8-bit samples widened to 16 bits, behind a header of our
// own (the rendering writes 8-bit files only).
std::string MakeRecording() {
  const std::string tapeName = "/tmp/vemblo-bench-recording.tzx", wav8 = "/tmp/vemblo-bench-recording-8.wav";
  const std::string wav16 = "/tmp/vemblo-bench-recording.wav";
  std::vector<uint8_t> bytes = MakeLongTape(Seconds);
  // Its blocks of random bytes get good checksums: they are what a
  // recording of a real tape holds.
  for (size_t i = 10; i + 5 <= bytes.size();) {
    const size_t n = size_t(bytes[i + 3] | bytes[i + 4] << 8);
    uint8_t check = 0;
    for (size_t k = 0; k + 1 < n; ++k) check ^= bytes[i + 5 + k];
    if (n > 0) bytes[i + 5 + n - 1] = check;
    i += 5 + n;
  }
  std::ofstream(tapeName, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  const TLoadResult loaded = LoadFromFile(tapeName, MaxImageSize);
  RenderWavFile(loaded.Tape, FileOptions(Rate, TSettings{}), wav8);
  std::ifstream in(wav8, std::ios::binary);
  std::vector<char> samples((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  samples.erase(samples.begin(), samples.begin() + WavHeaderSize);
  std::ofstream out(wav16, std::ios::binary);
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  PutU32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  PutU32(out, 16);
  out.put(1).put(0).put(1).put(0);  // PCM, mono
  PutU32(out, Rate);
  PutU32(out, Rate * 2);
  out.put(2).put(0).put(16).put(0);
  out.write("data", 4);
  PutU32(out, dataBytes);
  for (char s : samples) {
    const int16_t v = int16_t((int(uint8_t(s)) - 128) * 256);
    out.put(char(v & 0xFF)).put(char(v >> 8));
  }
  std::remove(tapeName.c_str());
  std::remove(wav8.c_str());
  return wav16;
}

void BM_DecodeRecording(benchmark::State& state) {
  const std::string file = MakeRecording();
  double recorded = 0;
  for (auto _ : state) {
    const TDecodedRecording decoded = DecodeRecording(file, {});
    benchmark::DoNotOptimize(decoded.Tape.Image.data());
    recorded += double(decoded.Samples) / Rate;
    if (decoded.BadBlocks() != 0) state.SkipWithError("a block failed its checksum");
  }
  state.counters["x_real_time"] = benchmark::Counter(recorded, benchmark::Counter::kIsRate);
  std::remove(file.c_str());
}
BENCHMARK(BM_DecodeRecording)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
