// The block editor panel without widgets: one fixed set of controls that is
// shown, hidden, captioned and limited anew for each block type, filled from
// the block under the cursor, and read back by the commit.
//
// Every control is a TControl record under the form's own name. The Qt panel
// makes one widget per record (Controls() lists them), copies the records into
// the widgets after every call into the model, and forwards what the user does:
// typing sets Text and Modified and calls EditChange, a list choice sets
// ItemIndex and calls its Change handler, a check box sets Checked and calls
// its Click handler.
//
// To be used as follows:
//   panel.LayoutPanel(tape, id, block); panel.FillPanel(tape, block);  // a block is shown
//   user input -> EditChange / ComboBox1Change / ... / ListBox1Click / Button4Click ...
//   Commit and Revert are the main form's (they change the tape).
//
// Line breaks in the Text of a memo are CR LF, as the memo shows them: the
// program writes them so, and the widget hands typed text back so.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "script/interpreter.h"
#include "tape/block_look.h"
#include "tape/settings.h"
#include "tape/tapes.h"

// The state of one control of a form as its widget shows it.
struct TControl {
  std::string Text;                // caption of a label, check box or button; text of an edit or memo
  std::vector<std::string> Items;  // the lines of a list, combo box or radio group
  int ItemIndex = -1;              // the chosen item; -1 none
  bool Checked = false;            // check boxes
  bool Visible = false;
  bool Enabled = true;
  int MaxLength = 0;      // edits and memos: at most this many characters; 0 no limit
  bool WordWrap = false;  // memos
  bool Modified = false;  // the user changed Text since the program last set it
  bool Red = false;       // drawn in red instead of the normal text colour
};

// What kind of widget shows a control.
enum class TControlKind { Label, Edit, Memo, ComboBox, CheckBox, Button, ListBox, RadioGroup, Panel };

// The three custom info blocks the panel edits, told by their identification.
enum class TCustomInfoKind { Other, DecodeInfo, Pokes, Instructions };

// The kind of custom info block i of tape (Other for any other block ID).
TCustomInfoKind CustomInfoKind(const TTape& tape, int32_t block);

struct TNamedControl {
  const char* Name;  // the form's name, e.g. "Edit7"
  TControlKind Kind;
  TControl* Control;
  const char* Parent = nullptr;  // the group panel it lies in ("Panel2"); null: the panel itself
};

class TBlockPanel {
 public:
  TBlockPanel();
  TBlockPanel(const TBlockPanel&) = delete;
  TBlockPanel& operator=(const TBlockPanel&) = delete;

  // ---- Controls (names as on the form; roles in the comments)
  TControl Label1;                        // header row caption ("Block type", "Set signal", "Group", ...)
  TControl ComboBox1;                     // data block type list
  TControl ComboBox2;                     // signal level "low" / "high"
  TControl Edit8;                         // header row text (group name, text, pulse and call lists)
  TControl Label2, Edit1, Label3, Edit2;  // timing grid, first row
  TControl Label4, Edit3, Label5, Edit4;  // second row
  TControl Label6, Edit5, Label7, Edit6;  // third row
  TControl Label8, Label10, Label11;      // data facts: length, flag byte, checksum
  TControl Button3;                       // "View data"
  TControl Label22, Memo1;                // upper memo
  TControl Label23, Memo2;                // lower left memo
  TControl Label24, Memo3;                // lower right memo
  TControl Label9, Edit7, Label25;        // bottom row: "Pause", value, "ms after this block"
  TControl Button1, Button2;              // "Commit", "Revert"
  // Archive info (Panel1): Edit9 "Full title" ... Edit16 "Origin" under the
  // captions Label12 ... Label19.
  TControl Panel1;
  TControl Label12, Label13, Label14, Label15, Label16, Label17, Label18, Label19;
  TControl Edit9, Edit10, Edit11, Edit12, Edit13, Edit14, Edit15, Edit16;
  // Decode info (Panel2).
  TControl Panel2;
  TControl CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7;
  TControl Edit17, Label20, Edit18, Label21, Edit19, Label29, Edit20;
  TControl Label27, Label28;  // "Checksum script" over Memo2, "Decryption script" over Memo3
  // Hardware type editor (Panel3, caption "Hardware information").
  TControl Panel3, ListBox1, ComboBox3, ComboBox4, RadioGroup1, Button4, Button5, Button6;
  // Trainer editor (Panel4): ListBox2 under Label26 "Trainers", Memo3 under "POKEs".
  TControl Panel4, Label26, ListBox2, Button7, Button8, Button9;

  // ---- Panel state besides the controls
  int StandardSpeedOmitted = 0;      // 1 when ComboBox1 lacks "Standard speed"
  bool PanelFilling = false;         // the program is filling the controls
  std::vector<uint8_t> WorkingBody;  // working copy of a hardware type or POKEs block
  bool Memo2Enlarged = false;        // the "Instructions" view: Memo2 fills the memo area
  // What the main menu shows for the block (read by TMainForm::MenuEnabled):
  bool ViewAsEnabled = false;           // "View as" and its view items
  bool SystemVariablesVisible = false;  // "View as" > "System variables"
  bool HeaderEnabled = false;           // "View as" > "Header" and the popup's "Header"

  // The tape and block the panel shows (null / 0: none), as the last
  // LayoutPanel was told.
  const TTape* Tape = nullptr;
  int32_t Block = 0;
  // The looks of the shown tape's lines (null: none), for the group checksum
  // flag that the description pass left.
  const TBlockLooks* Looks = nullptr;
  // Asked while a checksum script of the checksum line runs (null: the
  // machine's own bound ends a script that runs for ever).
  const TStopPoll* ScriptStop = nullptr;
  // The owner's script machine, which the checksum line's script runs on
  // (null: a fresh machine for each check).
  TScriptMachine* Machine = nullptr;
  // The owner's settings: the radix of every number shown or parsed, and the
  // editing lock (null: the defaults, decimal and unlocked).
  const TSettings* Settings = nullptr;
  TRadix Radix() const { return Settings ? Settings->Radix() : TRadix{}; }
  bool EditingUnlocked() const { return !Settings || Settings->EditingUnlocked; }

  // Every control with its name and kind, for the widgets.
  std::vector<TNamedControl> Controls();

  // ---- Layout and filling
  // Hides every control, then shows and captions those of block type id for
  // block of tape (id may differ from the stored ID after a type choice).
  void LayoutPanel(const TTape& tape, uint8_t id, int32_t block);
  // Puts the block's stored values into the controls (PanelFilling meanwhile).
  void FillPanel(const TTape& tape, int32_t block);
  // The block-type list and the data facts of a data block shown as id.
  void ShowDataInfo(const TTape& tape, uint8_t id, int32_t block);
  // Label11: the stored checksum of data block `block` (facts: where its data
  // lies), red with the value it should have when the check fails; hidden
  // when the block has no checksum of its own to show.
  void ShowChecksumLine(const TTape& tape, int32_t block, const TDataLocation& facts);

  // ---- Enabling rules of the form's handlers. Each returns at once while
  // PanelFilling is set; otherwise enables "Commit" (while EditingUnlocked)
  // and "Revert".
  void EditChange(TControl& control);  // any edit or memo; only user changes count
  void ComboBox1Change();              // a data block type chosen: laid out anew, not refilled
  void ComboBox2Change();
  void CheckBox1Click();
  void CheckBox2Click();  // also "Group checksum" (CheckBox7)
  void CheckBox3Click();
  void CheckBox4Click();
  void CheckBox5Click();
  void CheckBox6Click();
  // Enables "Commit" (while EditingUnlocked) and "Revert".
  void EnableButtons();

  // ---- Filling the two metadata editors (called by FillPanel): WorkingBody
  // and the editor's lists from a Hardware type block / a POKEs block.
  void FillHardwareType(const TTape& tape, int32_t block);
  void FillPokes(const TTape& tape, int32_t block);

  // ---- Hardware type editor
  void ListBox1Click();
  void ComboBox3Change();
  void Button4Click();  // "Change"
  void Button5Click();  // "Insert"
  void Button6Click();  // "Remove"
  // A mouse press on the list below its last line.
  void ListBox1MouseDown();

  // ---- Trainer editor. Change and Insert may fail on a POKE line: they
  // throw EConvertError with the message (shown titled "Input error") and
  // change nothing.
  void ListBox2Click();
  void Button7Click();  // "Change"
  void Button8Click();  // "Insert"
  void Button9Click();  // "Remove"
  void ListBox2MouseDown();

 private:
  size_t TrainerOffset = 0;  // position in WorkingBody of the selected trainer

  void HideAll();
  void ShowPauseRow();
  void ShowMemo(TControl& caption, const char* text, TControl& memo, int maxLength, bool wordWrap);
  void LayoutDataBlock(const TTape& tape, uint8_t id, int32_t block);
  void FillTimings(int pilot, int pilotLength, int sync1, int sync2, int zero, int one);
  void FillGeneralized(const TTape& tape, int32_t block);
  void FillArchiveInfo(const TTape& tape, int32_t block);
  void FillDecodeInfo(const TTape& tape, int32_t block);
};

// Sets the Text of a control as the program does: not a change by the user.
inline void SetText(TControl& control, std::string text) {
  control.Text = std::move(text);
  control.Modified = false;
}
