// Filling the hardware type editor and the trainer editor from their blocks.
// A damaged block may give counts that run past its end: only the entries and
// trainers that lie wholly inside the block are taken, and the working copy's
// count byte says how many, so the editors never walk beyond what they hold.
#include <algorithm>
#include <span>

#include "tape/block_fields.h"
#include "ui/block_panel.h"
#include "ui/hardware_tables.h"
#include "ui/trainer_records.h"

namespace {

// A freshly filled editor has nothing selected: only "Insert" works.
void EnableInsertOnly(TControl& change, TControl& insert, TControl& remove) {
  change.Enabled = false;
  insert.Enabled = true;
  remove.Enabled = false;
}

// Where the POKEs record puts its general description (a length byte and
// the text) within the custom info; the trainer list follows it.
constexpr TField PokesDescriptionLength{CustomInfoLayout::Info, 1};

}  // namespace

void TBlockPanel::FillHardwareType(const TTape& tape, int32_t block) {
  using namespace HardwareTypeLayout;
  const TBlockFields fields(tape, block);
  const int64_t whole = std::max<int64_t>(0, fields.Available() - Entries) / EntrySize;
  const int64_t count = std::min<int64_t>(fields.Get(EntryCount), whole);
  const std::span<const uint8_t> entries = fields.Bytes(Entries, count * EntrySize);
  WorkingBody.assign(1, static_cast<uint8_t>(count));
  WorkingBody.insert(WorkingBody.end(), entries.begin(), entries.end());
  ListBox1.Items.clear();
  for (size_t at = 0; at < entries.size(); at += EntrySize)
    ListBox1.Items.push_back(HardwareLine(entries[at], entries[at + 1], entries[at + 2], Radix()));
  ListBox1.ItemIndex = -1;
  // The type list and the status buttons hold the panel's fixed items.
  ComboBox3.ItemIndex = 0;
  ComboBox4.Items = HardwareNameItems(0);
  ComboBox4.ItemIndex = 0;
  RadioGroup1.ItemIndex = 0;
  EnableInsertOnly(Button4, Button5, Button6);
}

void TBlockPanel::FillPokes(const TTape& tape, int32_t block) {
  const TBlockFields fields(tape, block);
  const int64_t descriptionLength = fields.Get(PokesDescriptionLength);
  SetText(Memo1, CrToCrLf(fields.Text(PokesDescriptionLength.End(), descriptionLength)));

  // The trainers as far as they lie wholly within the block.
  const int64_t countAt = PokesDescriptionLength.End() + descriptionLength;
  const std::span<const uint8_t> rest = fields.Bytes(countAt, fields.Available());
  ListBox2.Items.clear();
  size_t end = 1;
  for (int i = 0; !rest.empty() && i < rest[0]; ++i) {
    const size_t size = TrainerSize(rest, end);
    if (size == 0) break;
    ListBox2.Items.push_back(TrainerLine({reinterpret_cast<const char*>(&rest[end + 1]), rest[end]}));
    end += size;
  }
  WorkingBody.assign(1, static_cast<uint8_t>(ListBox2.Items.size()));
  if (!rest.empty()) WorkingBody.insert(WorkingBody.end(), rest.begin() + 1, rest.begin() + end);
  ListBox2.ItemIndex = -1;
  TrainerOffset = 0;
  SetText(Memo2, "");
  SetText(Memo3, "");
  EnableInsertOnly(Button7, Button8, Button9);
}
