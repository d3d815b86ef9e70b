// The panel's controls as the form holds them before any block is shown:
// their captions, default texts and limits.
#include "ui/block_panel.h"

#include <tuple>

#include "script/decode_info.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "ui/hardware_tables.h"

namespace {

// Leaves Enabled, Modified and the rest at their TControl defaults. Without the last argument the
// control stays hidden until the layout of a block type shows it; the group panels' children pass
// true instead.
void Caption(TControl& control, const char* text, bool visible = false) {
  control.Text = text;
  control.Visible = visible;
}

// Writes Text directly, which is enough here because a fresh control already has Modified false. A
// maxLength of 0 sets no limit.
void Edit(TControl& control, const char* text, int maxLength, bool visible = false) {
  control.Text = text;
  control.MaxLength = maxLength;
  control.Visible = visible;
}

}  // namespace

// Sets up the texts and limits that hold whatever block comes up. Top-level controls stay hidden
// here, while those inside a group panel are made visible at once and follow their panel.
TBlockPanel::TBlockPanel() {
  Caption(Label1, "Block type");
  // The order is a contract with DataTypes in block_rebuild.cpp, which the commit indexes by
  // ItemIndex + StandardSpeedOmitted. When "Standard speed" is left out, "Turbo speed" sits at
  // index 0, and 0 + 1 still picks idTurboSpeed.
  ComboBox1.Items = {"Standard speed", "Turbo speed", "Pure data", "Generalized data"};
  ComboBox1.ItemIndex = 0;
  // The index is the stored level: the commit writes 1 for an index above 0, otherwise 0.
  ComboBox2.Items = {"low", "high"};
  ComboBox2.ItemIndex = 0;
  // No length limit, because this edit also takes whole pulse and call lists; their entry counts
  // are checked at commit.
  Edit(Edit8, "", 0);
  // The timing grid holds the standard timings until a block is shown.
  Edit(Edit1, "2168", 5);
  // A count of pilot pulses, not a pulse length like its neighbours in the grid. Five characters
  // are enough for 65535, the highest value the commit accepts in these fields.
  Edit(Edit2, "8063", 5);
  Edit(Edit3, "667", 5);
  Edit(Edit4, "735", 5);
  Edit(Edit5, "855", 5);
  Edit(Edit6, "1710", 5);
  // The pause in milliseconds; for a message block the commit reads the same edit as seconds, from
  // 0 to 255.
  Edit(Edit7, "1000", 5);
  Caption(Label8, "Data length");
  Caption(Label10, "Flag byte");
  Caption(Label11, "Checksum byte");
  Caption(Button3, "View data");
  Caption(Label9, "Pause");
  Caption(Label25, "ms after this block");
  Caption(Button1, "Commit");
  Caption(Button2, "Revert");
  // There is nothing to commit or revert yet. EnableButtons turns them on after a user change, and
  // a successful commit turns them off again.
  Button1.Enabled = Button2.Enabled = false;

  // The controls inside the four group panels show whenever their panel does.
  const char* archiveCaptions[] = {"Full title",
                                   "Game/utility type",
                                   "Software house/publisher",
                                   "Year of publication",
                                   "Language",
                                   "Protection scheme/loader",
                                   "Price",
                                   "Origin"};
  // Captions, labels and edits are paired by index, so the three arrays must keep the same order.
  // It is the order on screen, not that of the stored type numbers: Edit10, "Game/utility type",
  // is written as type 5 and Edit11 as type 1. ArchiveInfoBody maps each edit by name, so moving a
  // caption here would file its text under the wrong type.
  TControl* archiveLabels[] = {&Label12, &Label13, &Label14, &Label15,
                               &Label16, &Label17, &Label18, &Label19};
  TControl* archiveEdits[] = {&Edit9, &Edit10, &Edit11, &Edit12, &Edit13, &Edit14, &Edit15, &Edit16};
  for (int i = 0; i < 8; ++i) {
    Caption(*archiveLabels[i], archiveCaptions[i], true);
    // 255 is the most that the one-byte length before each stored string can count.
    Edit(*archiveEdits[i], "", 255, true);
  }

  // Edit17 is read only while this is checked; otherwise the record gets the base address -1.
  Caption(CheckBox3, "Base address", true);
  Edit(Edit17, "16384", 5, true);
  // While checked, the commit stores UsePreviousFlagCount and does not read Edit18, so a bad
  // number there raises no error.
  Caption(CheckBox4, "Use previous flag length", true);
  Caption(Label20, "Flag length", true);
  // Three characters let 255 be typed, but the commit accepts only 0 to 254.
  Edit(Edit18, "1", 3, true);
  Caption(CheckBox2, "Flip bytes (RR L)", true);
  Caption(CheckBox7, "Group checksum", true);
  Caption(CheckBox5, "Use previous information about checksum", true);
  Caption(Label21, "Checksum  offset", true);
  // May be negative, and is parsed without a range, unlike the other numbers of this panel.
  Edit(Edit19, "-1", 7, true);
  Caption(Label29, "Checksum length", true);
  // One digit is enough, as the commit takes lengths from 0 to 4.
  Edit(Edit20, "1", 1, true);
  // Counts only while "Reverse order" is unchecked. It then stores a decryption length of -1, and
  // the script in Memo3 is not assembled.
  Caption(CheckBox6, "Use previous decryption script", true);
  // Overrides both the decryption script and CheckBox6: the commit stores a decryption length of
  // 0.
  Caption(CheckBox1, "Reverse order (DEC IX)", true);
  // The script captions stand over the shared lower memos, so they come and
  // go with them rather than with the panel.
  Caption(Label27, "Checksum script");
  Caption(Label28, "Decryption script");

  Caption(Panel3, "Hardware information");
  for (TControl* control : {&ListBox1, &ComboBox3, &ComboBox4, &RadioGroup1}) control->Visible = true;
  ComboBox3.Items.assign(HardwareTypeNames.begin(), HardwareTypeNames.end());
  ComboBox3.ItemIndex = 0;
  // Argument 0 matches the type just chosen in ComboBox3; the names listed must belong to the
  // chosen type.
  ComboBox4.Items = HardwareNameItems(0);
  ComboBox4.ItemIndex = 0;
  RadioGroup1.Items.assign(HardwareStatusCaptions.begin(), HardwareStatusCaptions.end());
  RadioGroup1.ItemIndex = 0;
  Caption(Label26, "Trainers", true);
  ListBox2.Visible = true;
  // The hardware buttons and the trainer buttons, each in the order Change, Insert, Remove. The
  // first triple spells out std::tuple so that the braced second one can take its type.
  for (auto [change, insert, remove] :
       {std::tuple{&Button4, &Button5, &Button6}, {&Button7, &Button8, &Button9}}) {
    Caption(*change, "Change", true);
    Caption(*insert, "Insert", true);
    Caption(*remove, "Remove", true);
    // Both lists start without a chosen line, so there is nothing to change or remove; Insert
    // keeps its default and stays enabled.
    change->Enabled = remove->Enabled = false;
  }
}

// The commit uses the kind to pick the body writer; Instructions and Other have none, so such
// blocks are left unwritten.
TCustomInfoKind CustomInfoKind(const TTape& tape, int32_t block) {
  // The range tests must come first: they keep BlockId from being asked about block 0, which
  // stands for no block, or one past the end.
  if (block < 1 || block > tape.LastBlock || tape.BlockId(block) != idCustomInfo)
    return TCustomInfoKind::Other;
  // The whole fixed-width field is compared, including its padding. CustomInfoBody copies it over
  // unchanged, so a commit does not alter the kind.
  const std::string identification =
      TBlockFields(tape, block).Text(CustomInfoLayout::Identification, CustomInfoLayout::IdentificationSize);
  if (identification == DecodeInfoIdentification) return TCustomInfoKind::DecodeInfo;
  // The trailing spaces are part of the match; trimming this literal would turn every POKEs block
  // into Other.
  if (identification == "POKEs           ") return TCustomInfoKind::Pokes;
  if (identification == "Instructions    ") return TCustomInfoKind::Instructions;
  return TCustomInfoKind::Other;
}

// The pointers lead into this panel and are valid only as long as it lives; copying is deleted, so
// the controls stay at their addresses.
std::vector<TNamedControl> TBlockPanel::Controls() {
  // Each group panel stands before the controls that name it as Parent, so its widget can be made
  // first. Label27 and Label28 name no parent, since they belong to the memos outside Panel2. A
  // new control needs a row here to get a widget.
  return {
      {"Label1", TControlKind::Label, &Label1},
      {"ComboBox1", TControlKind::ComboBox, &ComboBox1},
      {"ComboBox2", TControlKind::ComboBox, &ComboBox2},
      {"Edit8", TControlKind::Edit, &Edit8},
      {"Label2", TControlKind::Label, &Label2},
      {"Edit1", TControlKind::Edit, &Edit1},
      {"Label3", TControlKind::Label, &Label3},
      {"Edit2", TControlKind::Edit, &Edit2},
      {"Label4", TControlKind::Label, &Label4},
      {"Edit3", TControlKind::Edit, &Edit3},
      {"Label5", TControlKind::Label, &Label5},
      {"Edit4", TControlKind::Edit, &Edit4},
      {"Label6", TControlKind::Label, &Label6},
      {"Edit5", TControlKind::Edit, &Edit5},
      {"Label7", TControlKind::Label, &Label7},
      {"Edit6", TControlKind::Edit, &Edit6},
      {"Label8", TControlKind::Label, &Label8},
      {"Label10", TControlKind::Label, &Label10},
      {"Label11", TControlKind::Label, &Label11},
      {"Button3", TControlKind::Button, &Button3},
      {"Label22", TControlKind::Label, &Label22},
      {"Memo1", TControlKind::Memo, &Memo1},
      {"Label23", TControlKind::Label, &Label23},
      {"Memo2", TControlKind::Memo, &Memo2},
      {"Label24", TControlKind::Label, &Label24},
      {"Memo3", TControlKind::Memo, &Memo3},
      {"Label9", TControlKind::Label, &Label9},
      {"Edit7", TControlKind::Edit, &Edit7},
      {"Label25", TControlKind::Label, &Label25},
      {"Button1", TControlKind::Button, &Button1},
      {"Button2", TControlKind::Button, &Button2},
      {"Panel1", TControlKind::Panel, &Panel1},
      {"Label12", TControlKind::Label, &Label12, "Panel1"},
      {"Label13", TControlKind::Label, &Label13, "Panel1"},
      {"Label14", TControlKind::Label, &Label14, "Panel1"},
      {"Label15", TControlKind::Label, &Label15, "Panel1"},
      {"Label16", TControlKind::Label, &Label16, "Panel1"},
      {"Label17", TControlKind::Label, &Label17, "Panel1"},
      {"Label18", TControlKind::Label, &Label18, "Panel1"},
      {"Label19", TControlKind::Label, &Label19, "Panel1"},
      {"Edit9", TControlKind::Edit, &Edit9, "Panel1"},
      {"Edit10", TControlKind::Edit, &Edit10, "Panel1"},
      {"Edit11", TControlKind::Edit, &Edit11, "Panel1"},
      {"Edit12", TControlKind::Edit, &Edit12, "Panel1"},
      {"Edit13", TControlKind::Edit, &Edit13, "Panel1"},
      {"Edit14", TControlKind::Edit, &Edit14, "Panel1"},
      {"Edit15", TControlKind::Edit, &Edit15, "Panel1"},
      {"Edit16", TControlKind::Edit, &Edit16, "Panel1"},
      {"Panel2", TControlKind::Panel, &Panel2},
      {"CheckBox1", TControlKind::CheckBox, &CheckBox1, "Panel2"},
      {"CheckBox2", TControlKind::CheckBox, &CheckBox2, "Panel2"},
      {"CheckBox3", TControlKind::CheckBox, &CheckBox3, "Panel2"},
      {"CheckBox4", TControlKind::CheckBox, &CheckBox4, "Panel2"},
      {"CheckBox5", TControlKind::CheckBox, &CheckBox5, "Panel2"},
      {"CheckBox6", TControlKind::CheckBox, &CheckBox6, "Panel2"},
      {"CheckBox7", TControlKind::CheckBox, &CheckBox7, "Panel2"},
      {"Edit17", TControlKind::Edit, &Edit17, "Panel2"},
      {"Label20", TControlKind::Label, &Label20, "Panel2"},
      {"Edit18", TControlKind::Edit, &Edit18, "Panel2"},
      {"Label21", TControlKind::Label, &Label21, "Panel2"},
      {"Edit19", TControlKind::Edit, &Edit19, "Panel2"},
      {"Label29", TControlKind::Label, &Label29, "Panel2"},
      {"Edit20", TControlKind::Edit, &Edit20, "Panel2"},
      {"Label27", TControlKind::Label, &Label27},
      {"Label28", TControlKind::Label, &Label28},
      {"Panel3", TControlKind::Panel, &Panel3},
      {"ListBox1", TControlKind::ListBox, &ListBox1, "Panel3"},
      {"ComboBox3", TControlKind::ComboBox, &ComboBox3, "Panel3"},
      {"ComboBox4", TControlKind::ComboBox, &ComboBox4, "Panel3"},
      {"RadioGroup1", TControlKind::RadioGroup, &RadioGroup1, "Panel3"},
      {"Button4", TControlKind::Button, &Button4, "Panel3"},
      {"Button5", TControlKind::Button, &Button5, "Panel3"},
      {"Button6", TControlKind::Button, &Button6, "Panel3"},
      {"Panel4", TControlKind::Panel, &Panel4},
      {"Label26", TControlKind::Label, &Label26, "Panel4"},
      {"ListBox2", TControlKind::ListBox, &ListBox2, "Panel4"},
      {"Button7", TControlKind::Button, &Button7, "Panel4"},
      {"Button8", TControlKind::Button, &Button8, "Panel4"},
      {"Button9", TControlKind::Button, &Button9, "Panel4"},
  };
}
