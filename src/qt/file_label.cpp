/*
 * Shows a path shortened to the label's width. Show stores the whole text in Full, and Refit
 * shortens from there at each change of text or size, so a label that grows gets its folders back.
 */
#include "qt/file_label.h"

#include <QFontMetrics>

namespace qtui {

QString MinimizePath(const QString& path, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(path) <= width) return path;
  const QChar slash = u'/';
  QStringList parts = path.split(slash);
  // parts: [root-or-first, folders..., name]; drop folders after the first
  // part one by one, replacing them with "...".
  const QString name = parts.takeLast();
  const QString head = parts.isEmpty() ? QString() : parts.takeFirst();
  while (!parts.isEmpty()) {
    // For "/home/u/tapes/x.tzx" the candidates are "/.../u/tapes/x.tzx", "/.../tapes/x.tzx" and
    // "/.../x.tzx"; the first that fits is returned.
    parts.removeFirst();
    QString candidate = head + slash + QStringLiteral("...") + slash;
    if (!parts.isEmpty()) candidate += parts.join(slash) + slash;
    candidate += name;
    if (metrics.horizontalAdvance(candidate) <= width) return candidate;
  }
  const QString shortest = head.isNull() ? name : QStringLiteral("...") + slash + name;
  return metrics.elidedText(shortest, Qt::ElideRight, width);
}

TFileLabel::TFileLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setMinimumWidth(1);
  // The width of the text is ignored, so a long path can't widen the layout.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TFileLabel::Show(const QString& path, bool red) {
  Full = path;
  IsRed = red;
  QPalette colours = palette();
  // The normal colour comes from a fresh default palette, because the label's own may still hold
  // the red.
  colours.setColor(QPalette::WindowText, red ? QColor(Qt::red) : QPalette().color(QPalette::WindowText));
  setPalette(colours);
  setToolTip(path);
  Refit();
}

void TFileLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Refit();
}

void TFileLabel::Refit() { setText(MinimizePath(Full, fontMetrics(), std::max(1, width()))); }

}  // namespace qtui
