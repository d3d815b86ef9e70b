#include "tape/load_messages.h"

std::string LoadCodeMessage(int code) {
  switch (code) {
    case 1: return "TZX file version is greater than 1.20.";
    case 2: return "File corrupted and thus truncated on load.";
    case 3: return "File read error in TAP block - truncated.";
    case 16: return "Cannot open file or read signature.";
    case 17: return "Unrecognized TZX signature.";
    case 18: return "Major version of the TZX file is different from 1.";
    case 19: return "File read error.";
    default: return "";
  }
}
