// Fix checksum: the XOR checksum byte of a data block made right. A loader
// that checks a plain XOR wants the XOR of all stored bytes to be 0; the
// byte the block's Decode info names as the checksum (by default the last)
// takes the value that makes it so.
#pragma once

#include <span>
#include <string>

#include "tape/tapes.h"

// Fixes block when it is a Standard speed, Turbo speed or Pure data block
// whose XOR checksum fails, under the Decode info that applies to it. Blocks
// under a checksum script or a group checksum, or with no checksum, stay as
// they are. Returns true when a byte changed.
bool FixXorChecksum(TTape& tape, int block);

// FixXorChecksum over blocks, in time linear in the tape (a block named
// twice is fixed once: the second time it passes). Returns how many changed.
int FixXorChecksums(TTape& tape, std::span<const int> blocks);

// The report of a fix over many blocks: "Fixed the checksum of 2 blocks",
// or "No checksum to fix".
std::string FixedChecksumsText(int count);
