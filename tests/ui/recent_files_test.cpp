// The file memory of the side menus: "Open recent", each side's last folder,
// the Save as dialog's start, and the extension a typed name gets.
#include <filesystem>

#include "ui_fixture.h"

namespace {

TEST_F(UiTest, OpenRecentKeepsTheLatestTenOnceAndDropsAGoneFile) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) names.push_back(Save("t" + std::to_string(i) + ".tzx", Pauses(1)));
  for (const std::string& name : names) form.OpenInto(form.LeftWindow, form.RightWindow, name);
  ASSERT_EQ(form.RecentFiles.size(), 10u);
  EXPECT_EQ(form.RecentFiles.front(), names[11]);
  EXPECT_EQ(form.RecentFiles.back(), names[2]);
  EXPECT_TRUE(form.MenuEnabled(TMenu::Right, TCommand::OpenRecent));

  // Opened again from the list, into the right side: it moves to the top,
  // once.
  form.MenuClick(TMenu::Right, TCommand::RecentFile, 4);
  EXPECT_EQ(form.RightWindow.FileName, names[7]);
  EXPECT_EQ(form.RecentFiles.front(), names[7]);
  EXPECT_EQ(std::count(form.RecentFiles.begin(), form.RecentFiles.end(), names[7]), 1);
  EXPECT_EQ(form.RecentFiles.size(), 10u);

  // A file that failed to load is not remembered; one that is gone is taken
  // off with a message, and nothing else changes.
  const std::string bad = Dir.Path("bad.tzx");
  WriteFile(bad, Bytes(12, 'x'));
  form.OpenInto(form.LeftWindow, form.RightWindow, bad);
  EXPECT_EQ(form.RecentFiles.front(), names[7]);
  std::filesystem::remove(names[10]);
  dialogs.Shown.clear();
  const TWindowState before = StateOf(form.LeftWindow);
  form.MenuClick(TMenu::Left, TCommand::RecentFile, 2);
  EXPECT_EQ(
      dialogs.Shown,
      (std::vector<TShown>{
          {"message", "The file " + names[10] + " no longer exists; it was removed from the recent files.",
           "Load error"}}));
  EXPECT_EQ(std::count(form.RecentFiles.begin(), form.RecentFiles.end(), names[10]), 0);
  EXPECT_EQ(StateOf(form.LeftWindow), before);

  // An empty list disables the submenu.
  form.RecentFiles.clear();
  EXPECT_FALSE(form.MenuEnabled(TMenu::Left, TCommand::OpenRecent));
  EXPECT_FALSE(form.MenuEnabled(TMenu::Left, TCommand::RecentFile, 0));
}

// Each side's dialogs start in the folder its last dialog ended in; Save as
// starts with the tape's own name and folder.
TEST_F(UiTest, FileDialogsStartWhereTheSideLastWasAndSaveAsWithTheTapesName) {
  std::filesystem::create_directories(Dir.Path("a"));
  std::filesystem::create_directories(Dir.Path("b"));
  const std::string a = Save("a/one.tzx", Pauses(1));
  dialogs.FileNames = {a};
  form.MenuClick(TMenu::Left, TCommand::Open);
  EXPECT_EQ(form.LeftWindow.LastFolder, Dir.Path("a"));

  dialogs.FileNames = {std::nullopt, std::nullopt, std::nullopt};
  form.MenuClick(TMenu::Left, TCommand::AppendFile);
  form.MenuClick(TMenu::Right, TCommand::Open);
  form.MenuClick(TMenu::Left, TCommand::SaveAs);
  ASSERT_EQ(dialogs.FileDialogs.size(), 4u);
  EXPECT_EQ(dialogs.FileDialogs[1].Folder, Dir.Path("a"));
  EXPECT_EQ(dialogs.FileDialogs[2].Folder, "");  // the right side has not been anywhere yet

  // A file opened otherwise (a drop, the command line) moves the side too.
  const std::string dropped = Save("b/dropped.tzx", Pauses(1));
  form.DropFiles(form.RightWindow, {dropped}, false, -1);
  EXPECT_EQ(form.RightWindow.LastFolder, Dir.Path("b"));
  EXPECT_EQ(dialogs.FileDialogs[3].Folder, Dir.Path("a"));
  EXPECT_EQ(dialogs.FileDialogs[3].Name, "one.tzx");

  // Saved elsewhere: the tape takes the name and the list remembers it.
  const std::string b = Dir.Path("b/two.tzx");
  dialogs.FileNames = {b};
  form.MenuClick(TMenu::Left, TCommand::SaveAs);
  EXPECT_EQ(form.LeftWindow.FileName, b);
  EXPECT_EQ(form.LeftWindow.LastFolder, Dir.Path("b"));
  EXPECT_EQ(form.RecentFiles, (std::vector<std::string>{b, dropped, a}));
}

TEST(FilterExtension, ANameWithoutExtensionGetsTheFiltersOwn) {
  const struct {
    const char* name;
    std::vector<std::string> patterns;
    const char* expected;
  } cases[] = {
      {"/t/game", {"*.TZX"}, "/t/game.tzx"},
      {"/t/game", {"*.PZX"}, "/t/game.pzx"},
      {"/t/sound", {"*.WAV"}, "/t/sound.wav"},
      {"/t/picture", {"*.SCR", "*.BIN"}, "/t/picture.scr"},
      {"/t/game.tap", {"*.TZX"}, "/t/game.tap"},  // an extension of its own stays
      {"/t.d/game", {"*.TZX"}, "/t.d/game.tzx"},  // a dot in a folder is no extension
      {"/t/data", {"*.*"}, "/t/data"},            // any file: nothing added
      {"/t/data", {}, "/t/data"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithFilterExtension(c.name, c.patterns), c.expected) << c.name;
}

}  // namespace
