// The desktop program: the main window with up to two tapes named on the
// command line, the first opened into the left list, the second into the
// right one.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <vector>

#include "qt/main_window.h"
#include "sound/sdl_sound_output.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vemblo"));

  // The window's tape deck plays through SDL; the output outlives the window.
  TSdlSoundOutput sound;
  qtui::TMainWindow window;
  window.Form().Deck.UseOutput(&sound);
  window.show();

  // Qt has taken its own options out of the arguments by now. A tape keeps
  // the full path of its file, as a file chosen in a dialog has it.
  std::vector<std::string> files;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size() && files.size() < 2; ++i)
    files.push_back(QFile::encodeName(QFileInfo(arguments[i]).absoluteFilePath()).toStdString());
  window.OpenCommandLine(files);

  return app.exec();
}
