/*
 * Paints the model's dump as a grid of equal character cells and turns keys and clicks into calls
 * of the model's dump handlers. The view keeps just a count of lines, which Mirror copies from the
 * model before it sets the scroll range. Painting and clicks are bounded by that count, so Mirror
 * has to run again whenever the model's dump changes. The input handlers don't repaint: they emit
 * Changed and leave the refresh to whoever is connected.
 */
#include "qt/dump_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "qt/charset.h"

namespace qtui {

namespace {

// Where a line's characters start, as the model measures clicks.
constexpr int TextLeft = 2;

struct TInkColours {
  QColor Text, Back;
};

TInkColours Colours(TDumpInk ink) {
  switch (ink) {
    case TDumpInk::Inverse: return {Qt::white, Qt::black};
    case TDumpInk::Cursor: return {Qt::yellow, Qt::blue};
    case TDumpInk::CursorEdit: return {Qt::yellow, Qt::red};
    case TDumpInk::CursorInverse: return {Qt::blue, Qt::yellow};
    case TDumpInk::CursorEditInverse: return {Qt::red, Qt::yellow};
    case TDumpInk::Normal: break;
  }
  return {Qt::black, Qt::white};
}

}  // namespace

// Three characters have codes that differ from their Unicode values and are listed; codes 128 to
// 143 are found by searching SpectrumChar for a match. Any other character up to 0xFF is its own
// code, so 'A' gives 65, while the euro sign (0x20AC) gives -1.
int SpectrumCode(QChar c) {
  switch (c.unicode()) {
    case 0x2191: return 0x5E;
    case 0x00A3: return 0x60;
    case 0x00A9: return 0x7F;
    default: break;
  }
  for (int code = 128; code <= 143; ++code)
    if (SpectrumChar(uint8_t(code)) == c) return code;
  return c.unicode() <= 0xFF ? c.unicode() : -1;
}

TDumpView::TDumpView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFont(SpectrumFont(8));
  setFocusPolicy(Qt::StrongFocus);
  // Always shown, so that the width WidthFor adds for the bar is really taken by it.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(true);
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Base, Qt::white);
  viewport()->setPalette(palette);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

int TDumpView::CharWidth() const { return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0'))); }

// At least 1, because PageLines and mousePressEvent divide by it.
int TDumpView::LineHeight() const { return std::max(1, fontMetrics().height()); }

int TDumpView::PageLines() const { return std::max(1, viewport()->height() / LineHeight()); }

int TDumpView::WidthFor(int chars) const {
  return chars * CharWidth() + verticalScrollBar()->sizeHint().width() + 6 + 2 * frameWidth();
}

int TDumpView::TopLine() const { return verticalScrollBar()->value(); }

void TDumpView::UpdateScrollRange() {
  verticalScrollBar()->setPageStep(PageLines());
  // The highest top line is the one that puts the last line at the bottom: 100 lines with 20 to a
  // page scroll from 0 to 80. When everything fits the range is 0 to 0.
  verticalScrollBar()->setRange(0, std::max(0, LineCount - PageLines()));
  if (Model) Model->PageLines = PageLines();
}

void TDumpView::Mirror() {
  LineCount = Model ? Model->DumpLineCount : 0;
  UpdateScrollRange();
  if (Model && LineCount > 0) {
    // The selected line is scrolled into view, as a list box does.
    const int line = Model->DumpSelectedLine;
    QScrollBar* bar = verticalScrollBar();
    if (line < bar->value())
      bar->setValue(line);
    else if (line >= bar->value() + PageLines())
      bar->setValue(line - PageLines() + 1);
  }
  viewport()->update();
}

void TDumpView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), Qt::white);
  if (!Model) return;
  const int height = LineHeight(), width = CharWidth(), ascent = fontMetrics().ascent();
  const int first = TopLine();
  // One line more than a page, so that a line cut off by the bottom edge is painted too.
  const int last = std::min(LineCount, first + PageLines() + 1);
  for (int n = first; n < last; ++n) {
    const TDumpLine line = Model->DumpLine(n);
    const int top = (n - first) * height;
    for (size_t i = 0; i < line.Text.size(); ++i) {
      // Ink may be shorter than Text; characters beyond its end are painted as Normal.
      const TInkColours ink = Colours(i < line.Ink.size() ? line.Ink[i] : TDumpInk::Normal);
      const int left = TextLeft + int(i) * width;
      if (ink.Back != Qt::white) painter.fillRect(left, top, width, height, ink.Back);
      painter.setPen(ink.Text);
      // drawText takes the baseline, not the top of the line, hence the ascent.
      painter.drawText(left, top + ascent, QString(SpectrumChar(uint8_t(line.Text[i]))));
    }
  }
}

void TDumpView::keyPressEvent(QKeyEvent* event) {
  if (!Model) return;
  std::optional<TDumpKey> key;
  switch (event->key()) {
    case Qt::Key_Tab: key = TDumpKey::Tab; break;
    case Qt::Key_PageUp: key = TDumpKey::PageUp; break;
    case Qt::Key_PageDown: key = TDumpKey::PageDown; break;
    case Qt::Key_Home: key = TDumpKey::Home; break;
    case Qt::Key_End: key = TDumpKey::End; break;
    case Qt::Key_Left: key = TDumpKey::Left; break;
    case Qt::Key_Right: key = TDumpKey::Right; break;
    case Qt::Key_Up: key = TDumpKey::Up; break;
    case Qt::Key_Down: key = TDumpKey::Down; break;
    default: break;
  }
  if (key) {
    Model->DumpKeyDown(*key);
    emit Changed();
    return;
  }
  const QString text = event->text();
  // Keys that give no text or several characters become -1, as do characters without a code, and
  // so go to the base class with the control characters.
  const int code = text.size() == 1 ? SpectrumCode(text[0]) : -1;
  // Control characters (Enter, Escape, Backspace) belong to the dialog.
  if (code < 32) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  Model->DumpKeyPress(uint8_t(code));
  emit Changed();
}

void TDumpView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (!Model || event->button() != Qt::LeftButton) return;
  const int line = TopLine() + int(event->position().y()) / LineHeight();
  if (line < 0 || line >= LineCount) return;
  Model->DumpMouseDown(line, int(event->position().x()), CharWidth());
  emit Changed();
}

void TDumpView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new height changes how many lines make a page, which both the scroll bar and the model have
  // to know.
  UpdateScrollRange();
}

// Tab toggles the edited column instead of moving the focus.
bool TDumpView::focusNextPrevChild(bool) { return false; }

}  // namespace qtui
