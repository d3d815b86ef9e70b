/*
 * Builds the Markdown text of the help window in one string: a fixed introduction, a table of
 * keys, then fixed sections on the mouse, the commands and the command-line tool. The first part
 * of the key table is generated from the menu tables by MenuKeys, so a shortcut changed there
 * shows up here by itself. The rest is literal text and has to be edited by hand when the
 * behaviour it describes changes.
 */
#include "ui/help_text.h"

#include "ui/menus.h"

namespace {

// One table row per item that has a key, in menu order; a key of the side
// menus is listed once.
std::string MenuKeys() {
  std::string rows;
  // The Left menu stands for both side menus, so the Right menu is not walked; a shortcut found
  // only there would not be listed.
  for (TMenu menu : {TMenu::Left, TMenu::Block}) {
    std::string head;
    for (const TMenuItem& item : MenuItems(menu)) {
      // The head is remembered before the shortcut test, because a submenu head without a key of
      // its own still has to name the items below it.
      if (item.Level == 0) head = item.Caption;
      if (!*item.Shortcut) continue;
      // An item at level 0 stands alone, a deeper one gets its head in front: item X under head H
      // of the Block menu ends up as "Block > H > X". Only the last level 0 caption is kept, so an
      // item two levels down would show the same single head.
      const std::string where = item.Level > 0 ? head + " > " + item.Caption : item.Caption;
      const std::string menuName = menu == TMenu::Left ? "Left/Right" : MenuCaption(menu);
      rows += std::string("| ") + item.Shortcut + " | " + menuName + " > " + where + " |\n";
    }
  }
  return rows;
}

}  // namespace

std::string HelpText() {
  // The text ends with the table's header and separator rows and a single newline. The rows of
  // MenuKeys must follow directly, as a blank line would end a Markdown table.
  std::string text =
      "# Vemblo\n\n"
      "Two tapes side by side, Left and Right. Each line of a list is one block (or a collapsed group "
      "or loop); the panel below the lists edits the block under the cursor. Blocks move and copy by "
      "dragging, within a list and between the lists.\n\n"
      "## Keys\n\n"
      "| Key | Does |\n|---|---|\n";
  text += MenuKeys();
  // These rows continue the same table with keys that are written out here instead of being read
  // from the menu tables. The empty line after the Escape row closes the table.
  text +=
      "| Ctrl+N, Ctrl+O, Shift+F2, Ctrl+Q | act on the side of the list that has the cursor |\n"
      "| Up, Down, Page Up, Page Down, Home, End | move the cursor in a list |\n"
      "| Delete | Block > Delete |\n"
      "| Menu key, Shift+F10 | the list's popup menu at the cursor line |\n"
      "| Ctrl held while dragging | copy the blocks instead of moving them |\n"
      "| F10 | the menu bar |\n"
      "| Alt+L, Alt+R, Alt+B, Alt+H | the Left, Right, Block and Help menus |\n"
      "| Escape | stops a checksum script that runs too long |\n\n"
      "## Mouse\n\n"
      "- **Left button** on a line: the cursor; a double click opens a group or loop, or the data of "
      "a data block in the Data Window.\n"
      "- **Left button drag** (editing unlocked): moves the block, or the marked blocks when the "
      "block is marked; with **Ctrl** it copies. A drop on the other list moves or copies there.\n"
      "- **Right button** marks a block; **Shift + right button** marks from the cursor to the "
      "block; dragging with the right button marks a run, scrolling at the list's edges.\n"
      "- **Ctrl + right button** opens the popup menu (Insert, View as, Find match, Delete, Play).\n"
      "- A file dropped on a list opens there; with **Shift** its blocks are inserted in front of "
      "the line under the drop.\n"
      "- The **status bar** panels switch on a click: number radix, block compare mode, tape "
      "compare mode, the editing lock, MIC emulation or square wave.\n\n"
      "## Commands\n\n"
      "- **Left / Right**: New, Open, Open recent, Append file, Save, Save as (TZX or PZX), Add "
      "block, Set selection timings to current (the cursor block's timings into every marked data "
      "block), Compare tapes, Check consistency, Tape info, Play to WAV, Play, Quit.\n"
      "- **Block**: Delete, Find match, View as (dump, screen, BASIC, disassembly, system "
      "variables, header), Insert block at cursor, Select all / Deselect all / Invert selection, "
      "View selected as one, Play from cursor, Play block, Play selected.\n"
      "- The panel's **Commit** writes the fields into the block, **Revert** shows the stored "
      "block again, **View data** opens the Data Window.\n"
      "- Saving writes the lowest TZX version the tape needs and keeps the previous file as "
      "NAME.bak.\n\n"
      "## Command-line tool\n\n"
      "`vemblo-cli` does the same work without a window: `vemblo-cli --help` lists its "
      "subcommands and `vemblo-cli COMMAND --help` explains one. Among them: `list`, `blocks`, "
      "`info`, `check` and `compare` for reports, `convert`, `join`, `cut` and `csw` for tapes, "
      "`wav` and `play` for sound, `basic`, `disasm`, `dump` and `screen` for a block's data. "
      "Exit status 0 is done, 1 a failed check or comparison, 2 a usage or file error.\n\n"
      "`vemblo LEFT.tzx RIGHT.tzx` opens up to two tapes at start.\n";
  return text;
}
