// The Tape info report: the TZX version a tape was read with, the version its
// content needs and its playing time.
#pragma once

#include <string>
#include <string_view>

#include "tape/auxproc.h"
#include "tape/tapes.h"

// The report of tape, its lines ended by lineEnd (none after the last):
//   TZX file version is 1.20           (only when read from a TZX file)
//   The content of the tape needs TZX version 1.00
//   The length of the tape is 1 min 15 sec
// Versions have two decimal digits; minutes and seconds follow radix.
// Stores the needed minor version in the tape's header, as RequiredMinor does.
std::string TapeInfoText(TTape& tape, TRadix radix, std::string_view lineEnd = "\r\n");
