#include "qt/screen_picture.h"

namespace qtui {

QImage ScreenImage(const TScreenPicture& picture) {
  // The pixels are 0x00RRGGBB as RGB32 reads them; copy() makes the image
  // own its bytes, so it outlives the model's buffer.
  const QImage view(reinterpret_cast<const uchar*>(picture.Pixels.data()), TScreenPicture::Width,
                    TScreenPicture::Height, TScreenPicture::Width * 4, QImage::Format_RGB32);
  return view.copy();
}

}  // namespace qtui
