// The main window's status bar: five panels side by side (radix, block compare
// mode, tape compare mode, the lock picture, MIC emulation). It only shows the
// texts it is given and reports which panel was clicked.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>

namespace qtui {

class TStatusPanels : public QWidget {
  Q_OBJECT
 public:
  static constexpr int PanelCount = 5;
  static constexpr int LockPanel = 3;

  explicit TStatusPanels(QWidget* parent = nullptr);

  // Shows text in panel i (not the lock panel).
  void SetPanelText(int i, const QString& text);
  QString PanelText(int i) const { return Texts[size_t(i)]; }
  // Which picture the lock panel shows.
  void SetUnlocked(bool unlocked);
  bool Unlocked() const { return UnlockedShown; }

  // The panel under x (the rightmost panel takes everything past the others).
  int PanelAt(int x) const;
  // Left edge and width of panel i.
  int PanelLeft(int i) const;
  int PanelWidth(int i) const;

  QSize sizeHint() const override;
  // What a click on panel i switches, shown as its tooltip.
  static QString PanelTip(int i);

 signals:
  void PanelClicked(int panel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  std::array<QString, PanelCount> Texts;
  std::array<int, PanelCount - 1> Widths{};  // the last panel fills the rest
  bool UnlockedShown = true;
  QPixmap LockBitmap, UnlockBitmap;
};

}  // namespace qtui
