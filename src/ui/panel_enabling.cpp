// What the user's changes in the editor panel enable: "Commit" while editing
// is unlocked, and "Revert" always.
#include "tape/catalogue.h"
#include "tape/settings.h"
#include "ui/block_panel.h"

void TBlockPanel::EnableButtons() {
  if (EditingUnlocked()) Button1.Enabled = true;
  Button2.Enabled = true;
}

void TBlockPanel::EditChange(TControl& control) {
  if (PanelFilling || !control.Modified) return;
  EnableButtons();
}

void TBlockPanel::ComboBox1Change() {
  if (PanelFilling || Tape == nullptr) return;
  constexpr uint8_t types[] = {idStandardSpeed, idTurboSpeed, idPureData, idGeneralizedData};
  const int choice = ComboBox1.ItemIndex + StandardSpeedOmitted;
  if (choice < 0 || choice > 3) return;
  // The fields keep what FillPanel put there (the timing memos included), so
  // the new type starts from the block's own timings.
  LayoutPanel(*Tape, types[choice], Block);
  EnableButtons();
}

void TBlockPanel::ComboBox2Change() {
  if (PanelFilling) return;
  EnableButtons();
}

void TBlockPanel::CheckBox2Click() {
  if (PanelFilling) return;
  EnableButtons();
}
