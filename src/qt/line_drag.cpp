/*
 * Writes and reads the data of a line drag: the process id, one space and the side, such as "4711
 * right".
 */
#include "qt/line_drag.h"

#include <QCoreApplication>
#include <QMimeData>

namespace qtui {

QMimeData* LineDragData(TMenu side) {
  auto* data = new QMimeData;
  // Any side other than Right is written as "left".
  const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
                          (side == TMenu::Right ? QByteArray("right") : QByteArray("left"));
  data->setData(QString::fromLatin1(LineDragMime), text);
  return data;
}

std::optional<TMenu> LineDragSource(const QMimeData& data) {
  const QString mime = QString::fromLatin1(LineDragMime);
  if (!data.hasFormat(mime)) return std::nullopt;
  const QList<QByteArray> fields = data.data(mime).split(' ');
  if (fields.size() != 2) return std::nullopt;
  bool number = false;
  // Text that is no number converts to 0 and clears number, so it is refused as well as a foreign
  // process id.
  if (fields[0].toLongLong(&number) != QCoreApplication::applicationPid() || !number) return std::nullopt;
  if (fields[1] == "left") return TMenu::Left;
  if (fields[1] == "right") return TMenu::Right;
  return std::nullopt;
}

}  // namespace qtui
