/*
 * Draws a fixed-height strip of five panels and turns clicks and hovering into panel numbers. The
 * widths of the first four are measured once, in the constructor, and the fifth takes whatever the
 * widget has left. Painting, clicks and tooltips find their panel from those same widths, so they
 * agree on where each one lies. The setters store state and ask for a repaint; a click changes
 * nothing here, it only emits PanelClicked.
 */
#include "qt/status_panels.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolTip>

#include "qt/pictures.h"

namespace qtui {

namespace {

constexpr int BarHeight = 20;
constexpr int LockPanelWidth = 22;
constexpr int TextPadding = 32;  // beyond the widest text a panel must hold

}  // namespace

TStatusPanels::TStatusPanels(QWidget* parent)
    : QWidget(parent), LockBitmap(LockPicture()), UnlockBitmap(UnlockPicture()) {
  setObjectName(QStringLiteral("StatusBar1"));
  setFixedHeight(BarHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const QFontMetrics metrics(font());
  // Each panel is as wide as the longest text it can show.
  Widths[0] = metrics.horizontalAdvance(QStringLiteral("Dec")) + TextPadding;
  Widths[1] = metrics.horizontalAdvance(QStringLiteral("Block compare: data+timings+pauses")) + TextPadding;
  Widths[2] = metrics.horizontalAdvance(QStringLiteral("Tape compare: ignore metadata")) + TextPadding;
  Widths[3] = LockPanelWidth;
}

// i indexes the array unchecked, so it must be 0 to PanelCount - 1. An unchanged text returns
// early, so repeated calls cost no repaint.
void TStatusPanels::SetPanelText(int i, const QString& text) {
  if (Texts[size_t(i)] == text) return;
  Texts[size_t(i)] = text;
  update();
}

void TStatusPanels::SetUnlocked(bool unlocked) {
  if (UnlockedShown == unlocked) return;
  UnlockedShown = unlocked;
  update();
}

QString TStatusPanels::PanelTip(int i) {
  switch (i) {
    case 0: return QStringLiteral("Numbers in decimal or hexadecimal (click to switch)");
    case 1:
      return QStringLiteral(
          "What makes two blocks equal: their data, also their timings, also their pauses (click to "
          "switch)");
    case 2:
      return QStringLiteral(
          "Which blocks Compare tapes compares: data blocks only, all but metadata, all blocks (click "
          "to switch)");
    case LockPanel: return QStringLiteral("Editing unlocked or locked (click to switch)");
    case 4: return QStringLiteral("Play through the MIC output model or as a square wave (click to switch)");
    default: return {};
  }
}

// The tip depends on the panel under the pointer, so it is looked up per event instead of being
// one fixed tooltip. Other events must reach QWidget::event, which dispatches to paintEvent and
// mousePressEvent.
bool TStatusPanels::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), PanelTip(PanelAt(help->pos().x())), this);
    return true;
  }
  return QWidget::event(event);
}

int TStatusPanels::PanelLeft(int i) const {
  int left = 0;
  for (int k = 0; k < i; ++k) left += Widths[size_t(k)];
  return left;
}

int TStatusPanels::PanelWidth(int i) const {
  if (i < PanelCount - 1) return Widths[size_t(i)];
  // The last panel has no stored width. In a widget narrower than the other four together the
  // remainder is negative, so it stops at 0.
  return std::max(0, width() - PanelLeft(i));
}

int TStatusPanels::PanelAt(int x) const {
  int right = 0;
  for (int i = 0; i < PanelCount - 1; ++i) {
    // right is the first x past panel i, so the test is strict: with widths 60, 200, 150 and 22, x
    // = 60 is panel 1, x = 431 is panel 3 and x = 432 falls through to panel 4.
    right += Widths[size_t(i)];
    if (x < right) return i;
  }
  return PanelCount - 1;
}

QSize TStatusPanels::sizeHint() const {
  const QFontMetrics metrics(font());
  return QSize(
      PanelLeft(PanelCount - 1) + metrics.horizontalAdvance(QStringLiteral("MIC emulation")) + TextPadding,
      BarHeight);
}

void TStatusPanels::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const QColor shadow = palette().color(QPalette::Mid);
  const QColor light = palette().color(QPalette::Light);
  for (int i = 0; i < PanelCount; ++i) {
    // A sunken frame one pixel inside the panel, two pixels apart from the next.
    const QRect frame(PanelLeft(i), 1, PanelWidth(i) - 2, height() - 2);
    p.setPen(shadow);
    p.drawLine(frame.topLeft(), frame.topRight());
    p.drawLine(frame.topLeft(), frame.bottomLeft());
    p.setPen(light);
    p.drawLine(frame.bottomLeft(), frame.bottomRight());
    p.drawLine(frame.topRight(), frame.bottomRight());
    if (i == LockPanel) {
      p.drawPixmap(frame.left() + 1, 3, UnlockedShown ? UnlockBitmap : LockBitmap);
      continue;
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(frame.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               Texts[size_t(i)]);
  }
}

void TStatusPanels::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  emit PanelClicked(PanelAt(int(event->position().x())));
}

}  // namespace qtui
