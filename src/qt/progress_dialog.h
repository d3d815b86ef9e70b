// The progress dialog of a rendering ("Saving...") or a long check at Open
// ("Checking..."): a progress bar and a Cancel button. It is
// application-modal while it shows, so that the window messages the work
// lets run reach only its Cancel and no command can change the tape being
// worked on.
#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace qtui {

class TProgressDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TProgressDialog(QWidget* parent = nullptr);

  // Shows the dialog with the caption and its bar at 0 and lets pending
  // messages run.
  void Start(const QString& caption);
  // Sets the bar to fraction (0..1) and lets pending messages run; false
  // once Cancel was pressed (or the dialog was asked to close).
  bool Step(double fraction);
  // Hides the dialog.
  void Finish();

  QProgressBar* Bar() const { return ProgressBar; }
  QPushButton* CancelButton() const { return Cancel; }

 public slots:
  // Escape and closing the window cancel, like the button; the dialog stays
  // until the rendering has ended.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QProgressBar* ProgressBar;
  QPushButton* Cancel;
  bool Cancelled = false;
};

}  // namespace qtui
