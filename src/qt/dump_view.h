// The Data Window's dump: an owner-drawn list that holds no text, only a
// count of lines, and paints each line from the window's model as it is asked
// for. Keys, typing and clicks go to the model's dump handlers; Changed tells
// the dialog to show the model's state again.
#pragma once

#include <QAbstractScrollArea>
#include <optional>

#include "views/data_window.h"

namespace qtui {

class TDumpView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TDumpView(QWidget* parent = nullptr);

  // The model to paint and to hand input to (null: an empty list).
  void SetModel(TDataW* model) { Model = model; }
  // Takes the model's line count and selected line (scrolled into view).
  void Mirror();

  int CharWidth() const;
  int LineHeight() const;
  // Lines that fit in the list.
  int PageLines() const;
  // Width that shows `chars` characters with the scroll bar.
  int WidthFor(int chars) const;
  int TopLine() const;

 signals:
  void Changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void UpdateScrollRange();

  TDataW* Model = nullptr;
  int LineCount = 0;
};

// The Spectrum code of a character typed into the window (the inverse of
// SpectrumChar for the characters a keyboard gives); -1 for none.
int SpectrumCode(QChar c);

}  // namespace qtui
