// The report of a decoded recording: one line per block (where it starts,
// its kind, length and timings, its checksum), then a summary.
#pragma once

#include <string>
#include <vector>

#include "recording/recording.h"

std::vector<std::string> RecordingReport(const TDecodedRecording& recording);
