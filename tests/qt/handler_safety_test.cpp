// What keeps the desktop program alive and the user's tapes safe around the
// model: an exception thrown by a command ends in a message box instead of
// ending the program, and the window comes down without its widgets reading
// a model that is already gone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <functional>
#include <new>
#include <stdexcept>

#include "qt/main_window.h"
#include "qt/menu_actions.h"
#include "qt/tape_list.h"
#include "qt_test_values.h"
#include "script/interpreter.h"
#include "tape/csw_pulses.h"
#include "tape/errors.h"
#include "ui/scripted_dialogs.h"

namespace {

using qtui::TMainWindow;

// Scripted dialogs whose next box or file dialog throws once, as a command of
// the model would in the middle of its work.
class TThrowingDialogs : public TScriptedDialogs {
 public:
  std::function<void()> ThrowNext;

  void Message(const std::string& text, const std::string& title) override {
    Fire();
    TScriptedDialogs::Message(text, title);
  }
  TAnswer Ask(const std::string& text, const std::string& title, TQuestion buttons) override {
    Fire();
    return TScriptedDialogs::Ask(text, title, buttons);
  }
  std::optional<std::string> OpenFile(const TFileDialogOptions& options) override {
    Fire();
    return TScriptedDialogs::OpenFile(options);
  }

 private:
  void Fire() {
    if (!ThrowNext) return;
    const std::function<void()> raise = std::move(ThrowNext);
    ThrowNext = nullptr;
    raise();
  }
};

std::string Absolute(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

TEST(HandlerSafety, AnExceptionFromAMenuCommandEndsInAMessageBoxAndTheProgramGoesOn) {
  const struct {
    const char* name;
    std::function<void()> raise;
    TShown expected;
  } cases[] = {
      {"I/O",
       [] { throw EInOutError("Cannot read file x.tzx"); },
       {"message", "Cannot read file x.tzx", "I/O error"}},
      {"conversion",
       [] { throw EConvertError("'12x' is not a valid integer value"); },
       {"message", "'12x' is not a valid integer value", "Input error"}},
      {"assembly",
       [] { throw EAssemblyError("Unknown instruction in line 3"); },
       {"message", "Unknown instruction in line 3", "Assembly error"}},
      {"CSW",
       [] { throw ECSWError("Incomplete last pulse"); },
       {"message", "Incomplete last pulse", "CSW error"}},
      {"memory",
       [] { throw std::bad_alloc(); },
       {"message", "Out of memory: the command could not be completed.", "Vemblo"}},
      {"other",
       [] { throw std::logic_error("vector::_M_range_check"); },
       {"message", "vector::_M_range_check", "Vemblo"}},
      {"not an exception class",
       [] { throw 42; },
       {"message", "The command failed with an unexpected error.", "Vemblo"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TThrowingDialogs dialogs;
    TMainWindow window(&dialogs);
    QAction* open = window.Menus()->Find(TMenu::Left, TCommand::Open);
    ASSERT_NE(open, nullptr);

    dialogs.ThrowNext = c.raise;
    open->trigger();
    EXPECT_EQ(dialogs.Messages(), std::vector<TShown>{c.expected});

    // The same command works the next time.
    dialogs.FileNames.push_back(Absolute(ElAutobus));
    open->trigger();
    EXPECT_EQ(window.Form().LeftWindow.LineCount, 9);
  }
}

TEST(HandlerSafety, AnExceptionFromAQueuedDropOrFromClosingLeavesTheWindowWorking) {
  TThrowingDialogs dialogs;
  TMainWindow window(&dialogs);
  window.show();
  qtui::TTapeList* list = window.List(TMenu::Left);

  // Two files dropped: the refusal's box throws on its way.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Absolute(ElAutobus))),
                QUrl::fromLocalFile(QString::fromStdString(Absolute(ElAutobus)))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::NoButton, Qt::ShiftModifier);
  QApplication::sendEvent(list->viewport(), &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::NoButton, Qt::ShiftModifier);
  QApplication::sendEvent(list->viewport(), &drop);
  dialogs.ThrowNext = [] { throw EInOutError("Cannot read file y.tzx"); };
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(dialogs.Messages(), (std::vector<TShown>{{"message", "Cannot read file y.tzx", "I/O error"}}));

  // A modified tape; the question before closing throws: the window stays,
  // with the tape.
  window.Form().AppendInto(window.Form().LeftWindow, window.Form().RightWindow, -1, ElAutobus);
  ASSERT_TRUE(window.Form().LeftWindow.Modified);
  dialogs.ThrowNext = [] { throw std::bad_alloc(); };
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.Form().LeftWindow.LineCount, 9);
  EXPECT_EQ(dialogs.Messages().back().Text, "Out of memory: the command could not be completed.");

  dialogs.Answers.push_back(TAnswer::No);
  EXPECT_TRUE(window.close());
}

TEST(HandlerSafety, TheWindowComesDownWhileItsListsHoldLinesMarksAndTheFocus) {
  // The lists go before the model they show: when a list is destroyed the
  // model still holds its lines. (Under the address sanitizer a read of a
  // model already gone fails at once.)
  TScriptedDialogs dialogs;
  auto window = std::make_unique<TMainWindow>(&dialogs);
  window->show();
  window->activateWindow();
  window->OpenCommandLine({ElAutobus, "tests/data/zasm_tzx.tzx"});
  TMainForm& form = window->Form();
  form.SelectLine(form.RightWindow, 3);
  form.RightButtonDown(form.RightWindow, 5, false, false);  // a mark drag under way
  qtui::TTapeList* right = window->List(TMenu::Right);
  right->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  const int lines = form.RightWindow.LineCount;
  ASSERT_GT(lines, 30);
  int linesWhenTheListWent = -1;
  QObject::connect(right, &QObject::destroyed, [&] { linesWhenTheListWent = form.RightWindow.LineCount; });

  window.reset();
  EXPECT_EQ(linesWhenTheListWent, lines);
}

}  // namespace
