// Two renderings at once share nothing: each owns its pulse walker, MIC
// circuit and CSW pulse stream, and only reads its tape.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>

#include "signal/signal_support.h"
#include "signal/wav.h"
#include "support/block_bodies.h"
#include "support/deflate.h"
#include "support/expect_throw_msg.h"

namespace {

// Z-RLE pulses of varied lengths in a CSW block: the stream is inflated
// chunk by chunk while the other rendering runs.
Bytes CswPulses(int count, uint8_t shortest) {
  Bytes rle;
  for (int k = 0; k < count; ++k) {
    if (k % 97 == 0) {
      rle.insert(rle.end(), {0, 0x2C, 0x01, 0, 0});  // 300 samples
    } else {
      rle.push_back(uint8_t(shortest + k % 23));
    }
  }
  return CswBody(2, uint32_t(count), Deflated(rle));
}

std::string Wav(const TTape& tape, int32_t rate, bool mic) {
  std::stringstream out;
  RenderWav(tape, TRenderOptions{rate, mic, false}, out, "memory.wav");
  return out.str();
}

TEST(ConcurrentRendering, TwoTapesOnTwoThreadsGiveWhatEachGivesAlone) {
  // Different rates, blocks and CSW recordings, so that any state the two
  // shared would show in the bytes.
  TTape first, second;
  Load(first, TapeBuilder()
                  .PureTone(2168, 3000)
                  .Raw(0x18, CswPulses(60000, 10))
                  .Standard(500, Bytes(300, 0x5A))
                  .File());
  Load(second,
       TapeBuilder().Turbo(Bytes(700, 0xC3)).Raw(0x18, CswPulses(50000, 4)).PureTone(1000, 9000).File());
  for (const bool mic : {true, false}) {
    SCOPED_TRACE(mic);
    const std::string firstAlone = Wav(first, 44100, mic);
    const std::string secondAlone = Wav(second, 31000, mic);
    ASSERT_NE(firstAlone, secondAlone);
    std::string firstBoth, secondBoth;
    std::thread a([&] { firstBoth = Wav(first, 44100, mic); });
    std::thread b([&] { secondBoth = Wav(second, 31000, mic); });
    a.join();
    b.join();
    // Compared as sizes first: a difference of megabytes is no help.
    ASSERT_EQ(firstBoth.size(), firstAlone.size());
    ASSERT_EQ(secondBoth.size(), secondAlone.size());
    EXPECT_TRUE(firstBoth == firstAlone);
    EXPECT_TRUE(secondBoth == secondAlone);
  }
}

}  // namespace
