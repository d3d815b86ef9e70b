// Pieces the editor panel's layout, filling and data facts share: the
// standard pilot length of a block and the text of a data size.
#pragma once

#include <cstdint>
#include <string>

#include "tape/tapes.h"

// The standard loader's pilot length for data block `block`: the long pilot
// when its first data byte (the flag) is below 128, the short one otherwise
// and for a block without data.
int StandardPilotLength(const TTape& tape, int32_t block);

// "Data length " + the whole bytes, " and " the bits of a partial last byte
// ("Data length 5 bits" without a whole byte); "Data none" without data.
std::string DataLengthText(const TDataLocation& facts, TRadix radix);
// The byte and bit counts alone, as DataLengthText words them.
std::string ByteAndBitText(const TDataLocation& facts, TRadix radix);
