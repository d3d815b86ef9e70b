#include "qt/tape_deck_dialog.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "signal/tape_deck.h"
#include "ui/deck_geometry.h"

namespace qtui {

// The trace: the deck's pixel buffer shown as it is.
class TTapeDeckDialog::TSurface : public QWidget {
 public:
  explicit TSurface(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
  TTapeDeck* Deck = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (Deck == nullptr || Deck->Width() != width() || Deck->Height() != height()) {
      painter.fillRect(rect(), Qt::black);
      return;
    }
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
      Timer1(new QTimer(this)) {
  setWindowTitle(QStringLiteral("TapeDeck"));
  setModal(true);
  Button1->setAutoDefault(false);
  Button1->resize(75, 25);
  setMinimumSize(DeckMinWidth(Button1->width()), DeckMinHeight(Button1->height()));
  resize(DeckDesignWidth + 16, DeckDesignHeight + Button1->height() + 24);
  Timer1->setInterval(DeckTickMs);
  connect(Timer1, &QTimer::timeout, this, &TTapeDeckDialog::Tick);
  connect(Button1, &QPushButton::clicked, this, &TTapeDeckDialog::reject);
}

void TTapeDeckDialog::Run(TTapeDeck& deck) {
  Deck = &deck;
  DXDraw1->Deck = &deck;
  LayOut();
  if (!deck.FormShow()) return;
  Timer1->start();
  exec();
  Timer1->stop();
  Deck = nullptr;
  DXDraw1->Deck = nullptr;
}

void TTapeDeckDialog::Tick() {
  if (Deck == nullptr) return;
  Deck->Timer1Timer();
  DXDraw1->update();
  if (Deck->Closed()) {
    Timer1->stop();
    QDialog::reject();
  }
}

void TTapeDeckDialog::reject() {
  Timer1->stop();
  if (Deck != nullptr) Deck->Button1Click();
  QDialog::reject();
}

void TTapeDeckDialog::LayOut() {
  const TDeckLayout layout = LayOutDeck(width(), height(), Button1->width(), Button1->height());
  DXDraw1->setGeometry(layout.Surface.Left, layout.Surface.Top, layout.Surface.Width, layout.Surface.Height);
  Button1->move(layout.Button.Left, layout.Button.Top);
  if (Deck != nullptr) Deck->Resize(layout.Surface.Width, layout.Surface.Height);
}

void TTapeDeckDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOut();
}

void TTapeDeckDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (Snapping || SnapTo == nullptr || !isVisible()) return;
  const QRect frame = frameGeometry();
  const TRect snapped = SnapDeck(RectOf(frame), RectOf(SnapTo->frameGeometry()), SnapDistance);
  if (snapped.Left == frame.x() && snapped.Top == frame.y()) return;
  Snapping = true;
  move(snapped.Left, snapped.Top);
  Snapping = false;
}

}  // namespace qtui
