// CSW recordings: reading a CSW file for import as a CSW recording block
// (ID 0x18). The pulses of the data are read by tape/csw_pulses.h.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tape/csw_pulses.h"
#include "tape/tapes.h"

// A CSW file that cannot be imported for a reason shown titled "Load error":
// "This is not a CSW file", "Unsupported CSW version", "Cannot read file " +
// name. Problems of the pulse data are ECSWError (title "CSW error").
class ECswFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The parts of a CSW file (version 1.00, 1.01 or 2.00) that a CSW recording
// block takes over.
struct TCswRecording {
  uint32_t SampleRate = 0;
  uint8_t Compression = 1;  // 1 RLE, 2 Z-RLE
  uint32_t PulseCount = 0;  // counted, and equal to the header's total (v2)
  std::vector<uint8_t> Data;
};

// Reads and checks a CSW file. Throws ECswFileError; ECSWError with the
// counting's text, or "Wrong number of pulses" when a version 2 header states
// another total than the data holds or the count does not fit the block's
// 32-bit field; ETapeTooLarge for a file of more than 2 GB (nothing is read).
TCswRecording ReadCswFile(const std::string& fileName);

// The same for the bytes of a whole file; a header cut short is "Cannot read
// file " + fileName.
TCswRecording ParseCswFile(std::vector<uint8_t> bytes, const std::string& fileName);

// Appends a CSW recording block holding the recording (pause 0) to tape.
// Throws ETapeTooLarge (the tape unchanged). Returns the new block's index.
int AppendCswBlock(TTape& tape, const TCswRecording& recording);
