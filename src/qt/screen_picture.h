// The Data Window's screen picture as an image Qt can show.
#pragma once

#include <QImage>

#include "views/data_window.h"

namespace qtui {

// A copy of the picture's pixels (0x00RRGGBB) as a 32-bit image.
QImage ScreenImage(const TScreenPicture& picture);

}  // namespace qtui
