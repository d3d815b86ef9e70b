/*
 * Plays one deck at a time in a modal window: a timer advances the deck, a surface paints its
 * pixel buffer, and the controls pass the user's input to it. Run binds the deck, lays the window
 * out, starts the timer and blocks in exec, then clears the pointers once exec returns. The dialog
 * is there before a deck is bound, so the handlers test Deck for null. Playing ends either from
 * the deck, noticed in Tick, or from the user, through reject.
 */
#include "qt/tape_deck_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>

#include "signal/tape_deck.h"
#include "ui/deck_geometry.h"

namespace qtui {

// The trace: the deck's pixel buffer shown as it is.
class TTapeDeckDialog::TSurface : public QWidget {
 public:
  // The attribute tells Qt that paintEvent covers every pixel, so no background is erased first.
  // Both branches of paintEvent must therefore fill the whole widget.
  explicit TSurface(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
  TTapeDeck* Deck = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The buffer is drawn one to one, so it is used only when its size is exactly the widget's;
    // otherwise the surface is black.
    if (Deck == nullptr || Deck->Width() != width() || Deck->Height() != height()) {
      painter.fillRect(rect(), Qt::black);
      return;
    }
    // This image wraps the deck's buffer without copying it, so it must not outlive this paint. A
    // row is Width() * 4 bytes, four for each pixel.
    const QImage image(reinterpret_cast<const uchar*>(Deck->Pixels().data()), Deck->Width(), Deck->Height(),
                       Deck->Width() * 4, QImage::Format_RGB32);
    painter.drawImage(0, 0, image);
  }
};

namespace {

// How near an edge must come to snap, in pixels.
constexpr int SnapDistance = 10;

TRect RectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

TTapeDeckDialog::TTapeDeckDialog(QWidget* snapTo, QWidget* parent)
    : QDialog(parent),
      SnapTo(snapTo),
      DXDraw1(new TSurface(this)),
      Button1(new QPushButton(tr("Cancel"), this)),
      Timer1(new QTimer(this)),
      Controls(MakeControls()) {
  setWindowTitle(QStringLiteral("TapeDeck"));
  setModal(true);
  // An auto-default button in a dialog is pressed by Enter; this keeps Enter from cancelling the
  // tape.
  Button1->setAutoDefault(false);
  // Space goes to the deck, not to a button that has the focus.
  Button1->setFocusPolicy(Qt::NoFocus);
  Button1->resize(75, 25);
  setMinimumSize(std::max(DeckMinWidth(Button1->width()), Controls->minimumSizeHint().width()),
                 DeckMinHeight(Button1->height()) + ControlsHeight());
  resize(std::max(DeckDesignWidth + 16, Controls->sizeHint().width()),
         DeckDesignHeight + Button1->height() + 24 + ControlsHeight());
  // Only the interval is set here; Run starts the timer once the deck is showing.
  Timer1->setInterval(DeckTickMs);
  connect(Timer1, &QTimer::timeout, this, &TTapeDeckDialog::Tick);
  connect(Button1, &QPushButton::clicked, this, &TTapeDeckDialog::reject);
}

// The controls: none takes the keyboard's focus.
QWidget* TTapeDeckDialog::MakeControls() {
  // This runs from the constructor's initializer list, before Deck receives its null, so nothing
  // here may set off a handler that reads Deck. The pointers filled in below are declared after
  // Controls: giving them default initializers in the class would wipe what is stored here.
  auto* panel = new QWidget(this);
  Status = new QLabel(panel);
  Previous = new QPushButton(tr("Previous"), panel);
  Pause = new QPushButton(tr("Pause"), panel);
  Next = new QPushButton(tr("Next"), panel);
  Invert = new QCheckBox(tr("Invert polarity"), panel);
  PauseAtStop = new QCheckBox(tr("Pause at Stop the tape"), panel);
  Volume = new QSlider(Qt::Horizontal, panel);
  Volume->setRange(MinVolume, MaxVolume);
  VolumeText = new QLabel(panel);
  Speed = new QSlider(Qt::Horizontal, panel);
  Speed->setRange(MinSpeed, MaxSpeed);
  // Qt's default page step is 10; this makes a page step change the speed by 1 per cent.
  Speed->setPageStep(1);
  SpeedText = new QLabel(panel);
  for (QWidget* control :
       std::initializer_list<QWidget*>{Previous, Pause, Next, Invert, PauseAtStop, Volume, Speed})
    control->setFocusPolicy(Qt::NoFocus);
  for (QPushButton* button : {Previous, Pause, Next}) button->setAutoDefault(false);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(8, 8, 8, 0);
  grid->addWidget(Status, 0, 0, 1, 6);
  grid->addWidget(Previous, 1, 0);
  grid->addWidget(Pause, 1, 1);
  grid->addWidget(Next, 1, 2);
  grid->addWidget(Invert, 1, 3, 1, 2);
  grid->addWidget(PauseAtStop, 1, 5, 1, 2);
  grid->addWidget(new QLabel(tr("Volume"), panel), 2, 0);
  grid->addWidget(Volume, 2, 1, 1, 2);
  grid->addWidget(VolumeText, 2, 3);
  grid->addWidget(new QLabel(tr("Speed"), panel), 2, 4);
  grid->addWidget(Speed, 2, 5);
  grid->addWidget(SpeedText, 2, 6);
  connect(Previous, &QPushButton::clicked, this, [this] {
    if (Deck != nullptr) Deck->PreviousBlock();
  });
  connect(Next, &QPushButton::clicked, this, [this] {
    if (Deck != nullptr) Deck->NextBlock();
  });
  connect(Pause, &QPushButton::clicked, this, [this] {
    if (Deck != nullptr) Deck->PauseResume();
    // Relabels the button at once instead of at the next tick.
    ShowControls();
  });
  connect(PauseAtStop, &QCheckBox::toggled, this, [this](bool on) {
    if (Deck != nullptr) Deck->PauseAtStop = on;
  });
  connect(Invert, &QCheckBox::toggled, this, &TTapeDeckDialog::ShapeChanged);
  connect(Volume, &QSlider::valueChanged, this, &TTapeDeckDialog::ShapeChanged);
  connect(Speed, &QSlider::valueChanged, this, &TTapeDeckDialog::ShapeChanged);
  panel->adjustSize();
  return panel;
}

int TTapeDeckDialog::ControlsHeight() const { return Controls->sizeHint().height(); }

// Serves all three shape controls and sends the whole shape whichever of them changed. The
// percentage texts are refreshed even with no deck bound.
void TTapeDeckDialog::ShapeChanged() {
  VolumeText->setText(QString::number(Volume->value()) + QStringLiteral(" %"));
  SpeedText->setText(QString::number(Speed->value()) + QStringLiteral(" %"));
  if (Deck != nullptr) Deck->SetShape({Invert->isChecked(), Volume->value(), Speed->value()});
}

// The controls show the deck's state.
void TTapeDeckDialog::ShowControls() {
  if (Deck == nullptr) return;
  Status->setText(QString::fromLatin1(DeckStatus(*Deck)));
  Pause->setText(Deck->Paused() ? tr("Resume") : tr("Pause"));
}

void TTapeDeckDialog::keyPressEvent(QKeyEvent* event) {
  if (Deck != nullptr && event->modifiers() == Qt::NoModifier) {
    switch (event->key()) {
      // Keys go through the buttons' click(), so a key and a mouse click take the same path. Keys
      // not handled here go on to QDialog, which turns Escape into reject.
      case Qt::Key_Space: Pause->click(); return;
      case Qt::Key_PageUp: Previous->click(); return;
      case Qt::Key_PageDown: Next->click(); return;
      default: break;
    }
  }
  QDialog::keyPressEvent(event);
}

void TTapeDeckDialog::Run(TTapeDeck& deck) {
  Deck = nullptr;  // the controls take the deck's values without setting them back
  const TSignalShape shape = deck.Shape();
  // Each setter may emit a change signal. Were Deck already set, the first one would send the new
  // Invert together with the volume and speed left from the previous run.
  Invert->setChecked(shape.Invert);
  Volume->setValue(shape.Volume);
  Speed->setValue(shape.Speed);
  PauseAtStop->setChecked(deck.PauseAtStop);
  Deck = &deck;
  // Called directly because a setter given the value it already holds emits nothing, which could
  // leave the percentage texts empty on the first run.
  ShapeChanged();
  DXDraw1->Deck = &deck;
  // Comes before FormShow so that the deck knows its surface size when it starts.
  LayOut();
  if (!deck.FormShow()) return;
  ShowControls();
  Timer1->start();
  // Blocks in a nested event loop that delivers the ticks, until Tick or reject ends it.
  exec();
  Timer1->stop();
  Deck = nullptr;
  DXDraw1->Deck = nullptr;
}

void TTapeDeckDialog::Tick() {
  if (Deck == nullptr) return;
  Deck->Timer1Timer();
  DXDraw1->update();
  ShowControls();
  if (Deck->Closed()) {
    Timer1->stop();
    // Goes to the base class directly: the override would also call Button1Click, on a deck that
    // has already closed.
    QDialog::reject();
  }
}

// Stops the ticks first, then tells the deck, then ends the modal loop that Run waits in.
void TTapeDeckDialog::reject() {
  Timer1->stop();
  if (Deck != nullptr) Deck->Button1Click();
  QDialog::reject();
}

// The trace and Cancel take the window's client area below the controls.
void TTapeDeckDialog::LayOut() {
  const int top = ControlsHeight();
  Controls->setGeometry(0, 0, width(), top);
  // LayOutDeck works from 0 below the controls, so their height is taken off here and added back
  // to each top. In a window 500 high with 100 of controls it gets 400, and a surface top of 8
  // lands at 108.
  const TDeckLayout layout = LayOutDeck(width(), height() - top, Button1->width(), Button1->height());
  DXDraw1->setGeometry(layout.Surface.Left, top + layout.Surface.Top, layout.Surface.Width,
                       layout.Surface.Height);
  Button1->move(layout.Button.Left, top + layout.Button.Top);
  // The deck must follow the widget's size, or the surface's size test fails and it paints black.
  if (Deck != nullptr) Deck->Resize(layout.Surface.Width, layout.Surface.Height);
}

void TTapeDeckDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOut();
}

void TTapeDeckDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  // Moves made before the window is visible are left alone, as are those caused by the snapping
  // move below.
  if (Snapping || SnapTo == nullptr || !isVisible()) return;
  // The frame includes the title bar and borders, and move() also places the frame's corner, so
  // the snapped position can be passed to it unchanged.
  const QRect frame = frameGeometry();
  const TRect snapped = SnapDeck(RectOf(frame), RectOf(SnapTo->frameGeometry()), SnapDistance);
  if (snapped.Left == frame.x() && snapped.Top == frame.y()) return;
  // move() can deliver another moveEvent before it returns; the flag stops that one from snapping
  // again.
  Snapping = true;
  move(snapped.Left, snapped.Top);
  Snapping = false;
}

}  // namespace qtui
