/*
 * Supplies the rows of each menu as flat tables that the widgets turn into real menus. Submenus
 * are not nested: a head row is followed directly by its Level 1 children, so row order carries
 * the structure. The block templates and the views are written once and copied in after each head
 * that opens them, which keeps those submenus alike wherever they appear. MenuItems picks the
 * table for a menu and returns a view of storage that lives as long as the program, so callers
 * need not copy it.
 */
#include "ui/menus.h"

#include <array>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

using C = TCommand;

// The block templates of "Add block", "Insert block at cursor" and the popup's
// "Insert"; Arg is the row's position in its submenu, separators counted,
// which is how a template is looked up.
constexpr TMenuItem TemplateItems[] = {{C::BlockTemplate, "New data", "", 1, 0},
                                       {C::BlockTemplate, "Data from file...", "", 1, 1},
                                       {C::Separator, "-", "", 1, 2},
                                       {C::BlockTemplate, "Pure tone", "", 1, 3},
                                       {C::BlockTemplate, "Sequence of pulses", "", 1, 4},
                                       {C::BlockTemplate, "Pause/stop the tape", "", 1, 5},
                                       {C::BlockTemplate, "Set signal level", "", 1, 6},
                                       {C::Separator, "-", "", 1, 7},
                                       {C::BlockTemplate, "CSW recording...", "", 1, 8},
                                       {C::Separator, "-", "", 1, 9},
                                       {C::BlockTemplate, "Group start", "", 1, 10},
                                       {C::BlockTemplate, "Group end", "", 1, 11},
                                       {C::BlockTemplate, "Loop start", "", 1, 12},
                                       {C::BlockTemplate, "Loop end", "", 1, 13},
                                       {C::BlockTemplate, "Stop in 48K mode", "", 1, 14},
                                       {C::BlockTemplate, "Jump to", "", 1, 15},
                                       {C::BlockTemplate, "Select", "", 1, 16},
                                       {C::BlockTemplate, "Call sequence", "", 1, 17},
                                       {C::BlockTemplate, "Return from sequence", "", 1, 18},
                                       {C::Separator, "-", "", 1, 19},
                                       {C::BlockTemplate, "Decode info", "", 1, 20},
                                       {C::Separator, "-", "", 1, 21},
                                       {C::BlockTemplate, "Text description", "", 1, 22},
                                       {C::BlockTemplate, "Archive info", "", 1, 23},
                                       {C::BlockTemplate, "Message", "", 1, 24},
                                       {C::BlockTemplate, "Hardware type info", "", 1, 25},
                                       {C::BlockTemplate, "Custom info POKEs", "", 1, 26}};

// The six views of "View as"; the popup shows them without shortcuts.
constexpr TMenuItem ViewItems[] = {
    {C::View, "Dump", "Ctrl+U", 1, 0},
    {C::View, "Screen", "Ctrl+S", 1, 1},
    {C::View, "BASIC listing", "Ctrl+B", 1, 2},
    {C::View, "Disassembly", "Ctrl+Y", 1, 3},
    {C::View, "System variables", "Ctrl+R", 1, 4},
    {C::View, "Header", "Ctrl+H", 1, 5},
};

// The rows, with the items of each submenu after its head.
std::vector<TMenuItem> WithSubmenus(std::initializer_list<TMenuItem> rows, bool viewShortcuts = true) {
  // Copies are stored because the array behind rows is gone once the calling expression ends,
  // while the result is kept in a static.
  std::vector<TMenuItem> all;
  for (const TMenuItem& row : rows) {
    all.push_back(row);
    // Expansion goes one level deep, since the inserted rows are not looked at again. Other heads,
    // such as OpenRecent, get no children here. A new head that opens the templates must be added
    // to this test, or its submenu stays empty.
    if (row.Command == C::AddBlock || row.Command == C::InsertBlockAtCursor || row.Command == C::PopupInsert)
      all.insert(all.end(), std::begin(TemplateItems), std::end(TemplateItems));
    if (row.Command == C::ViewAs)
      for (TMenuItem view : ViewItems) {
        // view is a copy, so blanking the shortcut leaves the shared ViewItems intact for the
        // Block menu.
        if (!viewShortcuts) view.Shortcut = "";
        all.push_back(view);
      }
  }
  return all;
}

// Built once, on first use, and never changed.
const std::vector<TMenuItem>& SideItems() {
  // Left and Right share this one table, so a row cannot tell its side. The 19 rows written here
  // become 46: "Add block" is at index 8, its 27 templates fill 9 to 35, and the next separator
  // moves to 36.
  static const std::vector<TMenuItem> items = WithSubmenus({
      {C::New, "New", "Ctrl+N", 0, 0},
      {C::Open, "Open...", "Ctrl+O", 0, 0},
      {C::OpenRecent, "Open recent", "", 0, 0},
      {C::AppendFile, "Append file...", "", 0, 0},
      {C::ImportRecording, "Import recording...", "", 0, 0},
      {C::Save, "Save", "", 0, 0},
      {C::SaveAs, "Save as...", "", 0, 0},
      {C::Separator, "-", "", 0, 0},
      {C::AddBlock, "Add block", "", 0, 0},
      {C::Separator, "-", "", 0, 0},
      {C::SetSelectionTimings, "Set selection timings to current", "", 0, 0},
      {C::CompareTapes, "Compare tapes", "Shift+F2", 0, 0},
      {C::CheckConsistency, "Check consistency", "", 0, 0},
      {C::TapeInfo, "Tape info", "", 0, 0},
      {C::Separator, "-", "", 0, 0},
      {C::PlayToWav, "Play to WAV...", "", 0, 0},
      {C::Play, "Play", "", 0, 0},
      {C::Separator, "-", "", 0, 0},
      {C::Quit, "Quit", "Ctrl+Q", 0, 0},
  });
  return items;
}

// Built once, on first use, and never changed.
const std::vector<TMenuItem>& BlockItems() {
  // Two neighbouring heads are expanded here: "View as" at index 6 gets its six views at 7 to 12,
  // which puts "Insert block at cursor" at 13 and its templates at 14 to 40.
  static const std::vector<TMenuItem> items = WithSubmenus({
      {C::Undo, "Undo", "Ctrl+Z", 0, 0},
      {C::Redo, "Redo", "Ctrl+Shift+Z", 0, 0},
      {C::Separator, "-", "", 0, 0},
      {C::Delete, "Delete", "", 0, 0},
      {C::FixChecksum, "Fix checksum", "", 0, 0},
      {C::FindMatch, "Find match", "F2", 0, 0},
      {C::ViewAs, "View as", "", 0, 0},
      {C::InsertBlockAtCursor, "Insert block at cursor", "", 0, 0},
      {C::Separator, "-", "", 0, 0},
      {C::SelectAll, "Select all", "Ctrl+A", 0, 0},
      {C::DeselectAll, "Deselect all", "Ctrl+D", 0, 0},
      {C::InvertSelection, "Invert selection", "Ctrl+I", 0, 0},
      {C::ViewSelectedAsOne, "View selected as one", "", 0, 0},
      {C::Separator, "-", "", 0, 0},
      {C::PlayFromCursor, "Play from cursor", "Ctrl+P", 0, 0},
      {C::PlayBlock, "Play block", "Ctrl+Shift+P", 0, 0},
      {C::PlaySelected, "Play selected", "", 0, 0},
  });
  return items;
}

// There are no submenu heads here, so a plain constant array is enough and WithSubmenus is not
// needed.
constexpr TMenuItem HelpItems[] = {
    {C::Help, "Help", "", 0, 0},
    {C::About, "About...", "", 0, 0},
};

// Built once, on first use, and never changed.
const std::vector<TMenuItem>& PopupItems() {
  // Passing false drops the view shortcuts, so no popup row carries one. Otherwise Ctrl+U and the
  // other view keys would be listed both here and in the Block menu.
  static const std::vector<TMenuItem> items = WithSubmenus(
      {
          {C::PopupInsert, "Insert", "", 0, 0},
          {C::ViewAs, "View as", "", 0, 0},
          {C::FindMatch, "Find match", "", 0, 0},
          {C::Delete, "Delete", "", 0, 0},
          {C::FixChecksum, "Fix checksum", "", 0, 0},
          {C::PlayFromHere, "Play from here", "", 0, 0},
          {C::PlayBlock, "Play block", "", 0, 0},
      },
      false);
  return items;
}

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// newly added menu. A value outside the enumeration gives an empty span.
std::span<const TMenuItem> MenuItems(TMenu menu) {
  switch (menu) {
    case TMenu::Left:
    case TMenu::Right: return SideItems();
    case TMenu::Block: return BlockItems();
    case TMenu::Help: return HelpItems;
    case TMenu::Popup: return PopupItems();
  }
  return {};
}

const char* MenuCaption(TMenu menu) {
  // The captions are indexed by the enumerator's value, so they must stay in TMenu's order: Block
  // is 2 and gives "Block". Raising MenuCount without adding a caption would still compile and
  // leave a null pointer in the last place.
  constexpr std::array<const char*, MenuCount> captions = {"Left", "Right", "Block", "Help", ""};
  // menu must be one of the TMenu enumerators, as the index is not checked. The returned pointer
  // stays valid after the local array is gone, because it points to a string literal.
  return captions[static_cast<int>(menu)];
}
