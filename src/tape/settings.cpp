/*
 * Defines four mutable globals with the same starting values as TSettings' like-named members.
 */
#include "tape/settings.h"

int BlockCompareMode = 0;
int TapeCompareMode = 0;
bool EditingUnlocked = true;
bool MicEmulation = true;
