// Filling the hardware type editor and the trainer editor from their blocks.
// A damaged block may give counts that run past its end: only the entries and
// trainers that lie wholly inside the block are taken, and the working copy's
// count byte says how many, so the editors never walk beyond what they hold.
#include <algorithm>
#include <span>

#include "ui/block_panel.h"
#include "ui/hardware_tables.h"
#include "ui/trainer_records.h"

namespace {

// The body of block as far as the block really reaches.
std::span<const uint8_t> BodyOf(const TTape& tape, int32_t block) {
  return {tape.Body(block), static_cast<size_t>(tape.Blocks[block].Length - 1)};
}

// A freshly filled editor has nothing selected: only "Insert" works.
void EnableInsertOnly(TControl& change, TControl& insert, TControl& remove) {
  change.Enabled = false;
  insert.Enabled = true;
  remove.Enabled = false;
}

void SetMemo(TControl& memo, std::string text) {
  memo.Text = std::move(text);
  memo.Modified = false;
}

// Offset in the POKEs body of the general description's length byte.
constexpr size_t PokesDescriptionAt = 20;

}  // namespace

void TBlockPanel::FillHardwareType(const TTape& tape, int32_t block) {
  const std::span<const uint8_t> body = BodyOf(tape, block);
  const size_t count = body.empty() ? 0 : std::min<size_t>(body[0], (body.size() - 1) / 3);
  WorkingBody.assign(1, static_cast<uint8_t>(count));
  if (count > 0) WorkingBody.insert(WorkingBody.end(), body.begin() + 1, body.begin() + 1 + 3 * count);
  ListBox1.Items.clear();
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = &WorkingBody[1 + 3 * i];
    ListBox1.Items.push_back(HardwareLine(entry[0], entry[1], entry[2]));
  }
  ListBox1.ItemIndex = -1;
  ComboBox3.Items.assign(HardwareTypeNames.begin(), HardwareTypeNames.end());
  ComboBox3.ItemIndex = 0;
  ComboBox4.Items = HardwareNameItems(0);
  ComboBox4.ItemIndex = 0;
  RadioGroup1.Items.assign(HardwareStatusCaptions.begin(), HardwareStatusCaptions.end());
  RadioGroup1.ItemIndex = 0;
  EnableInsertOnly(Button4, Button5, Button6);
}

void TBlockPanel::FillPokes(const TTape& tape, int32_t block) {
  const std::span<const uint8_t> body = BodyOf(tape, block);
  std::string general;
  size_t countAt = body.size();
  if (body.size() > PokesDescriptionAt) {
    const size_t length = std::min<size_t>(body[PokesDescriptionAt], body.size() - PokesDescriptionAt - 1);
    general.assign(body.begin() + PokesDescriptionAt + 1, body.begin() + PokesDescriptionAt + 1 + length);
    countAt = PokesDescriptionAt + 1 + body[PokesDescriptionAt];
  }
  SetMemo(Memo1, CrToCrLf(general));

  ListBox2.Items.clear();
  size_t end = countAt + 1;
  if (countAt < body.size()) {
    for (int i = 0; i < body[countAt]; ++i) {
      const size_t size = TrainerSize(body, end);
      if (size == 0) break;
      const uint8_t* description = &body[end + 1];
      ListBox2.Items.push_back(TrainerLine({reinterpret_cast<const char*>(description), body[end]}));
      end += size;
    }
  }
  WorkingBody.assign(1, static_cast<uint8_t>(ListBox2.Items.size()));
  if (countAt < body.size())
    WorkingBody.insert(WorkingBody.end(), body.begin() + countAt + 1, body.begin() + end);
  ListBox2.ItemIndex = -1;
  TrainerOffset = 0;
  SetMemo(Memo2, "");
  SetMemo(Memo3, "");
  EnableInsertOnly(Button7, Button8, Button9);
}
