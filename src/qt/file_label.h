// The label above a tape list: "new" or the tape's file name shortened with
// an ellipsis to the label's width, red while the tape is modified.
#pragma once

#include <QLabel>

namespace qtui {

// path shortened to fit width pixels of metrics: whole leading folders give
// way to "..." first ("/home/u/tapes/x.tzx" -> "/.../tapes/x.tzx"), and a
// name that still does not fit loses its end to an ellipsis.
QString MinimizePath(const QString& path, const QFontMetrics& metrics, int width);

class TFileLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TFileLabel(QWidget* parent = nullptr);

  // Shows path (or "new", or nothing) in red when red is set.
  void Show(const QString& path, bool red);
  // The full text before shortening.
  QString FullText() const { return Full; }
  bool Red() const { return IsRed; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Refit();

  QString Full;
  bool IsRed = false;
};

}  // namespace qtui
