// The user's text for each load code of TTape::LoadFromFile.
#pragma once

#include <string>

// The message of a load code: "" for 0 (and for codes that are not load
// codes), the warning for 1..3, the failure for 16..19.
std::string LoadCodeMessage(int code);
