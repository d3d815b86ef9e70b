#include "ui/main_form.h"

#include "tape/settings.h"

TMainForm::TMainForm(TDialogs& dialogs, TMainFormEvents* events)
    : LeftWindow(*this, LeftTape, TMenu::Left),
      RightWindow(*this, RightTape, TMenu::Right),
      CurrentWindow(&LeftWindow),
      CurrentTape(&LeftTape),
      Dialogs(dialogs),
      EventSink(events != nullptr ? events : &NoEvents) {
  for (auto& menu : Enabled)
    for (bool& item : menu) item = true;
  LeftTape.NewTape();
  RightTape.NewTape();
  LeftWindow.Partner = &RightWindow;
  RightWindow.Partner = &LeftWindow;
  RightWindow.SetNew(true);
  LeftWindow.SetNew(true);
  ApplyEditingLock();
}

TTapeWindow& TMainForm::WindowOf(TMenu side) { return side == TMenu::Right ? RightWindow : LeftWindow; }

void TMainForm::OpenCommandLine(const std::vector<std::string>& files) {
  if (files.size() > 0) OpenInto(LeftWindow, RightWindow, files[0]);
  if (files.size() > 1) OpenInto(RightWindow, LeftWindow, files[1]);
}

TLineLook TMainForm::LineLook(const TTapeWindow& window, int line) const {
  TLineLook look;
  const int block = window.BlockOfLine(line);
  if (block == 0) return look;
  const TBlockEntry& entry = window.Tape.Blocks[block];
  uint32_t color = entry.Color;
  if (CompareView) {
    constexpr uint32_t compareColors[] = {0, clGreen, clPurple, clSilver};
    const uint32_t mark = entry.Flags & cmMask;
    if (mark != cmNone) color = compareColors[mark];
  }
  const bool marked = (entry.Flags & bfSelected) != 0;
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
  if (command != TCommand::BlockTemplate) return command;
  switch (menu) {
    case TMenu::Block: return TCommand::InsertBlockAtCursor;
    case TMenu::Popup: return TCommand::PopupInsert;
    default: return TCommand::AddBlock;
  }
}

}  // namespace

bool TMainForm::MenuEnabled(TMenu menu, TCommand command) const {
  const auto enabled = [this, menu](TCommand c) {
    return Enabled[static_cast<int>(menu)][static_cast<int>(c)];
  };
  // A disabled submenu disables its items too, so that a locked "Add block"
  // cannot be reached through one of its templates.
  return enabled(command) && enabled(HeadOf(menu, command));
}

void TMainForm::SetMenuEnabled(TMenu menu, TCommand command, bool enabled) {
  Enabled[static_cast<int>(menu)][static_cast<int>(command)] = enabled;
}

void TMainForm::ApplyEditingLock() {
  for (TMenu side : {TMenu::Left, TMenu::Right}) {
    SetMenuEnabled(side, TCommand::AddBlock, EditingUnlocked);
    SetMenuEnabled(side, TCommand::AppendFile, EditingUnlocked);
  }
  SetMenuEnabled(TMenu::Block, TCommand::Delete, EditingUnlocked);
  SetMenuEnabled(TMenu::Block, TCommand::InsertBlockAtCursor, EditingUnlocked);
  SetMenuEnabled(TMenu::Popup, TCommand::PopupInsert, EditingUnlocked);
  Events().MenusChanged();
}

void TMainForm::MenuClick(TMenu menu, TCommand command, int arg) {
  (void)arg;  // the block templates and views arrive with their commands
  if (!MenuEnabled(menu, command)) return;
  const bool side = menu == TMenu::Left || menu == TMenu::Right;
  switch (command) {
    case TCommand::New:
      if (side) ResetWindow(WindowOf(menu), *WindowOf(menu).Partner);
      break;
    case TCommand::Open:
      if (side) {
        if (const auto name = Dialogs.OpenFile(TapeOpenDialog()))
          OpenInto(WindowOf(menu), *WindowOf(menu).Partner, *name);
      }
      break;
    case TCommand::AppendFile:
      if (side) {
        if (const auto name = Dialogs.OpenFile(TapeOpenDialog()))
          AppendInto(WindowOf(menu), *WindowOf(menu).Partner, -1, *name);
      }
      break;
    case TCommand::SelectAll: SelectAll(); break;
    case TCommand::DeselectAll: DeselectAll(); break;
    case TCommand::InvertSelection: InvertSelection(); break;
    case TCommand::About: Dialogs.ShowAbout(); break;
    default:
      // Saving, block editing, views, comparison and playback are commands
      // of their own that are not part of this window's logic yet.
      break;
  }
}

void TMainForm::PopupMenuOpening() {
  PopupOnBlock = CurrentBlock != 0;
  PopupFirstCaption = PopupOnBlock ? "Insert" : "Add";
  for (TCommand command : {TCommand::ViewAs, TCommand::FindMatch, TCommand::PlayFromHere})
    SetMenuEnabled(TMenu::Popup, command, PopupOnBlock);
  SetMenuEnabled(TMenu::Popup, TCommand::Delete, PopupOnBlock && EditingUnlocked);
  bool playable = false;
  if (PopupOnBlock) {
    const uint8_t id = CurrentTape->BlockId(CurrentBlock);
    playable = (id >= 0x10 && id <= 0x15) || id == 0x18 || id == 0x19;
  }
  SetMenuEnabled(TMenu::Popup, TCommand::PlayBlock, playable);
  Events().MenusChanged();
}

// ---- Editor panel links

void TMainForm::ShowEditorBlock(int block) { Events().ShowBlock(block); }

void TMainForm::TurnCompareViewOff(TTapeWindow& partner) {
  if (!CompareView) return;
  CompareView = false;
  Events().Repaint(partner);
}
