/*
 * Turns a hand-written list of pulses into the samples it should give, and a tape walk into the
 * samples it does give, so tests can compare the two. Expect builds the list and SquareSamples
 * samples it at a rate. RenderSamples runs RunTape with the session's output stream pointed at a
 * byte array, and ExpectSameSamples reports the first difference.
 */
#include "signal/signal_support.h"

#include <algorithm>
#include <ostream>

#include "signal/pulses.h"

Expect& Expect::Toggle(int64_t tstates, int64_t count) {
  // At stores the new level, so each round inverts the previous one: from level 0, count 2 gives
  // 1, 0.
  for (int64_t k = 0; k < count; ++k) At(Level ^ 1, tstates);
  return *this;
}

Expect& Expect::At(int level, int64_t tstates) {
  Level = level;
  Pulses.push_back({level, tstates});
  return *this;
}

Expect& Expect::Pause(int ms) {
  if (ms == 1) return Toggle(1750).At(0, 1750);
  // The edge's 1 ms is part of the pause: 1000 ms gives 3500 T-states inverted, then 3,496,500
  // low. Zero or less adds nothing.
  if (ms > 1) Toggle(3500).At(0, ms * 3500 - 3500);
  return *this;
}

std::vector<TPulse> Expect::Closed() const {
  // Works on a copy, so the list can still be extended afterwards.
  Expect closed = *this;
  return closed.Pause(1000).Pulses;
}

Bytes SquareSamples(const std::vector<TPulse>& pulses, int32_t rate) {
  Bytes out;
  double phase = 0;
  for (const TPulse& p : pulses) {
    const double duration = double(p.TStates) / 3500000;
    // Time of sample k from the pulse's start; phase is how far the previous pulse's sampling
    // overshot. At 44100 Hz, 3500 T-states span 44.1 sample periods: 45 samples, then phase 0.9 of
    // a period, so an equal second pulse gets 44.
    auto time = [&](int64_t k) { return (long double)k / rate + phase; };
    // Samples are counted one by one from a little before the pulse's end
    // (all earlier ones are well inside it).
    int64_t k = std::max<int64_t>(0, int64_t((duration - phase) * rate) - 2);
    // Proves that counting starts before the pulse's end. At k 0 the slack allows a pulse shorter
    // than phase, which gets no sample.
    EXPECT_LT(time(k), duration + (k == 0 ? 1.0 : 0.0));
    while (time(k) < duration) ++k;
    out.insert(out.end(), size_t(k), p.Level ? 255 : 0);
    phase = double(time(k) - duration);
  }
  return out;
}

namespace {

// A stream that appends what is written to a byte array.
class TByteSink : public std::streambuf {
 public:
  explicit TByteSink(Bytes& out) : Out(out) {}

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const auto* bytes = reinterpret_cast<const uint8_t*>(s);
    Out.insert(Out.end(), bytes, bytes + n);
    return n;
  }
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) Out.push_back(uint8_t(c));
    return c;
  }

 private:
  Bytes& Out;
};

}  // namespace

Bytes RenderSamples(TRenderSession& session, int start, size_t bufferSize) {
  Bytes samples;
  TByteSink sink(samples);
  std::ostream out(&sink);
  session.OutStream = &out;
  session.SampleBuffer.assign(bufferSize, 0);
  session.WritePos = session.SampleBuffer.data();
  session.BufferEnd = session.SampleBuffer.data() + bufferSize;
  session.PlayBlock = start;
  RunTape(session);
  // Samples below WritePos were still waiting for a full buffer and never reached the stream.
  samples.insert(samples.end(), session.SampleBuffer.data(), session.WritePos);
  // The stream is a local, so the session must not keep its address.
  session.OutStream = nullptr;
  return samples;
}

Bytes RenderSamples(const TTape& tape, int32_t rate, bool mic, int start, size_t bufferSize) {
  TRenderSession session(tape, WavOptions(rate, mic));
  return RenderSamples(session, start, bufferSize);
}

Bytes RenderSamples(const TTape& tape, const TRenderOptions& options, int start) {
  TRenderSession session(tape, options);
  return RenderSamples(session, start);
}

// A failed ASSERT returns from this helper alone; the calling test goes on.
void Load(TTape& tape, const Bytes& file) { ASSERT_EQ(LoadBytes(tape, file), 0); }

void ExpectSameSamples(const Bytes& actual, const Bytes& expected) {
  if (actual == expected) return;
  EXPECT_EQ(actual.size(), expected.size());
  // Compares the common length, so a stream that is a prefix of the other reports just the sizes.
  const size_t n = std::min(actual.size(), expected.size());
  const auto [a, e] = std::mismatch(actual.begin(), actual.begin() + n, expected.begin());
  if (a != actual.begin() + n)
    ADD_FAILURE() << "first different sample at " << (a - actual.begin()) << ": " << int(*a) << " instead of "
                  << int(*e);
}
