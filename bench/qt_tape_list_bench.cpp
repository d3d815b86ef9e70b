// The tape list of the desktop program on a 20 000-block tape: showing the
// rebuilt lines (model reset, layout and painting one screenful) and stepping
// a page with the keyboard (cursor move, scroll and repaint). Only the visible
// lines are ever painted, so both stay far below a frame's time whatever the
// length of the tape. Runs on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>

#include "big_tape.h"
#include "qt/main_window.h"
#include "qt/tape_list.h"
#include "silent_dialogs.h"

namespace {

const std::string FileName = "/tmp/vemblo-bench-open.tzx";

QApplication& App() {
  static int argc = 1;
  static char name[] = "qt_tape_list_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

struct TBigWindow {
  QApplication& Application = App();  // before the first widget
  TSilentDialogs Dialogs;
  qtui::TMainWindow Window{&Dialogs};
  qtui::TTapeList* List = nullptr;

  TBigWindow() {
    WriteBigTape(FileName);
    Window.show();
    Window.OpenCommandLine({FileName});
    List = Window.List(TMenu::Left);
  }
};

void ShowRebuiltLines(benchmark::State& state) {
  TBigWindow big;
  for (auto _ : state) {
    big.List->LinesChanged();
    benchmark::DoNotOptimize(big.List->viewport()->grab());
  }
  state.counters["lines"] = big.List->model()->rowCount();
}
BENCHMARK(ShowRebuiltLines)->Unit(benchmark::kMillisecond);

void PageStep(benchmark::State& state) {
  TBigWindow big;
  big.List->setFocus();
  int step = 0;
  for (auto _ : state) {
    // Down through the middle of the tape and back, one page per iteration.
    const int key = (step++ / 200) % 2 == 0 ? Qt::Key_PageDown : Qt::Key_PageUp;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(big.List, &press);
    benchmark::DoNotOptimize(big.List->viewport()->grab());
  }
  state.counters["lines"] = big.List->model()->rowCount();
}
BENCHMARK(PageStep)->Unit(benchmark::kMicrosecond);

}  // namespace
