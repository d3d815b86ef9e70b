/*
 * Ties the two tape lists, the editor panel and the Data Window together and runs the menu
 * commands on them. CurrentWindow, CurrentTape and CurrentBlock hold what the commands without a
 * side act on, and a click in a list sets them before the panel is filled. A command passes the
 * enabled checks first and is then dispatched by MenuClick. The popup menu's state is computed by
 * PopupMenuOpening, which has to run after the click that chose the block and before the popup's
 * items are queried.
 */
#include "ui/main_form.h"

#include "tape/compare.h"
#include "tape/settings.h"
#include "ui/help_text.h"
#include "views/data_window_open.h"

TMainForm::TMainForm(TDialogs& dialogs, TMainFormEvents* events)
    : Dialogs(dialogs),
      EventSink(events != nullptr ? events : &NoEvents),
      LeftWindow(LeftTape, TMenu::Left, *EventSink, ScriptStop, Machine, Settings),
      RightWindow(RightTape, TMenu::Right, *EventSink, ScriptStop, Machine, Settings),
      CurrentWindow(&LeftWindow),
      CurrentTape(&LeftTape) {
  LeftTape.NewTape();
  RightTape.NewTape();
  // The list code dereferences Partner unchecked, so both links must stand before any input
  // arrives.
  LeftWindow.Partner = &RightWindow;
  RightWindow.Partner = &LeftWindow;
  RightWindow.SetNew(true);
  LeftWindow.SetNew(true);
  Panel.ScriptStop = &ScriptStop;
  Panel.Machine = &Machine;
  DataW.Machine = &Machine;
  Panel.Settings = &Settings;
  // The Data Window has a radix of its own, which starts in hexadecimal.
  DataW.ShowHex = true;
}

// Any menu other than Right gives the left window, Block and Popup included, so callers have to
// know that they hold a side menu.
TTapeWindow& TMainForm::WindowOf(TMenu side) { return side == TMenu::Right ? RightWindow : LeftWindow; }
const TTapeWindow& TMainForm::WindowOf(TMenu side) const {
  return side == TMenu::Right ? RightWindow : LeftWindow;
}

void TMainForm::OpenCommandLine(const std::vector<std::string>& files) {
  // The first file goes left and the second right; further names are ignored.
  if (files.size() > 0) OpenInto(LeftWindow, RightWindow, files[0]);
  if (files.size() > 1) OpenInto(RightWindow, LeftWindow, files[1]);
}

TLineLook TMainForm::LineLook(const TTapeWindow& window, int line) const {
  TLineLook look;
  const int block = window.BlockOfLine(line);
  if (block == 0) return look;
  const TBlockLook none;
  // The looks may be shorter than the tape; a block without an entry is drawn with the default
  // look.
  const TBlockLook& entry = size_t(block) < window.Looks.size() ? window.Looks[size_t(block)] : none;
  const uint32_t color = CompareView ? CompareViewColor(entry) : entry.Color;
  const bool marked = (entry.Flags & bfSelected) != 0;
  // The cursor line swaps the colours: the block's colour becomes the background and the text is
  // white, or aqua when the block is marked. Only the current list shows its cursor.
  if (&window == CurrentWindow && line == window.CursorLine) {
    look.Background = color;
    look.TextColor = marked ? clAqua : clWhite;
  } else if (marked) {
    look.Background = clAqua;
    look.TextColor = color;
  } else {
    look.Background = clWhite;
    look.TextColor = color;
  }
  look.Bold = (entry.Flags & bfCollapsed) != 0;
  // Descriptions start at index 0 for block 1, while Looks is indexed by the block number itself.
  // A block not yet described gets an empty text.
  if (block - 1 < static_cast<int>(window.Descriptions.size())) look.Text = window.Descriptions[block - 1];
  look.SizeText = entry.SizeText;
  return look;
}

// ---- Menus

namespace {

// The submenu head an item of the menu sits under; the item itself when it
// has none.
TCommand HeadOf(TMenu menu, TCommand command) {
  if (command == TCommand::View) return TCommand::ViewAs;
  if (command == TCommand::RecentFile) return TCommand::OpenRecent;
  // The same templates hang under a different head in each menu, so the menu decides which head's
  // state applies to them.
  if (command != TCommand::BlockTemplate) return command;
  switch (menu) {
    case TMenu::Block: return TCommand::InsertBlockAtCursor;
    case TMenu::Popup: return TCommand::PopupInsert;
    default: return TCommand::AddBlock;
  }
}

}  // namespace

bool TMainForm::MenuEnabled(TMenu menu, TCommand command, int arg) const {
  // A disabled submenu disables its items too, so that a locked "Add block"
  // cannot be reached through one of its templates.
  if (command == TCommand::View && arg == ViewHeader && !Panel.HeaderEnabled) return false;
  // For a command that has no head HeadOf returns the command itself, and the second test repeats
  // the first.
  return ItemEnabled(menu, command) && ItemEnabled(menu, HeadOf(menu, command));
}

bool TMainForm::MenuVisible(TMenu menu, TCommand command, int arg) const {
  // Only the Block menu hides this view; elsewhere the item stays visible whatever the panel says.
  if (menu == TMenu::Block && command == TCommand::View && arg == ViewSystemVariables)
    return Panel.SystemVariablesVisible;
  return true;
}

bool TMainForm::ItemEnabled(TMenu menu, TCommand command) const {
  switch (menu) {
    case TMenu::Left:
    case TMenu::Right: {
      const TTapeWindow& window = WindowOf(menu);
      switch (command) {
        // Save needs both a change and a name to write to; a tape without a file name has to go
        // through Save as.
        case TCommand::Save: return window.Modified && !window.FileName.empty();
        case TCommand::SaveAs:
        case TCommand::SetSelectionTimings:
        case TCommand::CheckConsistency:
        case TCommand::TapeInfo:
        case TCommand::PlayToWav:
        case TCommand::Play: return !window.IsNew;
        // Comparing needs content on both sides, so the answer is the same in the Left and the
        // Right menu.
        case TCommand::CompareTapes: return !LeftWindow.IsNew && !RightWindow.IsNew;
        case TCommand::AddBlock:
        case TCommand::AppendFile:
        case TCommand::ImportRecording: return Settings.EditingUnlocked;
        case TCommand::OpenRecent: return !RecentFiles.empty();
        default: return true;
      }
    }
    case TMenu::Block:
      if (command == TCommand::ViewAs) return Panel.ViewAsEnabled;
      // Undo and redo change the tapes too, so the editing lock holds them.
      if (command == TCommand::Undo) return History.CanUndo() && Settings.EditingUnlocked;
      if (command == TCommand::Redo) return History.CanRedo() && Settings.EditingUnlocked;
      if (command == TCommand::FixChecksum) return Settings.EditingUnlocked;
      // Of the remaining commands of this menu only Delete and the insert submenu depend on the
      // editing lock; the others stay enabled without it.
      return (command != TCommand::Delete && command != TCommand::InsertBlockAtCursor) ||
             Settings.EditingUnlocked;
    case TMenu::Popup:
      switch (command) {
        case TCommand::PopupInsert: return Settings.EditingUnlocked;
        case TCommand::ViewAs:
        case TCommand::FindMatch:
        // The popup entries rely on the flags that PopupMenuOpening stored, not on the present
        // CurrentBlock.
        case TCommand::PlayFromHere: return PopupOnBlock;
        case TCommand::Delete:
        case TCommand::FixChecksum: return PopupOnBlock && Settings.EditingUnlocked;
        case TCommand::PlayBlock: return PopupPlayable;
        default: return true;
      }
    case TMenu::Help: return true;
  }
  return true;
}

void TMainForm::MenuClick(TMenu menu, TCommand command, int arg) {
  // The check is made here as well as in the menus, because keys such as Delete in a list arrive
  // without passing through a menu.
  if (!MenuEnabled(menu, command)) return;
  // Commands that belong to one tape run only from a side menu. Without this test WindowOf would
  // send a call from the Block or Popup menu to the left tape.
  const bool side = menu == TMenu::Left || menu == TMenu::Right;
  switch (command) {
    case TCommand::BlockTemplate:
      // The popup adds to the list it opened on when no block was under it,
      // and inserts at the cursor when one was.
      if (side)
        AddBlockCommand(WindowOf(menu), arg);
      else if (menu == TMenu::Popup && !PopupOnBlock)
        AddBlockCommand(*CurrentWindow, arg);
      else
        InsertBlockAtCursor(arg);
      break;
    case TCommand::Delete: DeleteBlocksCommand(); break;
    case TCommand::FixChecksum: FixChecksumCommand(); break;
    case TCommand::Undo: Undo(); break;
    case TCommand::Redo: Redo(); break;
    case TCommand::Save:
      if (side) SaveCommand(WindowOf(menu));
      break;
    case TCommand::SaveAs:
      if (side) SaveAsCommand(WindowOf(menu));
      break;
    case TCommand::PlayToWav:
      if (side) PlaytoWAVClick(WindowOf(menu));
      break;
    case TCommand::New:
      if (side) ResetWindow(WindowOf(menu), *WindowOf(menu).Partner);
      break;
    case TCommand::Open:
      if (side) {
        // When no name comes back nothing is opened and the tape stays as it is.
        if (const auto name = ChooseFile(WindowOf(menu), TapeOpenDialog(), false))
          OpenInto(WindowOf(menu), *WindowOf(menu).Partner, *name);
      }
      break;
    case TCommand::RecentFile:
      if (side) OpenRecent(WindowOf(menu), arg);
      break;
    case TCommand::AppendFile:
      if (side) {
        if (const auto name = ChooseFile(WindowOf(menu), TapeOpenDialog(), false))
          AppendInto(WindowOf(menu), *WindowOf(menu).Partner, -1, *name);
      }
      break;
    case TCommand::Quit: Events().CloseWindow(); break;
    case TCommand::ImportRecording:
      // The compare colours go only when the import reports success; otherwise the comparison on
      // screen is kept.
      if (side && ImportRecording(WindowOf(menu))) TurnCompareViewOff();
      break;
    case TCommand::SelectAll: SelectAll(); break;
    case TCommand::DeselectAll: DeselectAll(); break;
    case TCommand::InvertSelection: InvertSelection(); break;
    case TCommand::About: Dialogs.ShowAbout(); break;
    case TCommand::Help: Dialogs.ShowHelp(HelpText()); break;
    case TCommand::CompareTapes: ComparetapesClick(); break;
    case TCommand::FindMatch: Findmatch1Click(); break;
    case TCommand::CheckConsistency:
      if (side) CheckconsistencyClick(WindowOf(menu));
      break;
    case TCommand::TapeInfo:
      if (side) TapeinfoClick(WindowOf(menu));
      break;
    case TCommand::View: OpenDataWindow(arg); break;
    case TCommand::ViewSelectedAsOne: ViewSelectedAsOne(); break;
    case TCommand::SetSelectionTimings:
      if (side) CopyTimingsClick(WindowOf(menu));
      break;
    case TCommand::Play:
      if (side) PlayClick(WindowOf(menu));
      break;
    case TCommand::PlayFromCursor:
    // Both menu entries start from the cursor, since the Ctrl click that opens the popup has
    // already moved the cursor to the block under the mouse.
    case TCommand::PlayFromHere: PlayFromCursorClick(); break;
    case TCommand::PlayBlock: PlayBlockClick(); break;
    case TCommand::PlaySelected: PlaySelectedClick(); break;
    default:
      // Submenu heads and separators run nothing.
      break;
  }
}

void TMainForm::PopupMenuOpening() {
  PopupOnBlock = CurrentBlock != 0;
  PopupFirstCaption = PopupOnBlock ? "Insert" : "Add";
  // Cleared first, so that a popup opened beside the blocks does not inherit the answer of the
  // previous one.
  PopupPlayable = false;
  if (PopupOnBlock) {
    const uint8_t id = CurrentTape->BlockId(CurrentBlock);
    // IDs 0x10 to 0x15, 0x18 and 0x19 can be played on their own; a Hardware type block (0x33),
    // for example, leaves "Play block" disabled.
    PopupPlayable = (id >= 0x10 && id <= 0x15) || id == 0x18 || id == 0x19;
  }
  // Sent last, so that whoever redraws the menus reads the new flags.
  Events().MenusChanged();
}

// ---- Editor panel links

void TMainForm::ShowEditorBlock(int block) {
  // Without a block (or past the last one) the header entry is passed, whose
  // ID matches no layout: the panel is empty.
  const TTape& tape = *CurrentTape;
  const int32_t shown = block >= 1 && block <= tape.LastBlock ? block : 0;
  // The panel gets the looks of the current list before it is laid out; the pointer has to follow
  // each change of CurrentWindow.
  Panel.Looks = &CurrentWindow->Looks;
  Panel.LayoutPanel(tape, tape.BlockId(shown), shown);
  Panel.FillPanel(tape, shown);
  // The fields have just been filled from the stored block, so there is no edit yet for these
  // buttons to act on.
  Panel.Button1.Enabled = Panel.Button2.Enabled = false;
  // The listener gets the number that was asked for, not the one limited to the tape, which may
  // differ for a block past the end.
  Events().ShowBlock(block);
  Events().PanelChanged();
  // "View as" and "Header" follow the block shown.
  Events().MenusChanged();
}

void TMainForm::TurnCompareViewOff() {
  if (!CompareView) return;
  // The flag has to change before the repaints, since LineLook chooses between the compare colour
  // and the block's own colour by it.
  CompareView = false;
  // Both lists lose their compare colours; repainting the one a command
  // rebuilt anyway costs nothing.
  Events().Repaint(LeftWindow);
  Events().Repaint(RightWindow);
}
