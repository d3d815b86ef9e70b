/*
 * Shows the progress of work that runs in the caller, without an event loop of its own. The caller
 * goes through Start, repeated Step calls and Finish; Step lets a click on Cancel arrive and
 * reports it through Cancelled.
 */
#include "qt/progress_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qtui {

namespace {
constexpr int BarSteps = 1000;  // fine enough for a smooth bar on a long tape
}

TProgressDialog::TProgressDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Saving..."));
  setWindowModality(Qt::ApplicationModal);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setRange(0, BarSteps);
  ProgressBar->setMinimumWidth(300);
  Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  connect(Cancel, &QPushButton::clicked, this, &TProgressDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ProgressBar);
  layout->addWidget(Cancel, 0, Qt::AlignHCenter);
}

void TProgressDialog::Start(const QString& caption) {
  setWindowTitle(caption);
  // The dialog can be used again, so an earlier cancel must not end the new work.
  Cancelled = false;
  ProgressBar->setValue(0);
  show();
  QApplication::processEvents();
}

bool TProgressDialog::Step(double fraction) {
  // 0.25 gives 250 of 1000 steps; 1.7 is cut to 1000.
  ProgressBar->setValue(int(std::lround(std::clamp(fraction, 0.0, 1.0) * BarSteps)));
  // Runs before Cancelled is read, so a click already waiting counts in this step.
  QApplication::processEvents();
  return !Cancelled;
}

void TProgressDialog::Finish() { hide(); }

// QDialog::reject is not called, as it would hide the dialog before Finish.
void TProgressDialog::reject() { Cancelled = true; }

void TProgressDialog::closeEvent(QCloseEvent* event) {
  Cancelled = true;
  event->ignore();
}

}  // namespace qtui
