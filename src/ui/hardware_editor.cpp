// The hardware type editor: the entries of a Hardware type block in
// WorkingBody (count byte, then type, ID and status per entry) and their
// lines in ListBox1, changed together so that line i always shows entry i.
#include <algorithm>

#include "tape/block_layout.h"
#include "ui/block_panel.h"
#include "ui/hardware_tables.h"

namespace {

// WorkingBody is a hardware type block's body.
constexpr size_t EntrySize = HardwareTypeLayout::EntrySize;
constexpr int MaxEntries = 255;  // the count is one byte

size_t EntryAt(int index) { return HardwareTypeLayout::Entries + EntrySize * static_cast<size_t>(index); }

// The chosen item of a control, or 0 when the choice lies outside 0 .. count-1.
uint8_t ChoiceOf(const TControl& control, size_t count) {
  return control.ItemIndex >= 0 && static_cast<size_t>(control.ItemIndex) < count
             ? static_cast<uint8_t>(control.ItemIndex)
             : 0;
}

// The selected entry of list, or -1 when none is selected or the working
// copy does not hold it.
int SelectedEntry(const TControl& list, const std::vector<uint8_t>& body) {
  const int selected = list.ItemIndex;
  if (selected < 0 || static_cast<size_t>(selected) >= list.Items.size()) return -1;
  return EntryAt(selected) + EntrySize <= body.size() ? selected : -1;
}

// Change and Insert take the entry the type, name and status controls show.
std::vector<uint8_t> ChosenEntry(const TControl& types, const TControl& names, const TControl& statuses) {
  const uint8_t type = ChoiceOf(types, HardwareTypeCount);
  return {type, ChoiceOf(names, LastHardwareId[type] + 1u), ChoiceOf(statuses, HardwareStatusCount)};
}

}  // namespace

void TBlockPanel::ListBox1Click() {
  if (PanelFilling) return;
  const int selected = SelectedEntry(ListBox1, WorkingBody);
  if (selected < 0) {
    Button4.Enabled = Button6.Enabled = false;
    return;
  }
  const uint8_t* entry = &WorkingBody[EntryAt(selected)];
  const bool knownType = entry[0] < HardwareTypeCount;
  const int type = knownType ? entry[0] : 0;
  ComboBox3.ItemIndex = type;
  ComboBox4.Items = HardwareNameItems(type);
  ComboBox4.ItemIndex = knownType && entry[1] <= LastHardwareId[type] ? entry[1] : 0;
  RadioGroup1.ItemIndex = entry[2] < HardwareStatusCount ? entry[2] : 0;
  Button4.Enabled = Button6.Enabled = true;
}

void TBlockPanel::ComboBox3Change() {
  if (PanelFilling) return;
  ComboBox4.Items = HardwareNameItems(ChoiceOf(ComboBox3, HardwareTypeCount));
  ComboBox4.ItemIndex = 0;
}

void TBlockPanel::Button4Click() {
  if (PanelFilling) return;
  const int selected = SelectedEntry(ListBox1, WorkingBody);
  if (selected < 0) return;
  const std::vector<uint8_t> entry = ChosenEntry(ComboBox3, ComboBox4, RadioGroup1);
  std::copy(entry.begin(), entry.end(), WorkingBody.begin() + EntryAt(selected));
  ListBox1.Items[selected] = HardwareLine(entry[0], entry[1], entry[2], Radix());
  EnableButtons();
}

void TBlockPanel::Button5Click() {
  if (PanelFilling || WorkingBody.empty()) return;
  const int count = static_cast<int>(ListBox1.Items.size());
  if (count >= MaxEntries) return;
  // The new entry goes in front of the selected one and takes over its place
  // in the list, so the selection then shows the entry the controls show.
  const int selected = SelectedEntry(ListBox1, WorkingBody);
  const int at = selected >= 0 ? selected : count;
  const std::vector<uint8_t> entry = ChosenEntry(ComboBox3, ComboBox4, RadioGroup1);
  WorkingBody.insert(WorkingBody.begin() + EntryAt(at), entry.begin(), entry.end());
  WorkingBody[0] = static_cast<uint8_t>(count + 1);
  ListBox1.Items.insert(ListBox1.Items.begin() + at, HardwareLine(entry[0], entry[1], entry[2], Radix()));
  EnableButtons();
}

void TBlockPanel::Button6Click() {
  if (PanelFilling) return;
  const int selected = SelectedEntry(ListBox1, WorkingBody);
  if (selected < 0) return;
  const int count = static_cast<int>(ListBox1.Items.size());
  const auto first = WorkingBody.begin() + EntryAt(selected);
  WorkingBody.erase(first, first + EntrySize);
  WorkingBody[0] = static_cast<uint8_t>(count - 1);
  ListBox1.Items.erase(ListBox1.Items.begin() + selected);
  ListBox1.ItemIndex = std::min(selected, count - 2);
  ListBox1Click();
  EnableButtons();
}

void TBlockPanel::ListBox1MouseDown() {
  if (PanelFilling) return;
  ListBox1.ItemIndex = -1;
  Button4.Enabled = Button6.Enabled = false;
}
