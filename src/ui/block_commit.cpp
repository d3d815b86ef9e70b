// Commit and Revert of the block editor panel: the panel's fields written
// back into the block under the cursor, or the block shown again.
#include <cstring>

#include "script/describe_all.h"
#include "script/interpreter.h"
#include "tape/catalogue.h"
#include "tape/errors.h"
#include "tape/settings.h"
#include "ui/block_rebuild.h"
#include "ui/description_budget.h"
#include "ui/main_form.h"
#include "ui/titles.h"

namespace {

// Replaces the block's ID and body. The resize is the only step that can
// fail (ETapeTooLarge), and it fails before anything has changed.
void WriteBlock(TTape& tape, int block, const TRebuiltBlock& rebuilt) {
  const int64_t oldLength = tape.Blocks[block].Length - 1;
  tape.ResizeBlock(block, tape.BodyOffset(block), int64_t(rebuilt.Body.size()) - oldLength);
  tape.Image[size_t(tape.Blocks[block].Offset)] = rebuilt.Id;
  if (!rebuilt.Body.empty()) std::memcpy(tape.Body(block), rebuilt.Body.data(), rebuilt.Body.size());
}

}  // namespace

bool TMainForm::Button1Click() {
  if (ChangeDepth == 0) return ChangeWith<bool>("Commit", {CurrentWindow}, [&] { return Button1Click(); });
  // The button is enabled only while editing is unlocked; the callers that
  // run a commit themselves are held to the same rule.
  TTape& tape = *CurrentTape;
  const int block = CurrentBlock;
  if (!Settings.EditingUnlocked || block < 1 || block > tape.LastBlock) return false;
  const bool decodeInfo = CustomInfoKind(tape, block) == TCustomInfoKind::DecodeInfo;
  std::optional<TRebuiltBlock> rebuilt;
  try {
    rebuilt = RebuildBlock(Panel, tape, block);
    if (rebuilt) WriteBlock(tape, block, *rebuilt);
  } catch (const EConvertError& error) {
    Dialogs.Message(error.what(), TitleInputError);
    return false;
  } catch (const EAssemblyError& error) {
    Dialogs.Message(error.what(), TitleAssemblyError);
    return false;
  } catch (const ETapeTooLarge& error) {
    Dialogs.Message(error.what(), TitleDataModificationError);
    return false;
  }

  const uint8_t id = tape.BlockId(block);
  if (IsConvertibleDataBlock(id)) Panel.ShowDataInfo(tape, id, block);
  // A record changes the checksum verdict of the blocks after it.
  if (decodeInfo) CurrentWindow->Redescribe(true);
  Panel.Button1.Enabled = Panel.Button2.Enabled = false;
  if (RedescribeBlock(Machine, tape, block, CurrentWindow->Descriptions, CurrentWindow->Looks,
                      Settings.Radix(), DescriptionStop(tape, ScriptStop)))
    CurrentWindow->RefreshLines(true);
  else
    Events().Repaint(*CurrentWindow);
  Panel.FillPanel(tape, block);
  CurrentWindow->SetModified(true);
  TurnCompareViewOff();
  Events().PanelChanged();
  return rebuilt.has_value();
}

void TMainForm::Button2Click() { ShowEditorBlock(CurrentBlock); }
