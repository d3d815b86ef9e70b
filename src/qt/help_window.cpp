/*
 * Builds a non-modal dialog of a text browser above a Close button, whose text is replaced at each
 * Show.
 */
#include "qt/help_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace qtui {

THelpWindow::THelpWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Vemblo help"));
  setModal(false);
  Text = new QTextBrowser(this);
  Text->setOpenExternalLinks(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text, 1);
  layout->addWidget(buttons);
  // Fits a small screen beside the main window's minimum size.
  resize(640, 600);
}

void THelpWindow::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // The parent may be a widget inside a window, so window() finds the top-level one to activate.
  if (QWidget* owner = parentWidget()) owner->window()->activateWindow();
}

void THelpWindow::Show(const std::string& text) {
  Text->setMarkdown(QString::fromUtf8(text));
  show();
  // show() does nothing for a window that is already visible; these calls bring it forward when it
  // lies behind another.
  raise();
  activateWindow();
}

}  // namespace qtui
