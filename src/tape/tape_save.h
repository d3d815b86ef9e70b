// Saving a tape as TZX: the steps every save path takes (the desktop's Save,
// Save as and the save before a tape is replaced, and vemblo-cli), with the
// question about deprecated blocks left to the caller.
#pragma once

#include <functional>
#include <string>

#include "tape/auxproc.h"
#include "tape/tapes.h"

// The question asked when the tape needs version 1.20 and holds deprecated
// blocks; true writes the file anyway.
using TAllowDeprecated = std::function<bool()>;

inline constexpr const char* DeprecatedBlocksQuestion =
    "The tape has to be saved as version 1.20, but contains deprecated blocks. Save anyway?";

// Checks the tape from block 1 (throws EConvertError with the check's
// message, numbers in radix; nothing written), stores the needed minor version in header byte
// 9, asks allowDeprecated when that version is 20 and deprecated blocks are
// present (false, or no callable: returns false, nothing written), then
// writes the image with a ".bak" copy of the previous file (throws
// EInOutError with the message of WriteTapeImageFile). Returns true when the
// file was written.
bool SaveTape(TTape& tape, const std::string& fileName, TRadix radix,
              const TAllowDeprecated& allowDeprecated);

// The steps of SaveTape before the writing, for a tape written elsewhere (a
// pipe): the check (throws EConvertError), the version in the header and the
// question. True when the image may be written.
bool PrepareSave(TTape& tape, TRadix radix, const TAllowDeprecated& allowDeprecated);
