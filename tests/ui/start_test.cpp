// The main window as the program starts it.
#include <gtest/gtest.h>

#include "scripted_dialogs.h"
#include "ui/main_form.h"

// Builds a form on scripted dialogs, opens nothing, and checks that both sides begin alike: an
// empty tape, with commands that need blocks disabled and those that start or fill a tape enabled.
TEST(MainFormStart, BothListsNewLeftCurrentNothingEnabledThatNeedsATape) {
  TScriptedDialogs dialogs;
  TMainForm form(dialogs);
  EXPECT_EQ(form.CurrentWindow, &form.LeftWindow);
  EXPECT_EQ(form.CurrentTape, &form.LeftTape);
  EXPECT_EQ(form.CurrentBlock, 0);
  for (TTapeWindow* window : {&form.LeftWindow, &form.RightWindow}) {
    EXPECT_TRUE(window->IsNew);
    EXPECT_FALSE(window->Modified);
    EXPECT_EQ(window->LabelText(), "new");
    EXPECT_EQ(window->LineCount, 0);
    EXPECT_EQ(window->Tape.LastBlock, 0);
    for (TCommand command : {TCommand::Save, TCommand::SaveAs, TCommand::Play, TCommand::CompareTapes})
      EXPECT_FALSE(form.MenuEnabled(window->SideMenu, command));
    for (TCommand command : {TCommand::New, TCommand::Open, TCommand::AppendFile, TCommand::AddBlock})
      EXPECT_TRUE(form.MenuEnabled(window->SideMenu, command));
  }
  // Checked last, so it covers constructing the form as well as the menu queries above.
  EXPECT_TRUE(dialogs.Shown.empty());
}
