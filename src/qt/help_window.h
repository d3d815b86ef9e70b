// Help > "Help": a window beside the main window that shows the help text
// (keys, mouse, commands, the command-line tool). Made at its first use and
// reused; it does not block the main window.
#pragma once

#include <QDialog>
#include <string>

class QTextBrowser;

namespace qtui {

class THelpWindow : public QDialog {
  Q_OBJECT
 public:
  explicit THelpWindow(QWidget* parent = nullptr);

  // Shows text (Markdown) and brings the window to the front.
  void Show(const std::string& text);
  QTextBrowser* Browser() const { return Text; }

 protected:
  // The keys go back to the main window: without a window manager nobody
  // else would give it the keyboard again.
  void hideEvent(QHideEvent* event) override;

 private:
  QTextBrowser* Text;
};

}  // namespace qtui
