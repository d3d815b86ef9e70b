/*
 * Makes the tapes and recordings for the decoder tests and spoils them in controlled ways. A test
 * builds tape bytes here, renders them to a WAV file, may pass that file through Sox, MixNoise or
 * Flutter, and decodes the result. DataBlocks then reduces both tapes to what can be compared. The
 * helpers check with ASSERT, which leaves only the helper itself, so the calling test goes on
 * after a failure.
 */
#include "recording_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "signal/wav.h"
#include "support/run_command.h"
#include "support/tape_from_bytes.h"
#include "tape/settings.h"

// The checksum covers the flag too, so the result is two bytes longer than body.
Bytes WithChecksum(uint8_t flag, const Bytes& body) { return Checksummed(Bytes{flag} + body); }

// Repeatable: the same seed gives the same bytes. The top byte is taken because the low bits of
// such a generator repeat after short periods.
Bytes Noise(size_t count, uint32_t seed) {
  Bytes bytes(count);
  for (uint8_t& b : bytes) {
    seed = seed * 1664525u + 1013904223u;
    b = uint8_t(seed >> 24);
  }
  return bytes;
}

Bytes ShortTape() {
  Bytes header = Noise(17, 1);
  header[0] = 3;
  // The checksum covers the whole bytes; the last byte plays 5 bits.
  const Bytes turbo = WithChecksum(0x5A, Noise(119, 3)) + Bytes{0xA8};
  // Turbo timings unlike the ROM's: a shorter pilot, faster bits.
  const Bytes turboBody = Word(1800) + Word(520) + Word(600) + Word(620) + Word(1240) + Word(1200) +
                          Bytes{5} + Word(700) + U24(uint32_t(turbo.size())) + turbo;
  return TapeBuilder()
      .Standard(600, WithChecksum(0x00, header))
      .Standard(800, WithChecksum(0xFF, Noise(300, 2)))
      .Raw(0x11, turboBody)
      .PureTone(1000, 40)
      .Pulses({300, 2000, 450})
      .Pause(500)
      .Standard(1000, WithChecksum(0xFF, Bytes(40, 0)))
      .File();
}

std::vector<TDataBlock> DataBlocks(const TTape& tape) {
  std::vector<TDataBlock> blocks;
  for (int i = 1; i <= tape.LastBlock; ++i) {
    const uint8_t id = tape.BlockId(i);
    if (id != 0x10 && id != 0x11) continue;
    const TDataLocation where = tape.LocateData(i);
    const auto* data = tape.Image.data() + where.DataOffset;
    // LastBits of 0 means a full last byte, so it is turned into 8 and compares equal to a block
    // that states 8.
    blocks.push_back({Bytes(data, data + where.StoredBytes()), where.LastBits == 0 ? 8 : where.LastBits});
  }
  return blocks;
}

void PrintTo(const TDataBlock& block, std::ostream* out) {
  *out << block.Data.size() << " bytes, " << block.UsedBits << " bits in the last";
}

void Render(const std::string& tapeFile, const std::string& wavFile, int rate, bool mic) {
  TTape tape;
  ASSERT_EQ(LoadInto(tape, tapeFile), 0);
  TSettings settings;
  settings.MicEmulation = mic;
  RenderWavFile(tape, FileOptions(rate, settings), wavFile);
}

void Sox(const std::string& in, const std::string& out, const std::string& effects) {
  // 16-bit, as a sound card records: in 8 bits a quiet signal would drown
  // in sox's dither.
  const CommandResult r = RunCommand("sox " + ShellQuote(in) + " -b 16 " + ShellQuote(out) + " " + effects);
  ASSERT_EQ(r.Status, 0) << "sox " << effects << ": " << r.Errors;
}

void MixNoise(const std::string& in, const std::string& out, double level) {
  // The noise is as long as the input and stays on disk beside out, so out belongs in a temporary
  // folder.
  const std::string noise = out + ".noise.wav";
  Sox(in, noise, "synth whitenoise");
  const CommandResult r = RunCommand("sox -m -v 1 " + ShellQuote(in) + " -v " + std::to_string(level) + " " +
                                     ShellQuote(noise) + " -b 16 " + ShellQuote(out));
  ASSERT_EQ(r.Status, 0) << r.Errors;
}

// Works on 8-bit mono files with the plain header, as each byte after it is taken for one sample.
void Flutter(const std::string& in, const std::string& out, double depth, double hz) {
  Bytes wav = ReadFile(in);
  ASSERT_GT(wav.size(), size_t(WavHeaderSize));
  const int rate = int(wav[24] | wav[25] << 8 | wav[26] << 16);
  // A copy, because wav is overwritten while later steps still read earlier samples.
  const Bytes samples(wav.begin() + WavHeaderSize, wav.end());
  // The playing position swings around the true one; its speed deviates by
  // depth at the peak.
  const double swing = depth * rate / (2 * M_PI * hz);
  // With depth 0.01 and 5 Hz at 44100, swing is about 14 samples. The clamps hold the first or
  // last sample where the position runs off an end, and stop at size - 2 so that k + 1 exists.
  for (size_t n = 0; n < samples.size(); ++n) {
    const double t = double(n) + swing * std::sin(2 * M_PI * hz * double(n) / rate);
    const double k = std::clamp(std::floor(t), 0.0, double(samples.size() - 2));
    const double f = std::clamp(t - k, 0.0, 1.0);
    wav[WavHeaderSize + n] = uint8_t(std::lround(samples[size_t(k)] * (1 - f) + samples[size_t(k) + 1] * f));
  }
  WriteFile(out, wav);
}
