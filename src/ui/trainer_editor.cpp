// The trainer editor: the trainers of a POKEs block in WorkingBody (count
// byte, then the trainers) and their lines in ListBox2, changed together so
// that line i always shows trainer i. TrainerOffset is where the selected
// trainer starts; each command finds it again from the selection, so that a
// selection set without a click cannot make it change another trainer.
#include <algorithm>

#include "ui/block_panel.h"
#include "ui/trainer_records.h"

namespace {

// Where trainer index starts in body (the trainers before it are whole).
size_t TrainerStart(const std::vector<uint8_t>& body, int index) {
  size_t offset = 1;
  for (int i = 0; i < index; ++i) offset += TrainerSize(body, offset);
  return offset;
}

// The selected trainer of a list over body: its line, where it starts in
// body and its size; Line -1 when none is selected or body does not hold it.
struct TSelectedTrainer {
  int Line = -1;
  size_t Offset = 0, Size = 0;
};

TSelectedTrainer SelectedTrainer(const TControl& list, const std::vector<uint8_t>& body) {
  const int line = list.ItemIndex;
  if (line < 0 || static_cast<size_t>(line) >= list.Items.size()) return {};
  const size_t offset = TrainerStart(body, line);
  const size_t size = TrainerSize(body, offset);
  return size == 0 ? TSelectedTrainer{} : TSelectedTrainer{line, offset, size};
}

// The trainer that the description and POKE memos give, as stored. Throws
// EConvertError for a POKE line that does not read.
std::vector<uint8_t> TrainerFromMemos(const TControl& description, const TControl& pokes, TRadix radix) {
  std::vector<uint8_t> records = ParsePokeLines(pokes.Text, radix);
  std::string text = MemoToStored(description.Text);
  // The memo is limited to the length byte's reach; this guards text that
  // reached it some other way.
  if (text.size() > MaxTrainerDescription) text.resize(MaxTrainerDescription);
  // Made at its final size: growing a one-byte vector lets g++ 12 see a copy
  // past that byte in a reallocation that never happens (-Warray-bounds).
  std::vector<uint8_t> trainer(1 + text.size() + records.size());
  trainer[0] = static_cast<uint8_t>(text.size());
  std::copy(records.begin(), records.end(), std::copy(text.begin(), text.end(), trainer.begin() + 1));
  return trainer;
}

std::string LineOf(const std::vector<uint8_t>& trainer) {
  return TrainerLine({reinterpret_cast<const char*>(trainer.data() + 1), trainer[0]});
}

}  // namespace

void TBlockPanel::ListBox2Click() {
  if (PanelFilling) return;
  const TSelectedTrainer selected = SelectedTrainer(ListBox2, WorkingBody);
  if (selected.Line < 0) {
    Button7.Enabled = Button9.Enabled = false;
    return;
  }
  TrainerOffset = selected.Offset;
  const uint8_t* trainer = &WorkingBody[selected.Offset];
  const size_t length = trainer[0];
  SetText(Memo2, CrToCrLf({reinterpret_cast<const char*>(trainer + 1), length}));
  SetText(Memo3, PokeLines({trainer + 2 + length, selected.Size - 2 - length}, Radix()));
  Button7.Enabled = Button9.Enabled = true;
}

void TBlockPanel::Button7Click() {
  if (PanelFilling) return;
  const TSelectedTrainer selected = SelectedTrainer(ListBox2, WorkingBody);
  if (selected.Line < 0) return;
  const std::vector<uint8_t> trainer = TrainerFromMemos(Memo2, Memo3, Radix());
  TrainerOffset = selected.Offset;
  const auto first = WorkingBody.begin() + selected.Offset;
  WorkingBody.insert(WorkingBody.erase(first, first + selected.Size), trainer.begin(), trainer.end());
  ListBox2.Items[selected.Line] = LineOf(trainer);
  EnableButtons();
}

void TBlockPanel::Button8Click() {
  if (PanelFilling || WorkingBody.empty()) return;
  const int count = static_cast<int>(ListBox2.Items.size());
  if (count >= MaxTrainerItems) return;
  const std::vector<uint8_t> trainer = TrainerFromMemos(Memo2, Memo3, Radix());
  // The new trainer goes in front of the selected one and takes over its
  // place in the list, so the selection then shows what the memos hold.
  const TSelectedTrainer selected = SelectedTrainer(ListBox2, WorkingBody);
  const int line = selected.Line >= 0 ? selected.Line : count;
  const size_t offset = selected.Line >= 0 ? selected.Offset : TrainerStart(WorkingBody, count);
  WorkingBody.insert(WorkingBody.begin() + offset, trainer.begin(), trainer.end());
  WorkingBody[0] = static_cast<uint8_t>(count + 1);
  if (selected.Line >= 0) TrainerOffset = offset;
  ListBox2.Items.insert(ListBox2.Items.begin() + line, LineOf(trainer));
  EnableButtons();
}

void TBlockPanel::Button9Click() {
  if (PanelFilling) return;
  const TSelectedTrainer selected = SelectedTrainer(ListBox2, WorkingBody);
  if (selected.Line < 0) return;
  const auto first = WorkingBody.begin() + selected.Offset;
  WorkingBody.erase(first, first + selected.Size);
  const int count = static_cast<int>(ListBox2.Items.size()) - 1;
  WorkingBody[0] = static_cast<uint8_t>(count);
  ListBox2.Items.erase(ListBox2.Items.begin() + selected.Line);
  ListBox2.ItemIndex = std::min(selected.Line, count - 1);
  ListBox2Click();
  EnableButtons();
}

void TBlockPanel::ListBox2MouseDown() {
  if (PanelFilling) return;
  ListBox2.ItemIndex = -1;
  Button7.Enabled = Button9.Enabled = false;
}
