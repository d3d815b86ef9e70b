// The menu tables and the enabling that the window states, the editing lock
// and the popup's block drive.
#include <map>

#include "ui_fixture.h"

namespace {

// Commands expected to be enabled exactly when Save as is. They need a tape that is no longer new,
// but neither a file name nor changes.
const TCommand NeedATape[] = {TCommand::SaveAs,   TCommand::SetSelectionTimings, TCommand::CheckConsistency,
                              TCommand::TapeInfo, TCommand::PlayToWav,           TCommand::Play};

}  // namespace

// Works on the menu tables alone, so it needs no window and uses no fixture.
TEST(MenuTables, CaptionsShortcutsAndTemplatePositions) {
  std::map<std::string, std::string> shortcuts;
  for (TMenu menu : {TMenu::Left, TMenu::Block, TMenu::Help})
    for (const TMenuItem& item : MenuItems(menu))
      if (*item.Shortcut) shortcuts[item.Caption] = item.Shortcut;
  // The whole maps are compared, so a shortcut that is added, dropped or moved to another caption
  // fails here. The order of the entries does not matter in a map.
  std::map<std::string, std::string> expected = {
      {"Compare tapes", "Shift+F2"},  {"Find match", "F2"},           {"Dump", "Ctrl+U"},
      {"Screen", "Ctrl+S"},           {"BASIC listing", "Ctrl+B"},    {"Disassembly", "Ctrl+Y"},
      {"System variables", "Ctrl+R"}, {"Header", "Ctrl+H"},           {"Select all", "Ctrl+A"},
      {"Deselect all", "Ctrl+D"},     {"Invert selection", "Ctrl+I"}, {"Play from cursor", "Ctrl+P"},
      {"Play block", "Ctrl+Shift+P"}};
  expected.insert({{"Undo", "Ctrl+Z"}, {"Redo", "Ctrl+Shift+Z"}});
  expected.insert({{"New", "Ctrl+N"}, {"Open...", "Ctrl+O"}, {"Quit", "Ctrl+Q"}});
  EXPECT_EQ(shortcuts, expected);
  // An item without a key has an empty string and not a null pointer, which is what lets the loops
  // read *item.Shortcut directly.
  for (const TMenuItem& item : MenuItems(TMenu::Popup)) EXPECT_STREQ(item.Shortcut, "") << item.Caption;

  // Every submenu of block templates lists them in the same order, and each
  // row's Arg is its position there, separators counted.
  for (TMenu menu : {TMenu::Right, TMenu::Block, TMenu::Popup}) {
    std::vector<std::string> templates;
    int position = 0;
    bool inTemplates = false;
    for (const TMenuItem& item : MenuItems(menu)) {
      // A row of level 0 ends the submenu before it and decides whether the rows that follow are
      // block templates. The head differs by menu, so three commands are accepted.
      if (item.Level == 0) {
        inTemplates = item.Command == TCommand::AddBlock || item.Command == TCommand::InsertBlockAtCursor ||
                      item.Command == TCommand::PopupInsert;
        position = 0;
        continue;
      }
      if (!inTemplates) continue;
      EXPECT_EQ(item.Arg, position);
      // Separators are kept as "-" so that list index and Arg stay in step: with a separator at 2,
      // the template after it has Arg 3.
      templates.push_back(item.Command == TCommand::Separator ? "-" : item.Caption);
      ++position;
    }
    // Must stop the test on a short list, because the checks below index up to 26.
    ASSERT_EQ(templates.size(), 27u);
    EXPECT_EQ(templates[0], "New data");
    EXPECT_EQ(templates[8], "CSW recording...");
    EXPECT_EQ(templates[20], "Decode info");
    EXPECT_EQ(templates[26], "Custom info POKEs");
    for (int separator : {2, 7, 9, 19, 21}) EXPECT_EQ(templates[separator], "-");
  }

  std::vector<std::string> left, popup;
  for (const TMenuItem& item : MenuItems(TMenu::Left))
    if (item.Level == 0 && item.Command != TCommand::Separator) left.push_back(item.Caption);
  EXPECT_EQ(left,
            (std::vector<std::string>{"New", "Open...", "Open recent", "Append file...", "Import recording...", "Save", "Save as...",
                                      "Add block", "Set selection timings to current", "Compare tapes",
                                      "Check consistency", "Tape info", "Play to WAV...", "Play", "Quit"}));
  // No key is taken twice across the menus.
  std::map<std::string, int> uses;
  for (TMenu menu : {TMenu::Left, TMenu::Block, TMenu::Help})
    for (const TMenuItem& item : MenuItems(menu))
      if (*item.Shortcut) {
        // A new map entry starts at 0, so the first use of a key gives 1 and a second one gives 2
        // and fails with the key's name.
        EXPECT_EQ(++uses[item.Shortcut], 1) << item.Shortcut;
      }
  for (const TMenuItem& item : MenuItems(TMenu::Popup))
    if (item.Level == 0) popup.push_back(item.Caption);
  // Separators are not filtered out of this list, so the comparison also shows that the popup has
  // none at its top level.
  EXPECT_EQ(popup, (std::vector<std::string>{"Insert", "View as", "Find match", "Delete", "Fix checksum",
                                             "Play from here", "Play block"}));
  EXPECT_STREQ(MenuCaption(TMenu::Block), "Block");
}

TEST_F(UiTest, SaveIsEnabledOnlyForAModifiedTapeWithAFileName) {
  TTapeWindow& w = form.RightWindow;
  struct TStep {
    const char* what;
    std::function<void()> run;
    bool save, saveAs;
  };
  // The steps run in order on one window, each on the state the last one left. Save needs both a
  // change and a file name, and has to follow whichever of the two changes last; Save as and its
  // group go off again only when the tape is new.
  const TStep steps[] = {
      {"modified new tape", [&] { w.SetModified(true); }, false, true},
      {"named while modified (a failed Save as)", [&] { w.SetFileName("/tmp/x.tzx"); }, true, true},
      {"saved", [&] { w.SetModified(false); }, false, true},
      {"modified named tape", [&] { w.SetModified(true); }, true, true},
      {"name removed", [&] { w.SetFileName(""); }, false, true},
      {"new again", [&] { w.SetNew(true); }, false, false},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    EXPECT_EQ(form.MenuEnabled(TMenu::Right, TCommand::Save), step.save);
    for (TCommand command : NeedATape) EXPECT_EQ(form.MenuEnabled(TMenu::Right, command), step.saveAs);
    EXPECT_FALSE(form.MenuEnabled(TMenu::Left, TCommand::SaveAs));  // the other side is still new
  }
  EXPECT_EQ(w.FileName, "");
  EXPECT_EQ(w.LabelText(), "new");
  // The step before SetNew left the tape modified, so SetNew itself has to clear the mark.
  EXPECT_FALSE(w.Modified);
}

TEST_F(UiTest, LabelShowsNameAndTurnsRedWhenModified) {
  TTapeWindow& w = form.LeftWindow;
  w.SetModified(true);
  EXPECT_TRUE(w.LabelRed());
  // A change ends the new state, but the label keeps its text until a file name is set.
  EXPECT_EQ(w.LabelText(), "new");
  EXPECT_FALSE(w.IsNew);
  w.SetFileName("/home/u/game.tzx");
  EXPECT_EQ(w.LabelText(), "/home/u/game.tzx");
  w.SetModified(false);
  EXPECT_FALSE(w.LabelRed());
  w.SetFileName("");
  // Taking the name away leaves the label empty. It does not bring back "new", since the tape has
  // not become new again.
  EXPECT_EQ(w.LabelText(), "");
}

TEST_F(UiTest, CompareTapesNeedsTwoLoadedTapes) {
  Open(form.LeftWindow, TapeBuilder().Pause(1));
  // The command compares both sides, so one loaded tape enables it in neither menu.
  EXPECT_FALSE(form.MenuEnabled(TMenu::Left, TCommand::CompareTapes));
  EXPECT_FALSE(form.MenuEnabled(TMenu::Right, TCommand::CompareTapes));
  Open(form.RightWindow, TapeBuilder().Pause(1), "b.tzx");
  EXPECT_TRUE(form.MenuEnabled(TMenu::Left, TCommand::CompareTapes));
  EXPECT_TRUE(form.MenuEnabled(TMenu::Right, TCommand::CompareTapes));
  // New empties the left side. That turns comparing off in both menus, while the right tape keeps
  // the commands that need it alone, such as Play.
  form.MenuClick(TMenu::Left, TCommand::New);
  EXPECT_FALSE(form.MenuEnabled(TMenu::Left, TCommand::CompareTapes));
  EXPECT_FALSE(form.MenuEnabled(TMenu::Right, TCommand::CompareTapes));
  EXPECT_TRUE(form.MenuEnabled(TMenu::Right, TCommand::Play));
}

TEST_F(UiTest, TheLockPanelSwitchesTheEditingItems) {
  const std::pair<TMenu, TCommand> editing[] = {
      {TMenu::Left, TCommand::AddBlock},        {TMenu::Right, TCommand::AddBlock},
      {TMenu::Left, TCommand::AppendFile},      {TMenu::Right, TCommand::AppendFile},
      {TMenu::Left, TCommand::ImportRecording}, {TMenu::Right, TCommand::ImportRecording},
      {TMenu::Block, TCommand::Delete},         {TMenu::Block, TCommand::InsertBlockAtCursor},
      {TMenu::Popup, TCommand::PopupInsert}};
  // Editing starts out unlocked and a click on panel 3 flips it, so the first click locks and the
  // second unlocks. The order of the two values matters.
  for (bool unlocked : {false, true}) {
    SCOPED_TRACE(unlocked);
    form.StatusBarClick(3);
    EXPECT_EQ(form.Settings.EditingUnlocked, unlocked);
    for (const auto& [menu, command] : editing) EXPECT_EQ(form.MenuEnabled(menu, command), unlocked);
  }
  // A locked Append file does nothing, even when chosen.
  form.StatusBarClick(3);
  // A file name is waiting for the dialog, so if the command ran it would have something to
  // append. That no dialog shows and the tape has no block is therefore due to the lock.
  dialogs.FileNames.push_back(Save("a.tzx", TapeBuilder().Pause(1)));
  form.MenuClick(TMenu::Left, TCommand::AppendFile);
  EXPECT_TRUE(dialogs.Shown.empty());
  EXPECT_EQ(form.LeftTape.LastBlock, 0);

  // The block templates follow their locked submenu head in every menu.
  const TMenu templateMenus[] = {TMenu::Left, TMenu::Right, TMenu::Block, TMenu::Popup};
  // The template rows share one command and differ in Arg, so one query per menu covers them.
  for (TMenu menu : templateMenus) EXPECT_FALSE(form.MenuEnabled(menu, TCommand::BlockTemplate));
  form.StatusBarClick(3);
  for (TMenu menu : templateMenus) EXPECT_TRUE(form.MenuEnabled(menu, TCommand::BlockTemplate));
}

TEST_F(UiTest, PopupEnablingFollowsTheBlockUnderIt) {
  // In the TZX format 0x15 is a direct recording. This one has a data length of 0, and Play block
  // is still expected to be enabled for it.
  Open(form.LeftWindow,
       TapeBuilder().Pause(1).Standard(1000, {1}).Raw(0x15, Word(79) + Word(0) + Bytes{8} + U24(0)));
  struct TCase {
    int line;
    bool onBlock, playBlock;
  };
  const TCase cases[] = {{-1, false, false}, {0, true, false}, {1, true, true}, {2, true, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    // The press comes first because it sets the current block, from which PopupMenuOpening then
    // works out the enabling and the first caption.
    form.RightButtonDown(form.LeftWindow, c.line, false, true);
    form.PopupMenuOpening();
    EXPECT_EQ(form.PopupOnBlock, c.onBlock);
    EXPECT_EQ(form.PopupFirstCaption, c.onBlock ? "Insert" : "Add");
    for (TCommand command : {TCommand::ViewAs, TCommand::FindMatch, TCommand::PlayFromHere, TCommand::Delete})
      EXPECT_EQ(form.MenuEnabled(TMenu::Popup, command), c.onBlock);
    EXPECT_EQ(form.MenuEnabled(TMenu::Popup, TCommand::View), c.onBlock);  // the six views under "View as"
    EXPECT_EQ(form.MenuEnabled(TMenu::Popup, TCommand::PlayBlock), c.playBlock);
    // Inserting needs no block under the mouse: without one the item stays enabled and reads
    // "Add".
    EXPECT_TRUE(form.MenuEnabled(TMenu::Popup, TCommand::PopupInsert));
  }
  // The cursor is still on the recording of the last case, so Delete goes off through the lock
  // alone. Find match changes nothing on the tape and stays on.
  form.Settings.EditingUnlocked = false;
  form.PopupMenuOpening();
  EXPECT_FALSE(form.MenuEnabled(TMenu::Popup, TCommand::Delete));
  EXPECT_TRUE(form.MenuEnabled(TMenu::Popup, TCommand::FindMatch));
}

TEST_F(UiTest, AboutShowsTheAboutBox) {
  form.MenuClick(TMenu::Help, TCommand::About);
  // Stops the test when nothing was shown, as the next line reads the first entry.
  ASSERT_EQ(dialogs.Shown.size(), 1u);
  EXPECT_EQ(dialogs.Shown[0].Kind, "about");
}

// Help shows the help text, which names every key of the menus and the
// mouse rules of the lists.
TEST_F(UiTest, HelpShowsEveryKeyAndTheMouseRules) {
  form.MenuClick(TMenu::Help, TCommand::Help);
  ASSERT_EQ(dialogs.Shown.size(), 1u);
  EXPECT_EQ(dialogs.Shown[0].Kind, "help");
  const std::string& text = dialogs.Shown[0].Text;
  for (TMenu menu : {TMenu::Left, TMenu::Block})
    for (const TMenuItem& item : MenuItems(menu))
      if (*item.Shortcut) {
        // The key has to fill a whole table cell. A plain search for F2 would also be satisfied by
        // Shift+F2.
        EXPECT_NE(text.find(std::string("| ") + item.Shortcut + " |"), std::string::npos) << item.Shortcut;
      }
  for (const char* rule :
       {"| Ctrl+U | Block > View as > Dump |", "**Right button** marks a block",
        "**Ctrl + right button** opens the popup menu", "Menu key, Shift+F10", "vemblo-cli"})
    EXPECT_NE(text.find(rule), std::string::npos) << rule;
}
