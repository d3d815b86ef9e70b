// Laying out the editor panel for one block type: which controls show, under
// which captions, and how much they take.
#include <string>

#include "script/decode_info.h"
#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "ui/block_panel.h"
#include "ui/panel_texts.h"

namespace {

// Sets caption and visibility together, since HideAll hides controls but leaves their old text in
// place.
void Show(TControl& control, const std::string& text) {
  control.Text = text;
  control.Visible = true;
}

// Leaves the text alone: it belongs to FillPanel, and has to survive a new layout when the user
// picks another block type.
void ShowEdit(TControl& edit, int maxLength) {
  edit.Visible = true;
  edit.MaxLength = maxLength;
}

}  // namespace

std::string ByteAndBitText(const TDataLocation& facts, TRadix radix) {
  // Without whole bytes the bits stand alone. 3 whole bytes and 4 last bits give both counts
  // joined by " and ". Callers deal with empty data first, which would otherwise read as a count
  // of 0 bits.
  if (facts.WholeBytes == 0) return radix.CountText(facts.LastBits, "bit");
  std::string text = radix.CountText(facts.WholeBytes, "byte");
  if (facts.LastBits > 0) text += " and " + radix.CountText(facts.LastBits, "bit");
  return text;
}

std::string DataLengthText(const TDataLocation& facts, TRadix radix) {
  return facts.StoredBytes() == 0 ? "Data none" : "Data length " + ByteAndBitText(facts, radix);
}

// Gives the pilot length the standard loader's timing has for this block's data, whatever type the
// block is stored as.
int StandardPilotLength(const TTape& tape, int32_t block) {
  const TDataLocation facts = tape.LocateData(block);
  const bool hasData = facts.StoredBytes() >= 1;
  // The first byte is read only when there is one; without data, DataOffset need not point at a
  // byte of this block.
  return StandardTiming::PilotLength(hasData, hasData ? tape.Image[facts.DataOffset] : 0);
}

void TBlockPanel::HideAll() {
  TControl* hidden[] = {&Panel1,    &Panel2,  &Panel3,  &Panel4,  &Button1, &Button2, &Button3, &ComboBox1,
                        &ComboBox2, &Edit1,   &Edit2,   &Edit3,   &Edit4,   &Edit5,   &Edit6,   &Edit7,
                        &Edit8,     &Memo1,   &Memo2,   &Memo3,   &Label1,  &Label2,  &Label3,  &Label4,
                        &Label5,    &Label6,  &Label7,  &Label8,  &Label9,  &Label10, &Label11, &Label22,
                        &Label23,   &Label24, &Label25, &Label27, &Label28};
  // Visibility is all that changes here; texts and enabled states stay.
  for (TControl* control : hidden) control->Visible = false;
  // ShowChecksumLine resets this as well, but it runs only for data blocks, so other layouts
  // depend on it being cleared here.
  Label11.Red = false;
  Memo2Enlarged = false;
}

// Shared by the types that end with a pause. The message layout calls it too and then changes both
// captions.
void TBlockPanel::ShowPauseRow() {
  Show(Label9, "Pause");
  ShowEdit(Edit7, 5);
  Show(Label25, "ms after this block");
}

void TBlockPanel::ShowMemo(TControl& caption, const char* text, TControl& memo, int maxLength,
                           bool wordWrap) {
  Show(caption, text);
  memo.Visible = true;
  memo.MaxLength = maxLength;
  memo.WordWrap = wordWrap;
}

// Shows block as if it had type id, which may differ from the stored type: ComboBox1Change passes
// the type the user picked. The tape is not changed. Each case only turns controls on, so HideAll
// has to come first.
void TBlockPanel::LayoutPanel(const TTape& tape, uint8_t id, int32_t block) {
  // Kept for ComboBox1Change, which lays the panel out again. Only the address is stored, so the
  // tape must outlive its use by the panel.
  Tape = &tape;
  Block = block;
  HideAll();
  const bool onBlock = block >= 1 && block <= tape.LastBlock;
  const bool dataId = onBlock && IsDecodableBlock(id);
  // HeaderEnabled is provisional here: for the four data types laid out by LayoutDataBlock,
  // ShowDataInfo later sets it by whether the block really holds a header.
  ViewAsEnabled = SystemVariablesVisible = HeaderEnabled = dataId;
  // Without a block the panel stays blank, with the views switched off just above.
  if (!onBlock) return;

  const TCustomInfoKind kind = id == idCustomInfo ? CustomInfoKind(tape, block) : TCustomInfoKind::Other;
  switch (id) {
    case idStandardSpeed:
    case idTurboSpeed:
    case idPureData:
    case idGeneralizedData: LayoutDataBlock(tape, id, block); break;
    case idPureTone:
      Show(Label2, "Pulse length");
      // Five characters are enough for 65535, the largest value of a 16-bit field.
      ShowEdit(Edit1, 5);
      Show(Label3, "Number of pulses");
      ShowEdit(Edit2, 5);
      break;
    case idPulseSequence:
      Show(Label1, "Pulse sequence");
      ShowEdit(Edit8, 2000);
      break;
    case idDirectRecording: {
      using namespace DirectRecordingLayout;
      const TBlockFields f(tape, block);
      Show(Label2, Radix().NumText(f.Get(TStatesPerSample)) + " T states per sample");
      const int64_t length = f.Get(DataLength);
      // All bytes but the last hold 8 samples, and the last holds UsedBits: 10 bytes with 3 used
      // bits make 9 * 8 + 3 = 75 samples. Length 0 is handled apart, as the formula would go
      // negative.
      Show(Label4, length == 0 ? "Data none"
                               : "Length " + Radix().CountText((length - 1) * 8 + f.Get(UsedBits), "sample"));
      ShowPauseRow();
      break;
    }
    case idC64RomData:
    case idC64TurboData: {
      const TDataLocation facts = tape.LocateData(block);
      Show(Label8, DataLengthText(facts, Radix()));
      break;
    }
    case idCswRecording: {
      using namespace CswRecordingLayout;
      const TBlockFields f(tape, block);
      const uint32_t compression = f.Get(Compression);
      Show(Label2, compression == 1   ? "RLE compression"
                   : compression == 2 ? "Z-RLE compression"
                                      : "Unknown compression");
      Show(Label4, "Sampling rate " + Radix().NumText(f.Get(SamplingRate)) + " Hz");
      Show(Label6, "Length " + Radix().CountText(f.Get(PulseCount), "pulse"));
      ShowPauseRow();
      break;
    }
    case idPause:
      Show(Label2, "Pause for");
      ShowEdit(Edit1, 5);
      Show(Label3, "ms");
      break;
    case idGroupStart:
      Show(Label1, "Group");
      ShowEdit(Edit8, 255);
      break;
    case idJump:
      Show(Label2, "Jump to block");
      ShowEdit(Edit1, 5);
      break;
    case idLoopStart:
      Show(Label2, "Repeat");
      ShowEdit(Edit1, 5);
      Show(Label3, "times");
      break;
    case idCallSequence:
      Show(Label1, "Call sequence");
      ShowEdit(Edit8, 0);
      break;
    case idSelectBlock: ShowMemo(Label22, "Selections", Memo1, 0, false); break;
    case idSetSignalLevel:
      Show(Label1, "Set signal");
      ComboBox2.Visible = true;
      break;
    case idTextDescription:
      Show(Label1, "Text");
      ShowEdit(Edit8, 255);
      break;
    case idMessage:
      ShowMemo(Label22, "Message", Memo1, 255, true);
      ShowPauseRow();
      // Must follow ShowPauseRow, which writes its own captions into these two labels.
      Label9.Text = "Display for";
      Label25.Text = "seconds";
      break;
    case idArchiveInfo:
      Panel1.Visible = true;
      ShowMemo(Label23, "Author(s)", Memo2, 255, true);
      ShowMemo(Label24, "Comment(s)", Memo3, 255, true);
      break;
    case idHardwareType: Panel3.Visible = true; break;
    case idCustomInfo:
      switch (kind) {
        case TCustomInfoKind::DecodeInfo:
          // Which script memos show is the stored record's business (FillPanel).
          Panel2.Visible = true;
          Memo2.MaxLength = Memo3.MaxLength = 0;
          Memo2.WordWrap = Memo3.WordWrap = false;
          break;
        case TCustomInfoKind::Pokes:
          ShowMemo(Label22, "General description", Memo1, 255, true);
          ShowMemo(Label23, "Trainer description", Memo2, 255, true);
          ShowMemo(Label24, "POKEs", Memo3, 0, false);
          Panel4.Visible = true;
          break;
        case TCustomInfoKind::Instructions:
          Show(Label1, "Instructions");
          Memo2.Visible = true;
          Memo2.MaxLength = 0;
          Memo2.WordWrap = true;
          // Set for this kind of record alone; HideAll takes it back at the next layout.
          Memo2Enlarged = true;
          break;
        case TCustomInfoKind::Other: break;
      }
      break;
    default: break;
  }
  // Blocks without editable fields have nothing to commit.
  const bool editable =
      id != idC64RomData && id != idC64TurboData &&
      (id != idCustomInfo || kind == TCustomInfoKind::DecodeInfo || kind == TCustomInfoKind::Pokes);
  // Types not named here get no buttons. The range also takes in the C64 blocks, which editable
  // rules out again, while direct and CSW recordings keep the buttons because their pause can be
  // edited.
  const bool inTable = (id >= idStandardSpeed && id <= idGeneralizedData) || id == idPause ||
                       id == idGroupStart || id == idJump || id == idLoopStart || id == idCallSequence ||
                       id == idSelectBlock || id == idSetSignalLevel ||
                       (id >= idTextDescription && id <= idHardwareType) || id == idCustomInfo;
  Button1.Visible = Button2.Visible = inTable && editable;
}

// id decides which timing controls show, while the data facts at the end come from the stored
// block. Label1 captions the type list, which ShowDataInfo fills and shows.
void TBlockPanel::LayoutDataBlock(const TTape& tape, uint8_t id, int32_t block) {
  Label1.Text = "Block type";
  Label1.Visible = true;
  switch (id) {
    case idStandardSpeed:
      // The standard loader's timings are fixed: shown as text, not fields.
      Show(Label2, "Pilot pulse " + Radix().NumText(StandardTiming::PilotPulse));
      Show(Label3, "Pilot length " + Radix().NumText(StandardPilotLength(tape, block)));
      Show(Label4, "Sync 1 pulse " + Radix().NumText(StandardTiming::Sync1));
      Show(Label5, "Sync 2 pulse " + Radix().NumText(StandardTiming::Sync2));
      Show(Label6, "Zero pulse " + Radix().NumText(StandardTiming::ZeroPulse));
      Show(Label7, "One pulse " + Radix().NumText(StandardTiming::OnePulse));
      break;
    case idTurboSpeed:
      Show(Label2, "Pilot pulse");
      Show(Label3, "Pilot length");
      Show(Label4, "Sync 1 pulse");
      Show(Label5, "Sync 2 pulse");
      // Turbo speed adds the pilot and sync fields, then falls through for the zero and one pulses
      // it shares with pure data.
      for (TControl* edit : {&Edit1, &Edit2, &Edit3, &Edit4}) ShowEdit(*edit, 5);
      [[fallthrough]];
    case idPureData:
      Show(Label6, "Zero pulse");
      Show(Label7, "One pulse");
      ShowEdit(Edit5, 5);
      ShowEdit(Edit6, 5);
      break;
    // Only generalized data gets here, since LayoutPanel calls this for four types and the other
    // three have their own cases.
    default:
      ShowMemo(Label22, "Pilot/sync symbol table", Memo1, 0, false);
      ShowMemo(Label23, "Pilot/sync stream", Memo2, 0, true);
      ShowMemo(Label24, "Data stream symbol table", Memo3, 0, false);
      break;
  }
  ShowPauseRow();
  Button3.Visible = true;
  ShowDataInfo(tape, id, block);
}
