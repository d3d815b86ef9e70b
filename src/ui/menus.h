// The main window's menus as data: the Qt layer builds its menus from these
// tables and forwards every chosen item to TMainForm::MenuClick, and asks
// TMainForm::MenuEnabled for each item's enabling after every change
// (TMainFormEvents::MenusChanged).
//
// "Left" and "Right" have the same items (LeftRightItems); a handler tells the
// side by the menu it was chosen from. The popup menu opens only on Ctrl +
// right button in a list.
#pragma once

#include <span>

// The menus. Left, Right, Block and Help make the menu bar in that order.
enum class TMenu { Left, Right, Block, Help, Popup };
inline constexpr int MenuCount = 5;

// What an item does. Separator rows carry Separator; submenu heads have their
// own command (AddBlock, ViewAs, InsertBlockAtCursor, PopupInsert) and their
// children follow them with Level 1.
enum class TCommand {
  Separator,
  // Left / Right
  New,
  Open,
  OpenRecent,  // submenu head; the desktop fills it from TMainForm::RecentFiles
  RecentFile,  // one recent file; Arg = its index in RecentFiles
  AppendFile,
  ImportRecording,
  Save,
  SaveAs,
  AddBlock,       // submenu head of the block templates
  BlockTemplate,  // one block template; Arg = its position in the submenu
  SetSelectionTimings,
  CompareTapes,
  CheckConsistency,
  TapeInfo,
  PlayToWav,
  Play,
  Quit,
  // Block
  Delete,
  FindMatch,
  ViewAs,  // submenu head of the six views
  View,    // one view; Arg = 0 dump, 1 screen, 2 BASIC, 3 disassembly, 4 system variables, 5 header
  InsertBlockAtCursor,  // submenu head of the block templates
  SelectAll,
  DeselectAll,
  InvertSelection,
  ViewSelectedAsOne,
  PlayFromCursor,
  PlayBlock,
  PlaySelected,
  Undo,  // caption "Undo <what>" (TMainForm::UndoCaption)
  Redo,  // caption "Redo <what>" (TMainForm::RedoCaption)
  FixChecksum,
  // Help
  Help,
  About,
  // Popup
  PopupInsert,  // submenu head of the block templates; caption "Insert" or "Add"
                // (TMainForm::PopupFirstCaption)
  PlayFromHere,
};
inline constexpr int CommandCount = static_cast<int>(TCommand::PlayFromHere) + 1;

// The Arg of the "View as" items the editor panel switches.
inline constexpr int ViewSystemVariables = 4;
inline constexpr int ViewHeader = 5;

// One row of a menu table.
struct TMenuItem {
  TCommand Command;
  const char* Caption;   // "-" for a separator; no accelerator marks
  const char* Shortcut;  // key sequence in portable text ("Ctrl+A", "Shift+F2"), "" for none
  int Level;  // 0: item of the menu; 1: item of the submenu opened by the nearest Level-0 head above
  int Arg;    // BlockTemplate: position in the submenu (separators count); View: view index; else 0
};

// The rows of a menu, in display order. Left and Right give the same rows.
// A shortcut of the side menus ("New" Ctrl+N, "Open..." Ctrl+O, "Compare
// tapes" Shift+F2, "Quit" Ctrl+Q) is one key for both: it runs the item of
// the current window's side (TMainForm::CurrentSide).
std::span<const TMenuItem> MenuItems(TMenu menu);

// The caption of a menu on the menu bar ("Left", "Right", "Block", "Help"; ""
// for the popup).
const char* MenuCaption(TMenu menu);
