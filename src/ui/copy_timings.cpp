// "Set selection timings to current": the block type and timings that the
// editor panel shows for the cursor block committed into every selected data
// block of one side's tape, each keeping its own data and pause.
#include <optional>

#include "tape/block_fields.h"
#include "tape/block_layout.h"
#include "tape/catalogue.h"
#include "tape/settings.h"
#include "ui/main_form.h"

namespace {

bool IsTimedData(uint8_t id) {
  return id == idStandardSpeed || id == idTurboSpeed || id == idPureData || id == idGeneralizedData;
}

// What a commit reads of the panel for a data block. Each commit refills the
// panel from the block it wrote, so the cursor block's fields are put back
// before the next one: every block takes them, not its predecessor's.
struct TTimingFields {
  TControl ComboBox1, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Memo1, Memo2, Memo3;
  int StandardSpeedOmitted = 0;

  explicit TTimingFields(const TBlockPanel& p)
      : ComboBox1(p.ComboBox1),
        Edit1(p.Edit1),
        Edit2(p.Edit2),
        Edit3(p.Edit3),
        Edit4(p.Edit4),
        Edit5(p.Edit5),
        Edit6(p.Edit6),
        Edit7(p.Edit7),
        Memo1(p.Memo1),
        Memo2(p.Memo2),
        Memo3(p.Memo3),
        StandardSpeedOmitted(p.StandardSpeedOmitted) {}

  void Restore(TBlockPanel& p) const {
    p.ComboBox1 = ComboBox1;
    p.Edit1 = Edit1;
    p.Edit2 = Edit2;
    p.Edit3 = Edit3;
    p.Edit4 = Edit4;
    p.Edit5 = Edit5;
    p.Edit6 = Edit6;
    p.Edit7 = Edit7;
    p.Memo1 = Memo1;
    p.Memo2 = Memo2;
    p.Memo3 = Memo3;
    p.StandardSpeedOmitted = StandardSpeedOmitted;
  }
};

// The pause field of data block id; every timed data type has one.
TField PauseOf(uint8_t id) { return PauseField(id).value_or(TField{}); }

}  // namespace

void TMainForm::CopyTimingsClick(TTapeWindow& window) {
  if (!EditingUnlocked || CurrentBlock < 1 || CurrentBlock > CurrentTape->LastBlock ||
      !IsTimedData(CurrentTape->BlockId(CurrentBlock)))
    return;
  TTapeWindow* const savedWindow = CurrentWindow;
  TTape* const savedTape = CurrentTape;
  const int32_t savedBlock = CurrentBlock;
  const TTimingFields cursorFields(Panel);
  CurrentWindow = &window;
  TTape& tape = window.Tape;
  CurrentTape = &tape;

  for (int first = 1; first <= tape.LastBlock;) {
    if ((tape.Blocks[first].Flags & bfSelected) == 0) {
      first += tape.LineSpan(first);
      continue;
    }
    const int end = tape.NextUnselected(first);
    for (int b = first; b < end; ++b) {
      const uint8_t id = tape.BlockId(b);
      if (!IsTimedData(id)) continue;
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
  ShowPanelBlock();
}
