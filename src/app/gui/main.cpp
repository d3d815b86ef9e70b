// The desktop program: the main window with up to two tapes named on the
// command line, the first opened into the left list, the second into the
// right one.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "qt/deck_settings_store.h"
#include "qt/main_window.h"
#include "qt/recent_files_store.h"
#include "sound/sdl_sound_output.h"
#include "vemblo_version.h"

namespace {

// --help and --version are answered before the window system is opened, so
// that they work without a display (a package's scripts and man page checks
// run them so).
bool AnsweredInfoOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << "vemblo " VEMBLO_VERSION "\n";
      return true;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      std::cout << "Usage: vemblo [Qt options] [LEFT.tzx [RIGHT.tzx]]\n\n"
                   "Opens the first tape (TZX or TAP) in the left window and the second in the right one.\n\n"
                   "Options:\n"
                   "  --help     show this text\n"
                   "  --version  show the version\n";
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredInfoOption(argc, argv)) return std::cout.flush() ? 0 : 2;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vemblo"));
  QApplication::setApplicationVersion(QStringLiteral(VEMBLO_VERSION));
  // The desktop entry's name: window managers match the window to its icon by it.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vemblo.vemblo"));

  // The window's tape deck plays through SDL; the output outlives the window.
  TSdlSoundOutput sound;
  qtui::TMainWindow window;
  window.Form().Deck.UseOutput(&sound);
  QSettings store(QStringLiteral("vemblo"), QStringLiteral("vemblo"));
  window.Form().DeckSettings = qtui::LoadDeckSettings(store);
  qtui::LoadRecentFiles(store, window.Form());
  window.MenusChanged();
  window.show();

  // Qt has taken its own options out of the arguments by now. A tape keeps
  // the full path of its file, as a file chosen in a dialog has it.
  std::vector<std::string> files;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size() && files.size() < 2; ++i)
    files.push_back(QFile::encodeName(QFileInfo(arguments[i]).absoluteFilePath()).toStdString());
  window.OpenCommandLine(files);

  const int status = app.exec();
  // The deck's controls as the user left them, for the next run.
  qtui::SaveDeckSettings(store, window.Form().DeckSettings);
  qtui::SaveRecentFiles(store, window.Form());
  return status;
}
