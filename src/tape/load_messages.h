// The user's text for each load code of LoadFromFile.
#pragma once

#include <string>

#include "tape/tape_read.h"

// The message of a load code: "" for Loaded, the warning for 1..5, the
// failure for 16..21.
std::string LoadCodeMessage(TLoadCode code);
