// The about box: a fixed dialog with the program's picture, a credits text
// and an OK button that also answers Escape. Created once and reused.
#pragma once

#include <QDialog>

namespace qtui {

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace qtui
