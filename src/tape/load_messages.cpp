/*
 * Maps a load code to a fixed sentence through a single switch, with no state and no formatting.
 */
#include "tape/load_messages.h"

std::string LoadCodeMessage(TLoadCode code) {
  switch (code) {
    case TLoadCode::NewerMinor: return "TZX file version is greater than 1.20.";
    case TLoadCode::Truncated: return "File corrupted and thus truncated on load.";
    case TLoadCode::TapReadError: return "File read error in TAP block - truncated.";
    case TLoadCode::PzxNewerMinor: return "PZX file version is greater than 1.0.";
    case TLoadCode::PzxSkippedBlocks: return "Unknown PZX blocks were skipped.";
    case TLoadCode::CannotOpen: return "Cannot open file or read signature.";
    case TLoadCode::NotTzx: return "Unrecognized TZX signature.";
    case TLoadCode::WrongMajor: return "Major version of the TZX file is different from 1.";
    case TLoadCode::ReadError: return "File read error.";
    case TLoadCode::NotPzx: return "Unrecognized PZX signature.";
    case TLoadCode::PzxWrongMajor: return "Major version of the PZX file is different from 1.";
    // Loaded leaves the switch for the empty string below. Without a default label, a compiler
    // that warns about unhandled enumerators can point out a new code that has no message.
    case TLoadCode::Loaded: break;
  }
  return "";
}
