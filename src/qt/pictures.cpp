/*
 * Paints small pixmaps with QPainter, anew at each call; nothing is cached. The two padlocks share
 * one body and differ in the shackle, while the cassette is laid out on a 64 by 64 grid and scaled
 * to the size asked for. Later shapes cover earlier ones, so the drawing order matters. As with
 * any QPixmap, the GUI application object must exist first.
 */
#include "qt/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace qtui {

namespace {

// A new QPixmap has undefined contents, so without the fill the unpainted pixels could show
// anything.
QPixmap Transparent(int width, int height) {
  QPixmap picture(width, height);
  picture.fill(Qt::transparent);
  return picture;
}

// The padlock's body with its keyhole; the shackle is drawn by the caller.
void DrawLockBody(QPainter& p) {
  p.setPen(QPen(QColor(0x70, 0x50, 0x00), 1));
  p.setBrush(QColor(0xE8, 0xB8, 0x20));
  // The half coordinates put the 1 pixel outline on whole pixels: the left edge at 2.5 covers 2 to
  // 3.
  p.drawRect(QRectF(2.5, 6.5, 11, 7));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x40, 0x30, 0x00));
  p.drawEllipse(QRectF(6.5, 8.0, 3, 3));
  p.drawRect(QRectF(7.5, 10.0, 1, 2.5));
}

QPixmap Padlock(bool open) {
  QPixmap picture = Transparent(16, 16);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shackle;
  if (open) {
    // Lifted and swung to the right: only its left leg reaches the body.
    shackle.moveTo(9.5, 6.5);
    shackle.lineTo(9.5, 3.5);
    // The arc starts at the left of its box, (9.5, 3.5), where the line ended, and runs clockwise
    // over the top to (15.5, 3.5). The right leg then stops at 4.5, above the body's top at 6.5.
    shackle.arcTo(QRectF(9.5, 0.0, 6, 7), 180, -180);
    shackle.lineTo(15.5, 4.5);
  } else {
    shackle.moveTo(4.5, 6.5);
    shackle.lineTo(4.5, 4.0);
    shackle.arcTo(QRectF(4.5, 0.5, 7, 7), 180, -180);
    shackle.lineTo(11.5, 6.5);
  }
  p.setPen(QPen(QColor(0x60, 0x60, 0x68), 2, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shackle);
  // Drawn last, so that the body's outline covers the ends of the shackle.
  DrawLockBody(p);
  return picture;
}

}  // namespace

QPixmap LockPicture() { return Padlock(false); }

QPixmap UnlockPicture() { return Padlock(true); }

QPixmap AboutPicture(int size) {
  QPixmap picture = Transparent(size, size);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // From here on all coordinates and pen widths are in 64ths of the picture: at size 32 the
  // shell's left edge at 3 falls on 1.5.
  p.scale(size / 64.0, size / 64.0);

  // Cassette shell and label.
  p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5));
  p.setBrush(QColor(0x30, 0x30, 0x34));
  p.drawRoundedRect(QRectF(3, 12, 58, 38), 4, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xF4, 0xF0, 0xE4));
  p.drawRect(QRectF(8, 16, 48, 22));

  // The four-colour stripe across the label.
  const QColor stripe[4] = {QColor(0xD0, 0x20, 0x20), QColor(0xF0, 0xC0, 0x10), QColor(0x20, 0xA0, 0x30),
                            QColor(0x10, 0x80, 0xD0)};
  // Each band is 5 wide and shifted by 5, so neighbours touch: at the bottom the first runs from
  // 30 to 35, the second from 35 to 40.
  for (int i = 0; i < 4; ++i) {
    QPolygonF band;
    band << QPointF(30 + i * 5, 38) << QPointF(38 + i * 5, 16) << QPointF(43 + i * 5, 16)
         << QPointF(35 + i * 5, 38);
    p.setBrush(stripe[i]);
    p.drawPolygon(band);
  }

  // The window with its two hubs.
  p.setBrush(QColor(0x50, 0x40, 0x30));
  // Comes after the stripe, whose left edge it partly covers.
  p.drawRoundedRect(QRectF(14, 22, 22, 10), 4, 4);
  p.setBrush(QColor(0xE0, 0xE0, 0xE0));
  p.drawEllipse(QPointF(19, 27), 3.5, 3.5);
  p.drawEllipse(QPointF(31, 27), 3.5, 3.5);
  p.setBrush(QColor(0x30, 0x30, 0x34));
  p.drawEllipse(QPointF(19, 27), 1.5, 1.5);
  p.drawEllipse(QPointF(31, 27), 1.5, 1.5);

  // The head opening at the bottom edge.
  p.setBrush(QColor(0x58, 0x58, 0x5C));
  QPolygonF foot;
  foot << QPointF(14, 50) << QPointF(18, 42) << QPointF(46, 42) << QPointF(50, 50);
  p.drawPolygon(foot);
  return picture;
}

}  // namespace qtui
