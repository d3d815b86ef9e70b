/*
 * Puts a decoded recording into lines of plain text: a heading, the blocks numbered from 1, and a
 * summary with counts by kind. Small helpers each word one part, Line joins them for a block, and
 * nothing in the recording is changed.
 */
#include "recording/report.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Text beyond 255 characters is cut off, so strings of open length, such as Reason, are joined
// with + instead. Arguments must match the format as for printf.
std::string Format(const char* format, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

// m:ss.mmm of a position in samples.
std::string Time(int64_t sample, int32_t rate) {
  // For example, 3000000 samples at 44100 Hz are 68027 ms, shown as 1:08.027. A rate of 0 gives
  // 0:00.000 instead of a division by zero.
  const int64_t ms = rate > 0 ? sample * 1000 / rate : 0;
  return Format("%" PRId64 ":%02" PRId64 ".%03" PRId64, ms / 60000, ms / 1000 % 60, ms % 1000);
}

std::string Timings(const TFoundTimings& t) {
  return Format("pilot %d x %d, sync %d/%d, bits %d/%d", t.Pilot, t.PilotLength, t.Sync1, t.Sync2, t.Zero,
                t.One);
}

std::string Length(const TFoundBlock& b) {
  std::string text = Format("%" PRId64 " bytes", b.DataBytes);
  if (b.UsedBits != 8) text += Format(" (%d bits in the last)", b.UsedBits);
  return text;
}

std::string Line(int number, const TFoundBlock& b, int32_t rate) {
  std::string line =
      Format("%3d  %s  sample %" PRId64 "  ", number, Time(b.StartSample, rate).c_str(), b.StartSample);
  switch (b.Kind) {
    case TFoundKind::Standard: line += "Standard speed  " + Length(b) + "  " + Timings(b.Timings); break;
    case TFoundKind::Turbo: line += "Turbo speed  " + Length(b) + "  " + Timings(b.Timings); break;
    case TFoundKind::Csw:
      line += Format("CSW recording  %" PRIu32 " pulses", b.PulseCount);
      // A byte count above 0 marks a stretch that was read as data but failed, so its length and
      // timings are shown as well.
      if (b.DataBytes > 0)
        line += "  (" + b.Reason + ": " + Length(b) + "  " + Timings(b.Timings) + ")";
      else
        line += "  (" + b.Reason + ")";
      break;
  }
  line += Format("  pause %" PRId64 " ms", b.PauseMs);
  if (b.Kind != TFoundKind::Csw)
    line += "  checksum good";
  else if (b.DataBytes > 0)
    line += Format("  checksum bad, first bad byte %" PRId64, b.FirstBadByte);
  return line;
}

}  // namespace

std::vector<std::string> RecordingReport(const TDecodedRecording& r) {
  std::vector<std::string> lines;
  lines.push_back(r.Format + ", " + std::to_string(r.SampleRate) + " Hz, " + Time(r.Samples, r.SampleRate));
  // Indexed by TFoundKind: a new kind needs a larger array, and reordering the kinds would
  // mislabel the summary.
  int counts[3] = {0, 0, 0};
  for (size_t k = 0; k < r.Blocks.size(); ++k) {
    lines.push_back(Line(int(k) + 1, r.Blocks[k], r.SampleRate));
    ++counts[int(r.Blocks[k].Kind)];
  }
  const int bad = r.BadBlocks();
  lines.push_back(Format("%zu blocks: %d Standard speed, %d Turbo speed, %d CSW recording; ", r.Blocks.size(),
                         counts[0], counts[1], counts[2]) +
                  (bad == 0 ? std::string("every data block's checksum is good")
                            : Format("%d data block%s failed the checksum", bad, bad == 1 ? "" : "s")));
  return lines;
}
