// What the decoder makes of particular recordings: CSW files, blocks that
// fail their checksum, long pauses, silence, and files it cannot read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recording/recording.h"
#include "recording_support.h"
#include "signal/csw.h"
#include "support/run_command.h"
#include "support/tape_from_bytes.h"
#include "tape/block_fields.h"
#include "tape/block_layout.h"

namespace {

// Expands the packed data into pulse lengths in samples, so that data packed by different methods
// can be compared. The callback returns true to go on to the next pulse.
std::vector<uint32_t> CswPulses(std::span<const uint8_t> data, int compression) {
  std::vector<uint32_t> pulses;
  CswForEachPulse(data, compression, [&](uint32_t p) {
    pulses.push_back(p);
    return true;
  });
  return pulses;
}

// A version 2 CSW file holding the Z-RLE pulses of a CSW recording block.
Bytes CswFile(const TTape& tape, int i) {
  // Block i must be a CSW recording packed with Z-RLE: its data is copied as it stands, and the
  // header names that method without looking at the block's own field.
  const TBlockFields f(tape, i);
  const std::span<const uint8_t> data = CswBlockData(f);
  Bytes file{'C', 'o', 'm', 'p', 'r', 'e', 's', 's', 'e', 'd',  ' ', 'S', 'q',
             'u', 'a', 'r', 'e', ' ', 'W', 'a', 'v', 'e', 0x1A, 2,   0};
  // After the 25 bytes of signature and version come the rate and pulse count, 4 bytes each, then
  // compression 2 for Z-RLE, no flags, no header extension and a blank 16-byte application name:
  // 52 bytes before the data.
  file = file + DWord(f.Get(CswRecordingLayout::SamplingRate)) +
         DWord(f.Get(CswRecordingLayout::PulseCount)) + Bytes{2, 0, 0} + Bytes(16, 0);
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

// The second option, true, asks for the whole recording as a single block 0x18 instead of a search
// for data blocks.
TEST(RecordingDecoder, CswOnlyKeepsExactlyThePulsesOfTheWholeRecording) {
  const std::string file = "tests/data/bem_simple_006__S2000__simple.csw";
  const TDecodedRecording decoded = DecodeRecording(file, TRecordingOptions{TChannelChoice::Auto, true});
  ASSERT_EQ(decoded.Tape.LastBlock, 1);
  ASSERT_EQ(decoded.Tape.BlockId(1), 0x18);
  const TCswRecording csw = ReadCswFile(file);
  const TBlockFields f(decoded.Tape, 1);
  EXPECT_EQ(f.Get(CswRecordingLayout::SamplingRate), csw.SampleRate);
  EXPECT_EQ(f.Get(CswRecordingLayout::PulseCount), csw.PulseCount);
  // The pulses are compared unpacked, because the file may use another compression than the block,
  // which is read as Z-RLE (2).
  EXPECT_EQ(CswPulses(CswBlockData(f), 2), CswPulses(csw.Data, csw.Compression));
}

// The tape goes to WAV, the WAV to one CSW block, that block to a CSW file, and the file through
// the decoder, whose data blocks must match the tape's.
TEST(RecordingDecoder, CswFilesAreReadFromTheirPulses) {
  TempDir dir;
  const std::string tape = dir.Path("t.tzx"), wav = dir.Path("t.wav"), csw = dir.Path("t.csw");
  WriteFile(tape, ShortTape());
  Render(tape, wav, 44100, true);
  // The rendering's pulses, whole, as a CSW file.
  WriteFile(csw, CswFile(DecodeRecording(wav, TRecordingOptions{TChannelChoice::Auto, true}).Tape, 1));
  const TDecodedRecording decoded = DecodeRecording(csw, {});
  TTape original;
  ASSERT_EQ(LoadInto(original, tape), 0);
  EXPECT_EQ(decoded.Format, "CSW");
  EXPECT_EQ(decoded.BadBlocks(), 0);
  // DataBlocks leaves out tones, pulses and pauses, so only the blocks with bytes have to agree.
  EXPECT_EQ(DataBlocks(decoded.Tape), DataBlocks(original));
}

TEST(RecordingDecoder, ABlockFailingItsChecksumIsKeptAsExactlyItsPulses) {
  TempDir dir;
  const std::string tape = dir.Path("bad.tzx"), wav = dir.Path("bad.wav");
  Bytes bad = WithChecksum(0xFF, Noise(50, 7));
  // The bit is flipped after the checksum was worked out, so the block is sound as pulses but its
  // bytes no longer add up. With flag and checksum it has 1 + 50 + 1 = 52 bytes, and the checksum
  // is byte 51 counted from 0.
  bad[20] ^= 0x10;
  WriteFile(tape, TapeBuilder().Standard(1000, bad).Standard(1000, WithChecksum(0xFF, Noise(20, 8))).File());
  Render(tape, wav, 44100, true);
  const TDecodedRecording decoded = DecodeRecording(wav, {});
  ASSERT_EQ(decoded.Blocks.size(), 2u);
  const TFoundBlock& b = decoded.Blocks[0];
  EXPECT_EQ(b.Kind, TFoundKind::Csw);
  EXPECT_EQ(b.Reason, "read as Standard speed");
  EXPECT_EQ(b.DataBytes, 52);
  // Every bit sounded clean: the fault shows only in the checksum byte.
  EXPECT_EQ(b.FirstBadByte, 51);
  // The pilot (less its first pulse, which the silence before it ends),
  // the sync and two pulses a bit.
  EXPECT_EQ(b.PulseCount, 3223u - 1 + 2 + 16 * 52);
  // The good block after the bad one must still be read as data: a failed checksum costs only its
  // own block.
  EXPECT_EQ(decoded.Blocks[1].Kind, TFoundKind::Standard);
  EXPECT_EQ(decoded.BadBlocks(), 1);
  EXPECT_NEAR(double(b.PauseMs), 1000, 2);
}

// A pause field has 16 bits, so 65535 ms is the most one block can hold. Times are compared within
// 2 ms, since edges fall on whole samples and the ends of a pause are not exact.
TEST(RecordingDecoder, PausesAreMeasuredAndLongOnesContinueInPauseBlocks) {
  TempDir dir;
  const std::string tape = dir.Path("p.tzx"), wav = dir.Path("p.wav");
  WriteFile(tape, TapeBuilder()
                      .Standard(1234, WithChecksum(0xFF, Noise(10, 1)))
                      .Standard(0, WithChecksum(0xFF, Noise(10, 2)))
                      .Pause(65535)
                      .Pause(10000)
                      .Standard(0, WithChecksum(0xFF, Noise(10, 3)))
                      .File());
  Render(tape, wav, 22050, false);
  const TDecodedRecording decoded = DecodeRecording(wav, {});
  ASSERT_EQ(decoded.Blocks.size(), 3u);
  EXPECT_NEAR(double(decoded.Blocks[0].PauseMs), 1234, 2);
  // The two pause blocks sound as one silence, 65535 + 10000 = 75535 ms, and the decoder measures
  // it as one. Only the tape built from it splits the time again.
  EXPECT_NEAR(double(decoded.Blocks[1].PauseMs), 75535, 2);
  // Standard, Standard (pause 65535), Pause (the rest), Standard.
  ASSERT_EQ(decoded.Tape.LastBlock, 4);
  // 0x20 is the pause block. It makes the tape one block longer than the list of found blocks.
  EXPECT_EQ(decoded.Tape.BlockId(3), 0x20);
  EXPECT_EQ(TBlockFields(decoded.Tape, 2).Get(StandardSpeedLayout::Pause), 65535u);
  EXPECT_NEAR(double(TBlockFields(decoded.Tape, 3).Get(PauseLayout::Pause)), 10000, 2);
}

TEST(RecordingDecoder, SilenceGivesNoBlocks) {
  TempDir dir;
  const std::string wav = dir.Path("silence.wav");
  ASSERT_EQ(RunCommand("sox -n -r 44100 -b 16 " + ShellQuote(wav) + " trim 0 2").Status, 0);
  const TDecodedRecording decoded = DecodeRecording(wav, {});
  EXPECT_EQ(decoded.Tape.LastBlock, 0);
  // Two seconds at 44100 Hz. A recording with nothing on it is a valid result with an empty tape,
  // not an error.
  EXPECT_EQ(decoded.Samples, 88200);
  EXPECT_EQ(decoded.Format, "WAV, 16-bit, mono");
}

TEST(RecordingDecoder, FilesItCannotReadGetAClearMessage) {
  TempDir dir;
  const std::string text = dir.Path("notes.wav"), wide = dir.Path("three.wav"), slow = dir.Path("slow.wav");
  WriteFile(text, Bytes{'h', 'e', 'l', 'l', 'o'});
  ASSERT_EQ(RunCommand("sox -n -r 44100 -c 3 " + ShellQuote(wide) + " trim 0 0.1").Status, 0);
  ASSERT_EQ(RunCommand("sox -n -r 4000 " + ShellQuote(slow) + " trim 0 0.1").Status, 0);
  // Gives the text of the error, or "no error" if the file was read. An exception of another type
  // passes through and fails the test.
  const auto message = [](const std::string& file) -> std::string {
    try {
      DecodeRecording(file, {});
    } catch (const ERecordingError& e) {
      return e.what();
    }
    return "no error";
  };
  // Only the start is compared, as what follows the colon is the detailed reason.
  EXPECT_THAT(message(text), testing::StartsWith("Cannot read " + text +
                                                 " as a recording (WAV, W64, RF64, AIFF, FLAC or CSW): "));
  EXPECT_EQ(message(wide),
            "The recording " + wide + " has 3 channels: only mono and stereo recordings can be read");
  EXPECT_EQ(message(slow),
            "The recording " + slow + " is sampled at 4000 Hz: rates from 8000 to 192000 Hz can be read");
  EXPECT_THAT(message(dir.Path("missing.wav")),
              testing::StartsWith("Cannot read " + dir.Path("missing.wav")));
  // A fault inside a CSW file comes out as ECswFileError, so callers have to expect that type as
  // well.
  EXPECT_THROW(DecodeRecording("tests/data/bem_011__ERR__bad_compression_value_0.csw", {}), ECswFileError);
}

TEST(RecordingDecoder, ChannelsAndCancel) {
  TempDir dir;
  const std::string tape = dir.Path("t.tzx"), wav = dir.Path("t.wav"), stereo = dir.Path("s.wav");
  WriteFile(tape, TapeBuilder().Standard(500, WithChecksum(0xFF, Noise(30, 4))).File());
  Render(tape, wav, 44100, true);
  Sox(wav, stereo, "remix 1 0");  // the tape on the left, the right dead
  EXPECT_EQ(DecodeRecording(stereo, TRecordingOptions{TChannelChoice::Left, false}).Blocks.size(), 1u);
  // Choosing the silent channel is no error: it just gives no blocks. With the default options the
  // decoder picks the stronger channel and says so in Format.
  EXPECT_EQ(DecodeRecording(stereo, TRecordingOptions{TChannelChoice::Right, false}).Blocks.size(), 0u);
  EXPECT_EQ(DecodeRecording(stereo, {}).Format, "WAV, 16-bit, stereo, left channel (the stronger)");
  // The progress callback stops the decoding by returning false, and the caller gets an exception
  // instead of a partial tape.
  EXPECT_THROW(DecodeRecording(stereo, {}, [](double) { return false; }), ERecordingCancelled);
}

}  // namespace
