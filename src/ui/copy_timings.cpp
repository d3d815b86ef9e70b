// "Set selection timings to current": the block type and timings that the
// editor panel shows for the cursor block committed into every selected data
// block of one side's tape, each keeping its own data and pause.
#include <optional>
#include <vector>

#include "tape/block_fields.h"
#include "tape/block_layout.h"
#include "tape/catalogue.h"
#include "tape/settings.h"
#include "ui/block_rebuild.h"
#include "ui/main_form.h"

namespace {

// What a commit reads of the panel for a data block. Each commit refills the
// panel from the block it wrote, so the cursor block's fields are put back
// before the next one: every block takes them, not its predecessor's.
constexpr TControl TBlockPanel::*TimingControls[] = {
    &TBlockPanel::ComboBox1, &TBlockPanel::Edit1, &TBlockPanel::Edit2, &TBlockPanel::Edit3,
    &TBlockPanel::Edit4,     &TBlockPanel::Edit5, &TBlockPanel::Edit6, &TBlockPanel::Edit7,
    &TBlockPanel::Memo1,     &TBlockPanel::Memo2, &TBlockPanel::Memo3,
};

struct TTimingFields {
  std::vector<TControl> Controls;
  int StandardSpeedOmitted = 0;

  explicit TTimingFields(const TBlockPanel& p) : StandardSpeedOmitted(p.StandardSpeedOmitted) {
    for (TControl TBlockPanel::*control : TimingControls) Controls.push_back(p.*control);
  }
  void Restore(TBlockPanel& p) const {
    for (size_t k = 0; k < Controls.size(); ++k) p.*TimingControls[k] = Controls[k];
    p.StandardSpeedOmitted = StandardSpeedOmitted;
  }
};

// The pause field of data block id; every timed data type has one.
TField PauseOf(uint8_t id) { return PauseField(id).value_or(TField{}); }

}  // namespace

void TMainForm::CopyTimingsClick(TTapeWindow& window) {
  if (ChangeDepth == 0) return Change("Set selection timings", {&window}, [&] { CopyTimingsClick(window); });
  if (!Settings.EditingUnlocked || CurrentBlock < 1 || CurrentBlock > CurrentTape->LastBlock ||
      !IsConvertibleDataBlock(CurrentTape->BlockId(CurrentBlock)))
    return;
  TTapeWindow* const savedWindow = CurrentWindow;
  TTape* const savedTape = CurrentTape;
  const int32_t savedBlock = CurrentBlock;
  const TTimingFields cursorFields(Panel);
  CurrentWindow = &window;
  TTape& tape = window.Tape;
  CurrentTape = &tape;

  for (int first = 1; first <= tape.LastBlock;) {
    if (!window.Marked(first)) {
      first += window.LineSpanOf(first);
      continue;
    }
    const int end = NextUnselected(tape, window.Looks, first);
    for (int b = first; b < end; ++b) {
      const uint8_t id = tape.BlockId(b);
      if (!IsConvertibleDataBlock(id)) continue;
      const uint32_t pause = TBlockFields(tape, b).Get(PauseOf(id));
      CurrentBlock = b;
      cursorFields.Restore(Panel);
      // A commit that fails has shown its message; the next block goes on.
      if (!Button1Click()) continue;
      const uint8_t newId = tape.BlockId(b);
      TBlockFieldWriter({tape.Body(b), size_t(tape.Blocks[b].Length - 1)}).Set(PauseOf(newId), pause);
    }
    first = end;
  }

  CurrentWindow = savedWindow;
  CurrentTape = savedTape;
  CurrentBlock = savedBlock;
  window.RefreshLines(true);
  // The panel shows the cursor block again, not the last block committed.
  ShowEditorBlock(CurrentBlock);
}
