// PZX files against tape2pulses (fuse-emulator-utils), whose output for each
// file is kept in tests/data/*.tape2pulses.txt (make_pzx_fixtures.py there):
// a hand-made PZX file read here plays the pulses tape2pulses gives for it,
// and the PZX file written here of a tape gives, read by tape2pulses, the
// pulses the tape plays here.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "signal/csw.h"
#include "signal/pzx_write.h"
#include "signal/walk_pulses.h"
#include "support/tape_builder.h"
#include "tape/pzx_read.h"
#include "tape/tape_read.h"

namespace pzx_peer_test {

// Runs of "LENGTH LEVEL COUNT": COUNT pulses, the first at LEVEL, then
// toggling.
std::vector<TLevelPulse> ReadReference(const std::string& fileName) {
  std::ifstream in(fileName);
  EXPECT_TRUE(in) << fileName;
  std::vector<TLevelPulse> pulses;
  int64_t length = 0, count = 0;
  int level = 0;
  while (in >> length >> level >> count)
    for (int64_t k = 0; k < count; ++k, level ^= 1) pulses.push_back({level, length});
  return pulses;
}

// The same levels, each change at the same T-state give or take one, and
// the same length in all.
void ExpectSameSignal(const std::vector<TLevelPulse>& ours, const std::vector<TLevelPulse>& theirs) {
  const std::vector<TLevelPulse> a = SignalOf(ours), b = SignalOf(theirs);
  ASSERT_EQ(a.size(), b.size());
  int64_t timeA = 0, timeB = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    ASSERT_EQ(a[k].Level, b[k].Level) << "interval " << k;
    timeA += a[k].TStates;
    timeB += b[k].TStates;
    if (k + 1 < a.size()) {
      ASSERT_LE(std::abs(timeA - timeB), 1) << "edge " << k;
    }
  }
  EXPECT_EQ(timeA, timeB);
}

TTape Load(const std::string& fileName) {
  TLoadResult loaded = LoadFromFile(fileName);
  EXPECT_TRUE(IsLoaded(loaded.Code)) << fileName;
  return std::move(loaded.Tape);
}

TEST(PzxPeer, HandMadeFilesPlayTheirPulses) {
  for (const char* name : {"pzx_every_block.pzx", "pzx_long_pulses.pzx", "pzx_odd_symbols.pzx",
                           "pzx_pauses.pzx", "pzx_kept_level.pzx"}) {
    SCOPED_TRACE(name);
    const std::string file = std::string("tests/data/") + name;
    ExpectSameSignal(WalkPulses(Load(file)), ReadReference(file + ".tape2pulses.txt"));
  }
}

TEST(PzxPeer, WrittenFilesGiveTheTapesPulses) {
  for (const char* name : {"derived_zasm_tzx_without_csw.tzx", "libspectrum_standard-tap.tap",
                           "libspectrum_loop2.tzx", "tapeconv_libspectrum_loop2.csw"}) {
    SCOPED_TRACE(name);
    const std::string file = std::string("tests/data/") + name;
    TTape tape;
    if (file.ends_with(".csw")) {
      tape.NewTape();
      AppendCswBlock(tape, ReadCswFile(file));
    } else {
      tape = Load(file);
    }
    ExpectSameSignal(WalkPulses(tape), ReadReference(file + ".pzx.tape2pulses.txt"));
    // And the file read back here plays them too.
    TTape back;
    back.NewTape();
    ASSERT_EQ(ReadPzx(back, PzxImage(tape), MaxImageSize), TLoadCode::Loaded);
    ExpectSameSignal(WalkPulses(back), WalkPulses(tape));
  }
}

}  // namespace pzx_peer_test
