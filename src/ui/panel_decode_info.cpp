// The Decode info fields of the editor panel: filled from the stored record,
// and the interlocks of their check boxes.
#include <string>
#include <vector>

#include "script/decode_info.h"
#include "script/interpreter.h"
#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/block_layout.h"
#include "ui/block_panel.h"

namespace {

// The record's fields after the custom info head (offsets as the record
// defines them, counted from the block body).
namespace RecordLayout {
constexpr int64_t Start = CustomInfoLayout::Info;
constexpr TField Options{Start + 0, 1};
constexpr TField BaseAddress{Start + 1, 4};
constexpr TField FlagCount{Start + 5, 1};
constexpr TField DecryptLength{Start + 6, 4};
constexpr TField ChecksumSize{Start + 10, 1};
constexpr TField ChecksumPos{Start + 11, 4};  // only with checksum information
constexpr TField ChecksumScriptLength{Start + 15, 4};
constexpr int64_t ChecksumScript = Start + 19;
}  // namespace RecordLayout

// The listing of a stored script as memo text.
std::string ListingText(std::span<const uint8_t> code, TRadix radix) {
  std::string text;
  const std::vector<std::string> lines = ListScript(code, radix);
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
  using namespace RecordLayout;
  const TBlockFields f(tape, block);
  const uint32_t options = f.Get(Options);
  const int32_t base = int32_t(f.Get(BaseAddress));
  const uint32_t flags = f.Get(FlagCount);
  const int32_t decryptLength = int32_t(f.Get(DecryptLength));
  const uint32_t size = f.Get(ChecksumSize);
  const bool ownChecksum = size != 0 && size != UsePreviousChecksum;
  const uint32_t scriptLength = ownChecksum ? f.Get(ChecksumScriptLength) : 0;
  // The decryption script follows the checksum information, or the size byte.
  const int64_t decryptAt = ownChecksum ? ChecksumScript + int64_t(scriptLength) : ChecksumPos.At;

  CheckBox1.Checked = (options & optReverseOrder) != 0;
  CheckBox2.Checked = (options & optFlipBytes) != 0;
  CheckBox7.Checked = (options & optGroupChecksum) != 0;

  CheckBox3.Checked = base >= 0;
  SetText(Edit17, base >= 0 ? Radix().NumText(base) : "");
  Edit17.Enabled = base >= 0;

  CheckBox4.Checked = flags == UsePreviousFlagCount;
  SetText(Edit18, CheckBox4.Checked ? "" : Radix().NumText(flags));
  Enable({&Edit18, &Label20}, !CheckBox4.Checked);

  CheckBox5.Checked = size == UsePreviousChecksum;
  Label27.Visible = Memo2.Visible = ownChecksum;
  if (ownChecksum) {
    SetText(Edit19, Radix().NumText(int32_t(f.Get(ChecksumPos))));
    SetText(Edit20, Radix().NumText(size));
    SetText(Memo2, ListingText(f.Bytes(ChecksumScript, scriptLength), Radix()));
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
  SetText(Memo3, decrypts ? ListingText(f.Bytes(decryptAt, decryptLength), Radix()) : "");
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
