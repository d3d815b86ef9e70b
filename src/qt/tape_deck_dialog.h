// The "TapeDeck" window: modal while a tape plays, with the oscilloscope
// trace the deck draws, a Cancel button (also Escape) and the deck's 50 ms
// timer. Above them, the deck's controls: the block and time heard,
// Previous (PgUp), Pause/Resume (Space) and Next (PgDn), Invert polarity,
// Volume, Speed and Pause at Stop the tape. None of the controls takes the
// keyboard, so those keys always reach the deck. It snaps to the main
// window's outer edges while it is moved.
#pragma once

#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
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
  QPushButton* PauseButton() const { return Pause; }
  QCheckBox* InvertBox() const { return Invert; }
  QSlider* VolumeSlider() const { return Volume; }
  QSlider* SpeedSlider() const { return Speed; }
  QCheckBox* PauseAtStopBox() const { return PauseAtStop; }
  QLabel* StatusLabel() const { return Status; }
  // The height of the controls above the trace.
  int ControlsHeight() const;

 public slots:
  // Escape and closing the window cancel the playing.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  class TSurface;
  void Tick();
  void LayOut();
  QWidget* MakeControls();
  void ShowControls();
  void ShapeChanged();

  QWidget* SnapTo;
  TSurface* DXDraw1;
  QPushButton* Button1;
  QTimer* Timer1;
  QWidget* Controls;
  QLabel* Status;
  QPushButton* Previous;
  QPushButton* Pause;
  QPushButton* Next;
  QCheckBox* Invert;
  QSlider* Volume;
  QLabel* VolumeText;
  QSlider* Speed;
  QLabel* SpeedText;
  QCheckBox* PauseAtStop;
  TTapeDeck* Deck = nullptr;
  bool Snapping = false;
};

}  // namespace qtui
