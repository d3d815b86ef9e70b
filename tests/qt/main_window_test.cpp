// The main window's widgets are wired to the model: clicks, drops and the
// command line reach it, and what it holds is what the lists paint.
#include "qt/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QUrl>

#include "qt/block_panel_widget.h"
#include "qt/file_label.h"
#include "qt/menu_actions.h"
#include "qt/status_panels.h"
#include "qt/tape_list.h"
#include "qt/tape_list_model.h"
#include "qt_test_values.h"
#include "support/tape_builder.h"
#include "tape/auxproc.h"
#include "ui/scripted_dialogs.h"
#include "widget_events.h"

namespace {

using qttest::Click;
using qttest::RowText;
using qtui::TMainWindow;

const std::string Zasm = "tests/data/zasm_tzx.tzx";

// A drop of the given files onto the list at a point of its viewport.
void Drop(qtui::TTapeList* list, const std::vector<std::string>& files, QPoint at,
          Qt::KeyboardModifiers keys = Qt::NoModifier) {
  QMimeData data;
  QList<QUrl> urls;
  for (const std::string& file : files)
    urls << QUrl::fromLocalFile(QFileInfo(QString::fromStdString(file)).absoluteFilePath());
  data.setUrls(urls);
  // The drop goes to the widget that accepted the drag's entry.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::NoButton, keys);
  QApplication::sendEvent(list->viewport(), &enter);
  const int rowsBefore = list->model()->rowCount();
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::NoButton, keys);
  QApplication::sendEvent(list->viewport(), &drop);
  // The drop is accepted at once; the files are opened after it is over, so
  // that the shell that dragged them is not kept waiting.
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(list->model()->rowCount(), rowsBefore);
  QCoreApplication::sendPostedEvents();
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<TMainWindow>(&dialogs);
    window->resize(1000, 640);
    window->show();
    left = window->List(TMenu::Left);
    right = window->List(TMenu::Right);
  }

  TScriptedDialogs dialogs;
  std::unique_ptr<TMainWindow> window;
  qtui::TTapeList* left = nullptr;
  qtui::TTapeList* right = nullptr;
};

TEST_F(MainWindowTest, FilesOnTheCommandLineFillTheLeftThenTheRightList) {
  EXPECT_EQ(left->model()->rowCount(), 0);
  EXPECT_EQ(window->Label(TMenu::Left)->FullText().toStdString(), "new");

  window->OpenCommandLine({ElAutobus, Zasm});

  ASSERT_EQ(left->model()->rowCount(), 9);
  EXPECT_EQ(RowText(left, 0), "1  Text: Created with Ramsoft MakeTZX");
  EXPECT_EQ(RowText(left, 1).substr(0, 26), "2  Std speed Prog: AUTOBUS");
  EXPECT_GT(right->model()->rowCount(), 30);
  EXPECT_EQ(window->Label(TMenu::Left)->FullText().toStdString(), ElAutobus);
  EXPECT_FALSE(window->Label(TMenu::Left)->Red());
  EXPECT_EQ(window->Label(TMenu::Right)->FullText().toStdString(), Zasm);
  // The file's CSW recording stores more pulses than its data holds; the
  // check after loading says so, and the tape stays loaded.
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<TShown>{{"message", "Block 22: Wrong number of pulses", "Consistency error"}}));
}

TEST_F(MainWindowTest, FirstStatusPanelSwitchesTheRadixOfBothLists) {
  window->OpenCommandLine({ElAutobus, ElAutobus});
  // Block 5's size text is 8962 bytes: 2302 in hexadecimal.
  ASSERT_EQ(RowText(left, 4), "5  Standard speed data   8962");
  qtui::TStatusPanels* panels = window->StatusPanels();
  EXPECT_EQ(panels->PanelText(0).toStdString(), "Dec");

  Click(panels, QPoint(panels->PanelLeft(0) + 3, 10), Qt::LeftButton);
  const bool hexAfterClick = window->Form().Settings.ShowHex;
  Click(panels, QPoint(panels->PanelLeft(0) + 3, 10), Qt::LeftButton);  // back for other tests

  EXPECT_TRUE(hexAfterClick);
  EXPECT_FALSE(window->Form().Settings.ShowHex);
  EXPECT_EQ(panels->PanelText(0).toStdString(), "Dec");
}

TEST_F(MainWindowTest, HexRadixShowsInBothListsAndPanel) {
  window->OpenCommandLine({ElAutobus, ElAutobus});
  qtui::TStatusPanels* panels = window->StatusPanels();
  Click(panels, QPoint(panels->PanelLeft(0) + 3, 10), Qt::LeftButton);
  const std::string leftRow = RowText(left, 4), rightRow = RowText(right, 4);
  const QString panel = panels->PanelText(0);
  Click(panels, QPoint(panels->PanelLeft(0) + 3, 10), Qt::LeftButton);

  EXPECT_EQ(leftRow, "5  Standard speed data   2302");
  EXPECT_EQ(rightRow, "5  Standard speed data   2302");
  EXPECT_EQ(panel.toStdString(), "Hex");
  EXPECT_EQ(RowText(left, 4), "5  Standard speed data   8962");
}

TEST_F(MainWindowTest, OtherPanelsSwitchTheirSettings) {
  qtui::TStatusPanels* panels = window->StatusPanels();
  auto clickPanel = [&](int i) { Click(panels, QPoint(panels->PanelLeft(i) + 5, 10), Qt::LeftButton); };

  clickPanel(1);
  EXPECT_EQ(panels->PanelText(1).toStdString(), "Block compare: data+timings");
  clickPanel(2);
  EXPECT_EQ(panels->PanelText(2).toStdString(), "Tape compare: ignore metadata");
  clickPanel(3);
  EXPECT_FALSE(panels->Unlocked());
  clickPanel(4);
  EXPECT_EQ(panels->PanelText(4).toStdString(), "square wave");

  // Back to the start (the settings are program-wide): block compare going
  // back to 0 takes tape compare back to 0 as well.
  clickPanel(1);
  clickPanel(1);
  clickPanel(3);
  clickPanel(4);
  EXPECT_EQ(panels->PanelText(1).toStdString(), "Block compare: data only");
  EXPECT_EQ(panels->PanelText(2).toStdString(), "Tape compare: datablocks only");
  EXPECT_TRUE(panels->Unlocked());
  EXPECT_EQ(panels->PanelText(4).toStdString(), "MIC emulation");
}

TEST_F(MainWindowTest, DroppingTwoFilesIsRefused) {
  Drop(left, {ElAutobus, Zasm}, QPoint(10, 10));

  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0], (TShown{"message", "You can drop only one file at a time", "Vemblo"}));
  EXPECT_EQ(left->model()->rowCount(), 0);
  EXPECT_EQ(window->Label(TMenu::Left)->FullText().toStdString(), "new");
}

TEST_F(MainWindowTest, DroppingOneFileOpensIt_WithShiftOnALineInsertsInFrontOfIt) {
  Drop(right, {ElAutobus}, QPoint(10, 10));
  ASSERT_EQ(right->model()->rowCount(), 9);
  EXPECT_FALSE(window->Label(TMenu::Right)->Red());

  // Line 3 (block 3) gets the nine blocks in front of it.
  const QRect third = right->visualRect(right->model()->index(2, 0));
  Drop(right, {ElAutobus}, third.center(), Qt::ShiftModifier);
  ASSERT_EQ(right->model()->rowCount(), 18);
  EXPECT_EQ(RowText(right, 2), " 3  Text: Created with Ramsoft MakeTZX");
  EXPECT_TRUE(window->Label(TMenu::Right)->Red());
}

TEST_F(MainWindowTest, RightClickMarksALineAndTheListPaintsItAqua) {
  window->OpenCommandLine({ElAutobus});
  const QRect second = left->visualRect(left->model()->index(1, 0));
  Click(left->viewport(), second.center(), Qt::RightButton);

  EXPECT_TRUE(window->Form().LeftWindow.Marked(2));
  EXPECT_FALSE(window->Form().LeftWindow.Marked(1));
  const QImage shot = left->viewport()->grab().toImage();
  // Far right of the line, past any text: the background.
  const QPoint background(second.right() - 1, second.top() + 1);
  EXPECT_EQ(shot.pixelColor(background), QColor(0, 255, 255));
  const QRect first = left->visualRect(left->model()->index(0, 0));
  EXPECT_EQ(shot.pixelColor(first.right() - 1, first.top() + 1), QColor(Qt::white));
}

TEST_F(MainWindowTest, LeftClickPutsTheCursorOnTheLineAndPaintsItInTheBlocksColour) {
  window->OpenCommandLine({ElAutobus});
  const QRect fourth = left->visualRect(left->model()->index(3, 0));
  Click(left->viewport(), fourth.center(), Qt::LeftButton);

  EXPECT_EQ(window->Form().CurrentBlock, 4);
  EXPECT_EQ(&window->Form().LeftWindow, window->Form().CurrentWindow);
  const QImage shot = left->viewport()->grab().toImage();
  // Block 4 is a data block with a good checksum: black background, white text.
  EXPECT_EQ(shot.pixelColor(fourth.right() - 1, fourth.top() + 1), QColor(Qt::black));
}

}  // namespace

namespace {

TEST_F(MainWindowTest, ClosingWithAModifiedTapeAsksFirstAndCancelKeepsTheWindow) {
  Drop(left, {ElAutobus}, QPoint(10, 10), Qt::ShiftModifier);  // appended: modified
  ASSERT_TRUE(window->Form().LeftWindow.Modified);

  dialogs.Answers.push_back(TAnswer::Cancel);
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(dialogs.Shown.size(), 1u);
  // The question names the tape it is about.
  EXPECT_EQ(dialogs.Shown[0],
            (TShown{"question", "The previous file is modified. Save?\nLeft: new tape", "Warning"}));

  dialogs.Answers.push_back(TAnswer::No);
  EXPECT_TRUE(window->close());
}

}  // namespace

namespace {

TEST_F(MainWindowTest, DoubleClickOnAGroupStartCollapsesItIntoOneBoldLine) {
  window->OpenCommandLine({ElAutobus, Zasm});
  const int lines = right->model()->rowCount();
  ASSERT_EQ(RowText(right, 9), "10  Group Testgroup 1");
  const QPoint at = right->visualRect(right->model()->index(9, 0)).center();
  Click(right->viewport(), at, Qt::LeftButton);
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), QPointF(right->viewport()->mapToGlobal(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(right->viewport(), &twice);

  // Blocks 10 to 15 (group start to group end) are one line now.
  EXPECT_EQ(right->model()->rowCount(), lines - 5);
  EXPECT_EQ(RowText(right, 10).substr(0, 4), "16  ");
  EXPECT_TRUE(window->Form().LineLook(window->Form().RightWindow, 9).Bold);
}

TEST_F(MainWindowTest, KeysInAListMoveTheCursorAndCtrlSwitchesCopyOnDrag) {
  window->OpenCommandLine({ElAutobus});
  auto key = [&](QEvent::Type type, int code, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QKeyEvent event(type, code, keys);
    QApplication::sendEvent(left, &event);
  };
  key(QEvent::KeyPress, Qt::Key_Down);
  key(QEvent::KeyPress, Qt::Key_Down);
  EXPECT_EQ(window->Form().CurrentBlock, 2);
  key(QEvent::KeyPress, Qt::Key_End);
  EXPECT_EQ(window->Form().CurrentBlock, 9);

  key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_TRUE(window->Form().CopyOnDrag);
  EXPECT_TRUE(window->CopyDragCursor());
  key(QEvent::KeyRelease, Qt::Key_Control);
  EXPECT_FALSE(window->Form().CopyOnDrag);
  EXPECT_FALSE(window->CopyDragCursor());
}

}  // namespace

namespace {

TEST_F(MainWindowTest, TabIntoTheOtherListMakesItCurrent_FocusComingBackDoesNotRerunTheClick) {
  window->OpenCommandLine({ElAutobus, Zasm});
  Click(left->viewport(), left->visualRect(left->model()->index(3, 0)).center(), Qt::LeftButton);
  ASSERT_EQ(window->Form().CurrentBlock, 4);

  // A menu closing hands the focus back: nothing changes.
  QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
  QApplication::sendEvent(right, &back);
  EXPECT_EQ(window->Form().CurrentWindow, &window->Form().LeftWindow);
  EXPECT_EQ(window->Form().CurrentBlock, 4);

  QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(right, &tab);
  EXPECT_EQ(window->Form().CurrentWindow, &window->Form().RightWindow);
  EXPECT_EQ(window->Form().CurrentBlock, 0);  // the right list has no cursor line
}

}  // namespace

namespace {

TEST_F(MainWindowTest, MarkDragBelowTheListScrollsAndExtendsTheMarks) {
  window->OpenCommandLine({ElAutobus, Zasm});
  QWidget* view = right->viewport();
  ASSERT_GT(right->model()->rowCount(), window->Form().RightWindow.VisibleLines);
  const QPoint start = right->visualRect(right->model()->index(1, 0)).center();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), QPointF(view->mapToGlobal(start)),
                    Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(view, &press);

  // The mouse leaves the list 40 pixels below its bottom and stays there.
  const QPoint below(start.x(), view->height() + 40);
  QCursor::setPos(view->mapToGlobal(below));
  QMouseEvent move(QEvent::MouseMove, QPointF(below), QPointF(view->mapToGlobal(below)), Qt::NoButton,
                   Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(view, &move);
  EXPECT_TRUE(window->AutoScrolling());

  // Six ticks of the 100 ms timer, driven here rather than waited for.
  auto* timer = window->findChild<QTimer*>(QStringLiteral("AutoScrollTimer"));
  ASSERT_NE(timer, nullptr);
  for (int tick = 0; tick < 6 && timer->isActive(); ++tick) {
    QTimerEvent due(timer->timerId());
    QApplication::sendEvent(timer, &due);
  }
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(below), QPointF(view->mapToGlobal(below)),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view, &release);

  EXPECT_FALSE(window->AutoScrolling());
  TTapeWindow& list = window->Form().RightWindow;
  EXPECT_GT(list.TopLine, 0);
  EXPECT_EQ(right->verticalScrollBar()->value(), list.TopLine);
  // Every block from the anchor to the last fully visible line is marked.
  const int last = list.BlockOfLine(list.TopLine + list.VisibleLines - 1);
  EXPECT_GT(last, 2);
  for (int block = 2; block <= last; ++block) EXPECT_TRUE(list.Marked(block)) << block;
  EXPECT_FALSE(list.Marked(1));
}

}  // namespace

namespace {

TEST_F(MainWindowTest, RebuildingTheLinesKeepsTheListScrolledWhereItWas) {
  window->OpenCommandLine({ElAutobus, Zasm});
  right->verticalScrollBar()->setValue(5);
  ASSERT_EQ(window->Form().RightWindow.TopLine, 5);

  // Collapse the group on line 10 (block 10): the lines are rebuilt.
  const QPoint at = right->visualRect(right->model()->index(9, 0)).center();
  Click(right->viewport(), at, Qt::LeftButton);
  window->Form().WDblClick(window->Form().RightWindow);

  EXPECT_EQ(right->verticalScrollBar()->value(), 5);
  EXPECT_EQ(window->Form().RightWindow.TopLine, 5);
}

}  // namespace

TEST_F(MainWindowTest, PlayToWavOfTheLeftMenuRendersTheLeftTape) {
  window->OpenCommandLine({ElAutobus});
  TempDir dir;
  const std::string target = dir.Path("autobus.wav");
  dialogs.Shown.clear();
  dialogs.RateTexts = {"8000"};
  dialogs.FileNames = {target};

  window->Menus()->Find(TMenu::Left, TCommand::PlayToWav)->trigger();

  EXPECT_EQ(dialogs.Shown, (std::vector<TShown>{{"sample rate", "44100", ""},
                                                {"save", "Wave files (*.wav)|*.WAV", ""},
                                                {"progress", "", "Saving..."},
                                                {"progress hidden", "", ""}}));
  const Bytes file = ReadFile(target);
  ASSERT_GT(file.size(), 44u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
  EXPECT_EQ(file[24] | file[25] << 8, 8000);
}

namespace {

// At its minimum size (800 x 500) the window shows the whole editor panel and
// some lines of both lists; the splitter gives the lists more lines, and the
// panel then scrolls.
TEST_F(MainWindowTest, TheMinimumSizeCutsNothingAndTheSplitterTradesPanelForLines) {
  EXPECT_EQ(window->minimumSize(), QSize(800, 500));
  window->resize(window->minimumSize());
  QApplication::processEvents();
  auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("PanelScroll"));
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->viewport()->height(), window->EditorPanel()->height());
  EXPECT_EQ(scroll->viewport()->width(), window->EditorPanel()->width());
  EXPECT_GE(left->viewport()->height(), 3 * left->sizeHintForRow(0));
  EXPECT_GE(window->EditorPanel()->width(), 784);

  auto* splitter = window->findChild<QSplitter*>(QStringLiteral("ListsAndPanel"));
  ASSERT_NE(splitter, nullptr);
  const int lists = left->height();
  splitter->setSizes({splitter->sizes()[0] + 100, splitter->sizes()[1] - 100});
  QApplication::processEvents();
  EXPECT_GT(left->height(), lists);
  EXPECT_LT(scroll->viewport()->height(), window->EditorPanel()->height());
}

}  // namespace
