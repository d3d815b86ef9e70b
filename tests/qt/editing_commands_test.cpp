// The editing commands reach the model from the real window: lines dragged
// within and between the lists, the Delete key, the block templates of the
// menus and the popup, data and CSW files, Save and Save as.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <memory>

#include "qt/file_label.h"
#include "qt/line_drag.h"
#include "qt/main_window.h"
#include "qt/menu_actions.h"
#include "qt/tape_list.h"
#include "support/tape_builder.h"
#include "support/tape_from_bytes.h"
#include "tape/settings.h"
#include "ui/scripted_dialogs.h"
#include "widget_events.h"

namespace {

using qttest::DragOnto;
using qttest::RowCentre;
using qttest::TDropSeen;

// Positions in the block template submenus.
constexpr int PureTone = 3;
constexpr int DataFromFile = 1;
constexpr int CswRecording = 8;

// The description of every block of a window without its number, in order.
std::vector<std::string> Names(const TTapeWindow& window) {
  // A description is a right-aligned number, spaces, then the text, so the text starts at the
  // first non-space after the first gap. For "  3 Text: one" the number is found at 2, the gap at
  // 3 and the text at 4, which gives "Text: one". A line with nothing after its number gives an
  // empty name, so the result keeps one entry per block.
  std::vector<std::string> names;
  for (const std::string& line : window.Descriptions) {
    const size_t number = line.find_first_not_of(' ');
    const size_t text = line.find_first_not_of(' ', line.find(' ', number));
    names.push_back(text == std::string::npos ? "" : line.substr(text));
  }
  return names;
}

// Every test gets its own window, scripted dialogs and temporary directory. The tests act through
// widgets and menu actions, then compare the model behind Form() with what the list, label and
// title show.
class EditingCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<qtui::TMainWindow>(&dialogs);
    // Shown before any test runs, because the tests aim their mouse and drag events at positions
    // inside the laid-out viewports.
    window->show();
    left = window->List(TMenu::Left);
    right = window->List(TMenu::Right);
  }

  TMainForm& Form() { return window->Form(); }
  // Opens a tape of Text blocks named by texts into the side's list.
  void OpenTexts(TMenu side, const std::vector<std::string>& texts, const std::string& name) {
    TapeBuilder tape;
    for (const std::string& text : texts) tape.Text(text);
    const std::string path = dir.Path(name);
    tape.Save(path);
    // The tape goes through a real file, so the list starts with a path and no unsaved changes.
    // Passing Partner as the other window lets one helper serve both sides.
    Form().OpenInto(Form().WindowOf(side), *Form().WindowOf(side).Partner, path);
  }
  QAction* Action(TMenu menu, TCommand command, int arg = 0) {
    // The argument tells apart actions that share a command, such as the entries of a block
    // template submenu; other commands use 0.
    QAction* action = window->Menus()->Find(menu, command, arg);
    EXPECT_NE(action, nullptr);
    return action;
  }
  void Key(qtui::TTapeList* list, int key) {
    // Sent straight to the list, so the key arrives whether or not the list has the focus, and it
    // has been handled by the time the helper returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(list, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(list, &release);
  }

  // Members are destroyed in reverse order: the window goes first, while the dialogs it was given
  // a pointer to and the directory with its files still exist. The two list pointers come from the
  // window and are valid only as long as it is.
  TempDir dir;
  TScriptedDialogs dialogs;
  std::unique_ptr<qtui::TMainWindow> window;
  qtui::TTapeList* left = nullptr;
  qtui::TTapeList* right = nullptr;
};

TEST_F(EditingCommandsTest, ALineDraggedWithinAListMoves_WithCtrlItIsCopied) {
  OpenTexts(TMenu::Left, {"one", "two", "three", "four", "five"}, "five.tzx");
  // Made before either click and used for both drags, yet the first moves "three" and the second
  // copies "one". The lines that go are those current at the time of the drag, not a copy stored
  // in this data.
  const std::unique_ptr<QMimeData> fromLeft(qtui::LineDragData(TMenu::Left));

  // Block 3 onto the line of block 5: it becomes block 4.
  qttest::Click(left->viewport(), RowCentre(left, 2), Qt::LeftButton);
  const TDropSeen moved = DragOnto(left, *fromLeft, RowCentre(left, 4));
  EXPECT_TRUE(moved.EnterAccepted);
  EXPECT_TRUE(moved.DropAccepted);
  EXPECT_EQ(moved.Action, Qt::MoveAction);
  EXPECT_EQ(Names(Form().LeftWindow),
            (std::vector<std::string>{"Text: one", "Text: two", "Text: four", "Text: three", "Text: five"}));
  EXPECT_TRUE(window->Label(TMenu::Left)->Red());

  // Block 1 with Ctrl onto the empty area below the lines: a copy at the end.
  qttest::Click(left->viewport(), RowCentre(left, 0), Qt::LeftButton);
  const TDropSeen copied =
      DragOnto(left, *fromLeft, QPoint(10, left->viewport()->height() - 5), Qt::ControlModifier);
  EXPECT_EQ(copied.Action, Qt::CopyAction);
  EXPECT_EQ(Names(Form().LeftWindow), (std::vector<std::string>{"Text: one", "Text: two", "Text: four",
                                                                "Text: three", "Text: five", "Text: one"}));
}

TEST_F(EditingCommandsTest, LinesDroppedOnTheOtherListGoThere_ADragFromAnotherProcessIsRefused) {
  OpenTexts(TMenu::Left, {"one", "two"}, "left.tzx");
  OpenTexts(TMenu::Right, {"a", "b", "c"}, "right.tzx");

  qttest::Click(left->viewport(), RowCentre(left, 1), Qt::LeftButton);
  const std::unique_ptr<QMimeData> fromLeft(qtui::LineDragData(TMenu::Left));
  // The drop lands on "b", so "two" is inserted before it. Without Ctrl this is a move between
  // lists as well, which is why "two" must be missing from the left list afterwards.
  EXPECT_TRUE(DragOnto(right, *fromLeft, RowCentre(right, 1)).DropAccepted);
  EXPECT_EQ(Names(Form().RightWindow),
            (std::vector<std::string>{"Text: a", "Text: two", "Text: b", "Text: c"}));
  EXPECT_EQ(Names(Form().LeftWindow), std::vector<std::string>{"Text: one"});

  // The same data as another copy of the program would send.
  QMimeData foreign;
  QByteArray payload = fromLeft->data(QString::fromLatin1(qtui::LineDragMime));
  // The payload starts with the sender's process number, so one more digit in front changes it:
  // 4242 would become 14242. The rest stays the same, which leaves the number as the sole ground
  // for the refusal.
  payload.prepend("1");  // another process number
  foreign.setData(QString::fromLatin1(qtui::LineDragMime), payload);
  EXPECT_FALSE(DragOnto(right, foreign, RowCentre(right, 0)).EnterAccepted);
  // Three lines from the file and the one dropped earlier; the refused drag added nothing.
  EXPECT_EQ(Form().RightWindow.LineCount, 4);
}

TEST_F(EditingCommandsTest, ADragOfLinesLeavingAListScrollsItTowardsTheMouse) {
  Form().OpenInto(Form().LeftWindow, Form().RightWindow, "tests/data/zasm_tzx.tzx");
  // If all lines fitted into the view there would be nothing to scroll, and the checks below would
  // mean nothing.
  ASSERT_GT(Form().LeftWindow.LineCount, Form().LeftWindow.VisibleLines);
  qttest::Click(left->viewport(), RowCentre(left, 0), Qt::LeftButton);
  const std::unique_ptr<QMimeData> fromLeft(qtui::LineDragData(TMenu::Left));
  // The enter event has to come first: a leave event carries no data, so only here can the list
  // learn that lines are being dragged.
  QDragEnterEvent enter(RowCentre(left, 0), Qt::MoveAction, fromLeft.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(left->viewport(), &enter);
  ASSERT_TRUE(enter.isAccepted());

  // Out through the bottom edge: the list scrolls on each tick of the timer.
  QDragLeaveEvent leave;
  QApplication::sendEvent(left->viewport(), &leave);
  EXPECT_TRUE(window->AutoScrolling());
  // A timer event has no mouse position, so the real cursor is put 40 pixels below the bottom edge
  // to give the scrolling its direction.
  QCursor::setPos(left->viewport()->mapToGlobal(QPoint(20, left->viewport()->height() + 40)));
  auto* timer = window->findChild<QTimer*>(QStringLiteral("AutoScrollTimer"));
  ASSERT_NE(timer, nullptr);
  // A timer event with the timer's own id makes QTimer emit its timeout at once, so the test need
  // not wait for the interval.
  QTimerEvent due(timer->timerId());
  QApplication::sendEvent(timer, &due);
  EXPECT_GT(Form().LeftWindow.TopLine, 0);
  EXPECT_EQ(left->verticalScrollBar()->value(), Form().LeftWindow.TopLine);

  Form().WEndDrag();  // what the list tells the model once the drag is over
  EXPECT_FALSE(window->AutoScrolling());
}

TEST_F(EditingCommandsTest, APressAndAMovePastTheStartDistanceStartADragOfThatListsLines) {
  OpenTexts(TMenu::Right, {"a", "b", "c"}, "right.tzx");
  const QPoint from = RowCentre(right, 1);
  // Does one whole press, move and release, and returns the side whose lines were dragged, or
  // nothing if no drag began. The release leaves no button held for the next call.
  auto pressAndMove = [&](int distance) {
    QWidget* view = right->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(view->mapToGlobal(from)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    const QPoint to = from + QPoint(distance, 0);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(view->mapToGlobal(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), QPointF(view->mapToGlobal(to)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    // The drag is gone once its deferred deletion has run; what it carried is
    // read before.
    std::optional<TMenu> dragged;
    if (auto* drag = right->findChild<QDrag*>()) dragged = qtui::LineDragSource(*drag->mimeData());
    // Deferred deletions are run explicitly here. Otherwise the finished drag would still be a
    // child of the list, and the next call would find it and report a drag that never started.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dragged;
  };
  const int start = QApplication::startDragDistance();

  // The limit is inclusive: with a start distance of 10, a move of 9 pixels starts nothing and a
  // move of 10 starts the drag. The last case goes well past it, so only the locked editing can
  // hold the drag back.
  EXPECT_FALSE(pressAndMove(start - 1).has_value());
  EXPECT_EQ(pressAndMove(start), std::optional<TMenu>(TMenu::Right));
  Form().Settings.EditingUnlocked = false;
  EXPECT_FALSE(pressAndMove(start + 10).has_value());
}

TEST_F(EditingCommandsTest, DeleteKeyRemovesTheCursorBlock_DeletingTheLastMakesTheListNew) {
  OpenTexts(TMenu::Left, {"one", "two", "three"}, "three.tzx");
  qttest::Click(left->viewport(), RowCentre(left, 1), Qt::LeftButton);
  Key(left, Qt::Key_Delete);
  EXPECT_EQ(Names(Form().LeftWindow), (std::vector<std::string>{"Text: one", "Text: three"}));
  EXPECT_EQ(left->model()->rowCount(), 2);
  EXPECT_TRUE(window->Label(TMenu::Left)->Red());

  Action(TMenu::Block, TCommand::Delete)->trigger();  // the cursor stays on line 2
  // Only "one" is left, on the first line; Home puts the cursor on it so that the key has a block
  // to delete.
  Key(left, Qt::Key_Home);
  Key(left, Qt::Key_Delete);
  EXPECT_EQ(left->model()->rowCount(), 0);
  EXPECT_EQ(window->Label(TMenu::Left)->FullText().toStdString(), "new");
}

TEST_F(EditingCommandsTest, BlockTemplatesOfTheMenusAndThePopupAddOrInsertALine) {
  Action(TMenu::Right, TCommand::BlockTemplate, PureTone)->trigger();
  EXPECT_EQ(Names(Form().RightWindow), std::vector<std::string>{"Pure tone"});
  EXPECT_TRUE(window->Label(TMenu::Right)->Red());

  OpenTexts(TMenu::Left, {"one", "two"}, "two.tzx");
  qttest::Click(left->viewport(), RowCentre(left, 1), Qt::LeftButton);
  Action(TMenu::Block, TCommand::BlockTemplate, PureTone)->trigger();
  EXPECT_EQ(Names(Form().LeftWindow), (std::vector<std::string>{"Text: one", "Pure tone", "Text: two"}));

  // The popup opened below the lines appends to the list.
  qttest::Click(left->viewport(), QPoint(10, left->viewport()->height() - 5), Qt::RightButton,
                Qt::ControlModifier);
  // The popup is closed before its action runs, so the place it was opened at must outlast it for
  // the block to go to the end.
  window->Menus()->Popup()->hide();
  Action(TMenu::Popup, TCommand::BlockTemplate, PureTone)->trigger();
  EXPECT_EQ(Names(Form().LeftWindow).back(), "Pure tone");
  EXPECT_EQ(left->model()->rowCount(), 4);
}

TEST_F(EditingCommandsTest, DataFromFileAndCswRecordingAddTheirBlocks) {
  const std::string data = dir.Path("data.bin");
  WriteFile(data, Bytes{1, 2, 3, 4, 5});
  // The scripted dialogs hand out this name when the command asks for a file, so it must be queued
  // before the trigger.
  dialogs.FileNames.push_back(data);
  Action(TMenu::Left, TCommand::BlockTemplate, DataFromFile)->trigger();
  dialogs.FileNames.push_back("tests/data/bem_004__OK__rate_8000.csw");
  Action(TMenu::Left, TCommand::BlockTemplate, CswRecording)->trigger();

  ASSERT_EQ(left->model()->rowCount(), 2);
  // Only the kind of block is compared, over the 9 letters of "Pure data" and below the 13 of "CSW
  // recording"; what follows in the description is left open.
  EXPECT_EQ(Names(Form().LeftWindow)[0].substr(0, 9), "Pure data");
  EXPECT_EQ(Names(Form().LeftWindow)[1].substr(0, 13), "CSW recording");
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(EditingCommandsTest, SaveAsWritesTheChosenFile_SaveWritesItAgainAfterAnEdit) {
  Action(TMenu::Left, TCommand::BlockTemplate, PureTone)->trigger();
  const std::string saved = dir.Path("saved.tzx");
  dialogs.FileNames.push_back(saved);
  Action(TMenu::Left, TCommand::SaveAs)->trigger();

  EXPECT_EQ(window->Label(TMenu::Left)->FullText().toStdString(), saved);
  EXPECT_FALSE(window->Label(TMenu::Left)->Red());
  // With the file just written there is nothing to save, so the command is off until the next edit
  // turns it on.
  EXPECT_FALSE(Action(TMenu::Left, TCommand::Save)->isEnabled());
  TTape reread;
  ASSERT_LT(LoadInto(reread, saved), 16);
  EXPECT_EQ(reread.LastBlock, 1);

  Action(TMenu::Left, TCommand::BlockTemplate, PureTone)->trigger();
  ASSERT_TRUE(Action(TMenu::Left, TCommand::Save)->isEnabled());
  Action(TMenu::Left, TCommand::Save)->trigger();
  ASSERT_LT(LoadInto(reread, saved), 16);
  // The same TTape is loaded a second time. The count is 2 and not 3, so loading replaces the
  // earlier block instead of adding to it.
  EXPECT_EQ(reread.LastBlock, 2);
  EXPECT_FALSE(window->Label(TMenu::Left)->Red());
}

TEST_F(EditingCommandsTest, ClosingWithAModifiedTapeSavesItWhenTheAnswerIsYes) {
  OpenTexts(TMenu::Left, {"one"}, "one.tzx");
  Action(TMenu::Left, TCommand::BlockTemplate, PureTone)->trigger();
  // Closing asks about the modified tape, so the answer has to be waiting before close() is
  // called.
  dialogs.Answers.push_back(TAnswer::Yes);
  EXPECT_TRUE(window->close());

  TTape reread;
  // Read back from the path the tape was opened from: no file name was queued, so the answer alone
  // must be enough to write both blocks there.
  ASSERT_LT(LoadInto(reread, dir.Path("one.tzx")), 16);
  EXPECT_EQ(reread.LastBlock, 2);
}

}  // namespace

TEST_F(EditingCommandsTest, CtrlZUndoesAndCtrlShiftZRedoes_TheMenuAndTheTitleFollow) {
  // The title names the left tape, then the right one; a star after a name marks unsaved changes.
  EXPECT_EQ(window->windowTitle().toStdString(), "new | new - Vemblo");
  OpenTexts(TMenu::Left, {"one", "two"}, "two.tzx");
  EXPECT_EQ(window->windowTitle().toStdString(), "two.tzx | new - Vemblo");
  QAction* undo = Action(TMenu::Block, TCommand::Undo);
  QAction* redo = Action(TMenu::Block, TCommand::Redo);
  // Opening a tape is not a step that can be undone, so the command is off and its text names no
  // edit.
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(undo->text().toStdString(), "Undo");

  qttest::Click(left->viewport(), RowCentre(left, 0), Qt::LeftButton);
  Key(left, Qt::Key_Delete);
  EXPECT_EQ(window->windowTitle().toStdString(), "two.tzx* | new - Vemblo");
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_EQ(undo->text().toStdString(), "Undo Delete");

  ASSERT_EQ(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
  ASSERT_EQ(redo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
  // The shortcuts are compared as properties and the actions triggered directly, which does not
  // depend on the window being active.
  undo->trigger();
  EXPECT_EQ(left->model()->rowCount(), 2);
  // Undoing the only edit brings back the state of the file, so the star and the red label must go
  // too, not just the deleted line return.
  EXPECT_EQ(window->windowTitle().toStdString(), "two.tzx | new - Vemblo");
  EXPECT_FALSE(window->Label(TMenu::Left)->Red());
  EXPECT_EQ(redo->text().toStdString(), "Redo Delete");
  redo->trigger();
  EXPECT_EQ(Names(Form().LeftWindow), (std::vector<std::string>{"Text: two"}));
  EXPECT_EQ(left->model()->rowCount(), 1);
}
