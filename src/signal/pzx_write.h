// Writing a tape as a PZX file: the signal as the pulse generator plays it
// from block 1 (loops and calls unrolled, jumps followed, CSW recordings as
// pulses, the walker's pause shaping kept; no closing pause). The bits of
// data blocks go into DATA blocks, so their bytes stay readable, wherever
// the pulses played are exactly a DATA block's; other pulses go into PULS,
// pauses into PAUS (a pause edge after data into the DATA's tail), Text
// descriptions, Messages and Group start names into BRWS, the first
// Archive info into the PZXT header, Stop the tape blocks into STOP.
//
// The output depends on the tape alone, so TZX -> PZX -> TZX -> PZX gives
// the same PZX bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tape/auxproc.h"
#include "tape/tapes.h"

// The PZX file of tape. The tape is walked as it is; the caller checks it
// first. Throws ECSWError for a CSW block that cannot be decoded.
std::vector<uint8_t> PzxImage(const TTape& tape);

// The warning shown before a tape is saved as PZX, naming the blocks PZX
// cannot hold (hardware type, emulation info, custom info such as Decode
// info, and the like); "" when the tape has none.
std::string PzxLossWarning(const TTape& tape);

// Checks the tape from block 1 (EConvertError with the check's message,
// numbers in radix; nothing written), then writes its PZX file as the TZX
// save does, keeping the previous file as fileName + ".bak" (EInOutError).
void SavePzx(const TTape& tape, const std::string& fileName, TRadix radix);

// True when fileName ends in ".pzx" in any case: saving it writes PZX.
bool IsPzxName(const std::string& fileName);
