// Adding, inserting and deleting blocks from the menus: block templates, a
// plain file read as a Pure data block, an imported CSW file, and Delete.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "signal/csw.h"
#include "tape/block_layout.h"
#include "tape/catalogue.h"
#include "tape/errors.h"
#include "tape/templates.h"
#include "ui/main_form.h"
#include "ui/titles.h"

namespace {

// The largest file "Data from file..." takes: 512 KB.
constexpr int64_t MaxDataFileSize = 524288;

// The size of a regular file; nothing for a file that cannot be read (a
// folder or a device has no size to read).
std::optional<int64_t> DataFileSize(const std::string& name) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(name, error);
  if (error) return std::nullopt;
  return static_cast<int64_t>(size);
}

// The name of an undo step that adds the template at position of the
// templates submenu: "Add Pure tone", "Insert Data from file".
std::string TemplateStep(const char* verb, int position) {
  for (const TMenuItem& row : MenuItems(TMenu::Left))
    if (row.Command == TCommand::BlockTemplate && row.Arg == position) {
      std::string_view caption = row.Caption;
      if (caption.ends_with("...")) caption.remove_suffix(3);
      return std::string(verb) + " " + std::string(caption);
    }
  return verb;
}

}  // namespace

bool TMainForm::AppendTemplateBlock(TTapeWindow& window, int templateId) {
  try {
    window.Tape.AddBlock(templateId, 0);
  } catch (const ETapeTooLarge& error) {
    Dialogs.Message(error.what(), TitleDataModificationError);
    return false;
  }
  window.AddLastBlock();
  return true;
}

void TMainForm::AddBlockCommand(TTapeWindow& window, int position) {
  if (ChangeDepth == 0)
    return Change(TemplateStep("Add", position), {&window}, [&] { AddBlockCommand(window, position); });
  const int id = AddBlockIds(position);
  if (id == tplNone) return;
  if (id == tplDataFromFile || id == tplCsw) {
    const bool added = id == tplDataFromFile ? AddDataFromFile(window) : ImportCsw(window);
    TurnCompareViewOff();
    if (added) ShowNewBlock(window, window.Tape.LastBlock);
    return;
  }
  if (!AppendTemplateBlock(window, id)) return;
  window.SetModified(true);
  TurnCompareViewOff();
  ShowNewBlock(window, window.Tape.LastBlock);
}

void TMainForm::ShowNewBlock(TTapeWindow& window, int block) {
  // The user sees what was added: the cursor goes onto it, in sight, and the
  // editor panel shows it.
  SelectLine(window, window.LineOfBlock(block));
  window.ScrollIntoView(window.CursorLine);
}

void TMainForm::InsertBlockAtCursor(int position) {
  if (ChangeDepth == 0)
    return Change(TemplateStep("Insert", position), {CurrentWindow}, [&] { InsertBlockAtCursor(position); });
  const int id = AddBlockIds(position);
  if (id == tplNone) return;
  TTapeWindow& window = *CurrentWindow;
  TTape& tape = *CurrentTape;
  const bool fromFile = id == tplDataFromFile || id == tplCsw;
  bool added = true;
  if (id == tplDataFromFile) {
    added = AddDataFromFile(window);
  } else if (id == tplCsw) {
    added = ImportCsw(window);
  } else if (!AppendTemplateBlock(window, id)) {
    return;  // refused: nothing changed
  }
  // In front of the cursor block the new block takes its index, so it is
  // the block under the cursor now. Without a cursor block it stays last.
  if (added && CurrentBlock > 0 && CurrentBlock < tape.LastBlock)
    MoveBlocks(tape, window.Looks, tape.LastBlock, CurrentBlock, 1);
  TurnCompareViewOff();
  window.Redescribe(true);
  if (!fromFile) window.SetModified(true);
  // Without a cursor block the new block is the last one.
  if (added)
    ShowNewBlock(window, CurrentBlock > 0 ? CurrentBlock : tape.LastBlock);
  else
    ShowEditorBlock(CurrentBlock);
}

bool TMainForm::AddDataFromFile(TTapeWindow& window) {
  if (ChangeDepth == 0)
    return ChangeWith<bool>("Data from file", {&window}, [&] { return AddDataFromFile(window); });
  const auto name = Dialogs.OpenFile(BinaryOpenDialog());
  if (!name) return false;
  const std::string cannotRead = "Cannot read file " + *name;
  const std::optional<int64_t> size = DataFileSize(*name);
  std::ifstream file;
  if (size) file.open(*name, std::ios::binary);
  if (!size || !file) {
    Dialogs.Message(cannotRead, TitleLoadError);
    return false;
  }
  if (*size > MaxDataFileSize) {
    Dialogs.Message("File too big", TitleLoadError);
    return false;
  }
  int64_t body;
  try {
    body = window.Tape.AddBlock(idPureData, *size);
  } catch (const ETapeTooLarge& error) {
    Dialogs.Message(error.what(), TitleLoadError);
    return false;
  }
  // A read that fails keeps the block, with zeros where bytes are missing.
  char* data = reinterpret_cast<char*>(window.Tape.Image.data() + body + PureDataLayout::Data);
  if (!file.read(data, *size) || file.gcount() != *size) Dialogs.Message(cannotRead, TitleLoadError);
  window.AddLastBlock();
  window.SetModified(true);
  return true;
}

bool TMainForm::ImportCsw(TTapeWindow& window) {
  if (ChangeDepth == 0)
    return ChangeWith<bool>("CSW recording", {&window}, [&] { return ImportCsw(window); });
  const auto name = Dialogs.OpenFile(CswOpenDialog());
  if (!name) return false;
  try {
    AppendCswBlock(window.Tape, ReadCswFile(*name));
  } catch (const ECswFileError& error) {
    Dialogs.Message(error.what(), TitleLoadError);
    return false;
  } catch (const ECSWError& error) {
    Dialogs.Message(error.what(), TitleCswError);
    return false;
  } catch (const ETapeTooLarge& error) {
    Dialogs.Message(error.what(), TitleLoadError);
    return false;
  }
  window.AddLastBlock();
  window.SetModified(true);
  return true;
}

void TMainForm::DeleteBlocksCommand() {
  if (ChangeDepth == 0) return Change("Delete", {CurrentWindow}, [&] { DeleteBlocksCommand(); });
  TTapeWindow& window = *CurrentWindow;
  TTape& tape = *CurrentTape;
  if (CurrentBlock < 1 || CurrentBlock > tape.LastBlock) return;
  if (window.Marked(CurrentBlock)) {
    // Every selected block goes; a collapsed line counts by its first block.
    for (int i = 1; i <= tape.LastBlock;) {
      if (window.Marked(i))
        DeleteBlocks(tape, window.Looks, i, NextUnselected(tape, window.Looks, i) - i);
      else
        ++i;
    }
  } else {
    DeleteBlocks(tape, window.Looks, CurrentBlock, window.LineSpanOf(CurrentBlock));
  }
  TurnCompareViewOff();
  window.Redescribe(true);
  if (tape.LastBlock > 0)
    window.SetModified(true);
  else
    window.SetNew(true);
  CurrentBlock = window.CursorBlock();
  ShowEditorBlock(CurrentBlock);
}
