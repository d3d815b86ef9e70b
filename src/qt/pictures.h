// The program's pictures, drawn in code: the two 16x16 images of the lock
// panel and the about box's picture. All have transparent backgrounds.
#pragma once

#include <QPixmap>

namespace qtui {

// A closed padlock: editing is locked.
QPixmap LockPicture();
// An open padlock: editing is unlocked.
QPixmap UnlockPicture();
// A cassette tape with the rainbow stripe of the machine, size x size pixels.
QPixmap AboutPicture(int size);

}  // namespace qtui
