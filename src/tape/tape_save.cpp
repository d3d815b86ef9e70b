/*
 * Runs the check and version choice first, so a refusal leaves the file untouched.
 */
#include "tape/tape_save.h"

#include "tape/consistency.h"
#include "tape/tape_write.h"

bool PrepareSave(TTape& tape, TRadix radix, const TAllowDeprecated& allowDeprecated) {
  CheckConsistency(tape, radix, 1);
  const TVersionNeed need = RequiredMinor(tape);
  // Minor 13 with deprecated blocks passes unasked, because && stops at the first test.
  return !(need.Minor == 20 && need.Deprecated && !(allowDeprecated && allowDeprecated()));
}

bool SaveTape(TTape& tape, const std::string& fileName, TRadix radix,
              const TAllowDeprecated& allowDeprecated) {
  if (!PrepareSave(tape, radix, allowDeprecated)) return false;
  // PrepareSave must come first: it settles the version byte within these bytes.
  WriteTapeImageFile(fileName, tape.Image);
  return true;
}
