// The Decode info fields of the editor panel: filled from the stored record,
// and the interlocks of their check boxes.
#include <string>
#include <vector>

#include "script/decode_info.h"
#include "script/interpreter.h"
#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "ui/block_panel.h"

namespace {

// The listing of a stored script as memo text.
std::string ListingText(std::span<const uint8_t> code) {
  std::string text;
  const std::vector<std::string> lines = ListScript(code);
  for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\r\n" : "") + lines[i];
  return text;
}

void Enable(std::initializer_list<TControl*> controls, bool enabled) {
  for (TControl* control : controls) control->Enabled = enabled;
}

}  // namespace

void TBlockPanel::FillDecodeInfo(const TTape& tape, int32_t block) {
  // Read field by field within the block, so that a record too short for its
  // own fields still shows what it holds (the lookups count it as absent).
  const TBlockFields f(tape, block);
  const uint8_t options = f.Byte(20);
  const int32_t base = int32_t(f.DWord(21));
  const uint8_t flags = f.Byte(25);
  const int32_t decryptLength = int32_t(f.DWord(26));
  const uint8_t size = f.Byte(30);
  const bool ownChecksum = size != 0 && size != UsePreviousChecksum;
  const uint32_t scriptLength = ownChecksum ? f.DWord(35) : 0;
  const int64_t decryptAt = ownChecksum ? 39 + int64_t(scriptLength) : 31;

  CheckBox1.Checked = (options & optReverseOrder) != 0;
  CheckBox2.Checked = (options & optFlipBytes) != 0;
  CheckBox7.Checked = (options & optGroupChecksum) != 0;

  CheckBox3.Checked = base >= 0;
  SetText(Edit17, base >= 0 ? NumText(base) : "");
  Edit17.Enabled = base >= 0;

  CheckBox4.Checked = flags == UsePreviousFlagCount;
  SetText(Edit18, CheckBox4.Checked ? "" : NumText(flags));
  Enable({&Edit18, &Label20}, !CheckBox4.Checked);

  CheckBox5.Checked = size == UsePreviousChecksum;
  Label27.Visible = Memo2.Visible = ownChecksum;
  if (ownChecksum) {
    SetText(Edit19, NumText(int32_t(f.DWord(31))));
    SetText(Edit20, NumText(size));
    SetText(Memo2, ListingText(f.Bytes(39, scriptLength)));
  } else {
    SetText(Edit19, "");
    SetText(Edit20, size == 0 ? "0" : "");
    SetText(Memo2, "");
  }
  Enable({&Edit19, &Edit20, &Label21, &Label29}, size != UsePreviousChecksum);

  CheckBox6.Checked = decryptLength < 0;
  CheckBox6.Enabled = !CheckBox1.Checked;
  CheckBox1.Enabled = decryptLength >= 0;
  const bool decrypts = decryptLength >= 0 && !CheckBox1.Checked;
  Label28.Visible = Memo3.Visible = decrypts;
  SetText(Memo3, decrypts ? ListingText(f.Bytes(decryptAt, decryptLength)) : "");
}

void TBlockPanel::CheckBox1Click() {
  if (PanelFilling) return;
  CheckBox6.Enabled = !CheckBox1.Checked;
  Label28.Visible = Memo3.Visible = !CheckBox1.Checked && !CheckBox6.Checked;
  EnableButtons();
}

void TBlockPanel::CheckBox3Click() {
  if (PanelFilling) return;
  Edit17.Enabled = CheckBox3.Checked;
  EnableButtons();
}

void TBlockPanel::CheckBox4Click() {
  if (PanelFilling) return;
  Enable({&Edit18, &Label20}, !CheckBox4.Checked);
  EnableButtons();
}

void TBlockPanel::CheckBox5Click() {
  if (PanelFilling) return;
  Enable({&Edit19, &Edit20, &Label21, &Label29}, !CheckBox5.Checked);
  Label27.Visible = Memo2.Visible = !CheckBox5.Checked;
  EnableButtons();
}

void TBlockPanel::CheckBox6Click() {
  if (PanelFilling) return;
  CheckBox1.Enabled = !CheckBox6.Checked;
  Label28.Visible = Memo3.Visible = !CheckBox6.Checked;
  EnableButtons();
}
