// A tape's loading screen and its picture scaled for a file manager's
// thumbnail. The screen is found through the Data Window's own model, so a
// thumbnail shows what the window shows for that block.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tape/tapes.h"
#include "views/data_window.h"

// The picture of the first data block whose visible data, opened as the main
// window's "View as Screen" opens it (flag and checksum bytes hidden by the
// block's decode settings, decrypted where a script says so), is exactly 6912
// whole bytes: the first flash phase with bright colours. nullopt when no
// block is one. A decryption script that runs long is stopped (the block is
// then taken as stored), so that a hostile tape cannot hold the caller up.
// Scripts run on machine.
std::optional<TScreenPicture> LoadingScreen(TScriptMachine& machine, const TTape& tape);

// A picture of Width x Height 0x00RRGGBB pixels, row by row.
struct TPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
};

// The screen scaled to fit size x size with its 4:3 shape kept: each pixel is
// the average of the screen pixels it covers (the nearest one when enlarged).
// size is 1..MaxThumbnailSize.
inline constexpr int MaxThumbnailSize = 1024;
TPicture FitPicture(const TScreenPicture& screen, int size);
