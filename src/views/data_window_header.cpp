// The "Header" view: the 19 bytes of a tape header shown as its fields, and
// the fields written back into the data by "Commit".
#include <cctype>

#include "tape/auxproc.h"
#include "tape/settings.h"
#include "views/data_window.h"
#include "views/data_window_parts.h"

namespace {

// Fills the header controls from RawData and writes them back on request. Filling runs with
// Updating raised, so the change handlers do not take it for user input; a real change only
// enables Commit and Revert. HeaderCommit reads and checks all fields before it writes the first
// byte, so rejected input leaves the data as it was.
constexpr int HeaderProgram = 0, HeaderNumberArray = 1, HeaderCharacterArray = 2, HeaderBytes = 3;

}  // namespace

// The third field serves two purposes, array name or program length, and is hidden for Bytes;
// arrays have no start field.
void TDataW::HeaderLayout() {
  const int type = TypeList.ItemIndex;
  const bool array = type == HeaderNumberArray || type == HeaderCharacterArray;
  HeaderStartLabel.Visible = HeaderStartEdit.Visible = !array;
  ThirdLabel.Visible = ThirdEdit.Visible = type != HeaderBytes;
  ThirdLabel.Text = array ? "Array name" : "Program length";
}

void TDataW::RefreshHeader() {
  TUpdating updating(Updating);
  if (RawLength >= 19) {
    const uint8_t* h = RawData.data();
    // An unknown type is shown as Program, and a commit then stores type 0.
    TypeList.ItemIndex = h[1] <= 3 ? h[1] : 0;
    std::string name;
    for (int i = 2; i < 12; ++i) name += h[i] == 0 ? char(1) : char(h[i]);
    SetText(NameEdit, name);
    SetText(HeaderLengthEdit, Radix().NumText(GetU16(h + 12)));
    switch (TypeList.ItemIndex) {
      case HeaderProgram:
        // A high byte of 128 shows as an empty start field, and HeaderCommit turns an empty field
        // back into 32768, whose high byte is 128.
        SetText(HeaderStartEdit, h[15] == 128 ? "" : Radix().NumText(GetU16(h + 14)));
        SetText(ThirdEdit, Radix().NumText(GetU16(h + 16)));
        break;
      case HeaderNumberArray:
        // Codes 129 to 154 map to "a" to "z": 130 - 32 = 98, which is "b". Character arrays use
        // 193 to 218 in the same way.
        SetText(ThirdEdit, h[15] >= 129 && h[15] <= 154 ? std::string(1, char(h[15] - 32)) : "error");
        break;
      case HeaderCharacterArray:
        SetText(ThirdEdit, h[15] >= 193 && h[15] <= 218 ? std::string(1, char(h[15] - 96)) : "error");
        break;
      default: SetText(HeaderStartEdit, Radix().NumText(GetU16(h + 14))); break;
    }
  }
  HeaderLayout();
  CommitButton.Enabled = RevertButton.Enabled = false;
  CameFromDump = false;
}

void TDataW::HeaderFieldChanged() {
  if (Updating) return;
  CommitButton.Enabled = RevertButton.Enabled = true;
}

void TDataW::HeaderTypeChange(int type) {
  if (Updating || type < 0 || type > 3) return;
  TypeList.ItemIndex = type;
  HeaderLayout();
  CommitButton.Enabled = RevertButton.Enabled = true;
}

void TDataW::HeaderRevert() { RefreshHeader(); }

std::optional<TDataMessage> TDataW::HeaderCommit() {
  if (RawLength < 19) return std::nullopt;
  const int type = TypeList.ItemIndex;
  const int32_t length = Radix().ParseNumInRange(HeaderLengthEdit.Text, 0, 65535);
  int32_t parameter1 = 0, parameter2 = 0;
  if (type == HeaderProgram) {
    parameter1 =
        HeaderStartEdit.Text.empty() ? 32768 : Radix().ParseNumInRange(HeaderStartEdit.Text, 0, 65535);
    parameter2 = Radix().ParseNumInRange(ThirdEdit.Text, 0, 65535);
  } else if (type == HeaderBytes) {
    parameter1 = Radix().ParseNumInRange(HeaderStartEdit.Text, 0, 65535);
  } else {
    const std::string& name = ThirdEdit.Text;
    // Capitals are accepted; a text that is not exactly one character gives 0 and fails the test.
    const int letter = name.size() == 1 ? std::tolower(static_cast<unsigned char>(name[0])) : 0;
    if (letter < 'a' || letter > 'z')
      return TDataMessage{"The array name must be between 'a' and 'z'", "Input error"};
    // The letter goes into the high byte: "b" for a number array gives 256 * 130, so h[15] is 130
    // and h[14] is 0.
    parameter1 = 256 * ((type == HeaderNumberArray ? 128 : 192) + letter - 'a' + 1);
  }
  uint8_t* h = RawData.data();
  h[1] = uint8_t(type);
  // Short names are padded with blanks and longer ones cut at ten characters.
  for (int i = 0; i < 10; ++i)
    h[2 + i] = i < int(NameEdit.Text.size()) ? uint8_t(NameEdit.Text[size_t(i)]) : ' ';
  PutU16(h + 12, uint32_t(length));
  PutU16(h + 14, uint32_t(parameter1));
  PutU16(h + 16, uint32_t(parameter2));
  uint8_t checksum = 0;
  // Covers bytes 1 to 17, so it must follow the field writes.
  for (int i = 1; i < 18; ++i) checksum ^= h[i];
  h[18] = checksum;
  CommitButton.Enabled = RevertButton.Enabled = false;
  if (EditingUnlocked) OkButton.Enabled = true;
  // The other views and the labels see the committed bytes; the header view
  // itself is not redrawn.
  RebuildShown();
  UpdateLabels();
  return std::nullopt;
}
