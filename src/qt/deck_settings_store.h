// The deck's controls kept from run to run in the program's settings file.
#pragma once

#include "signal/tape_deck.h"

class QSettings;

namespace qtui {

// What was stored, each value brought within its range; the defaults where
// nothing was.
TDeckSettings LoadDeckSettings(QSettings& store);
void SaveDeckSettings(QSettings& store, const TDeckSettings& settings);

}  // namespace qtui
