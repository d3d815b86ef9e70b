// The "TapeDeck" window: modal while a tape plays, with the oscilloscope
// trace the deck draws, a Cancel button (also Escape) and the deck's 50 ms
// timer. It snaps to the main window's outer edges while it is moved.
#pragma once

#include <QDialog>
#include <QImage>

class QPushButton;
class QTimer;
class TTapeDeck;

namespace qtui {

class TTapeDeckDialog : public QDialog {
  Q_OBJECT
 public:
  // snapTo is the main window whose edges the deck snaps to (may be null).
  explicit TTapeDeckDialog(QWidget* snapTo, QWidget* parent = nullptr);

  // Shows deck (FormShow) and plays it modally until it closes; returns at
  // once when the deck could not start.
  void Run(TTapeDeck& deck);

  QPushButton* CancelButton() const { return Button1; }

 public slots:
  // Escape and closing the window cancel the playing.
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  class TSurface;
  void Tick();
  void LayOut();

  QWidget* SnapTo;
  TSurface* DXDraw1;
  QPushButton* Button1;
  QTimer* Timer1;
  TTapeDeck* Deck = nullptr;
  bool Snapping = false;
};

}  // namespace qtui
