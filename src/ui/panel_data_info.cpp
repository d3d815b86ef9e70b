// The data facts of a data block in the editor panel: the block-type list,
// the data length, the flag byte and the checksum line.
#include <string>

#include "script/checksum.h"
#include "script/decode_info.h"
#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/spectrum_header.h"
#include "ui/block_panel.h"
#include "ui/panel_texts.h"

namespace {

// A checksum value of size bytes in the form of the checksum line.
std::string ChecksumValueText(int size, uint32_t value, TRadix radix) {
  switch (size) {
    case 1: return radix.ByteText(uint8_t(value));
    case 2: return radix.WordText(uint16_t(value));
    default: return radix.NumText(value);
  }
}

const char* ChecksumNoun(int size) {
  switch (size) {
    case 1: return "Checksum byte ";
    case 2: return "Checksum word ";
    case 3: return "Checksum 3-byte ";
    default: return "Checksum dword ";
  }
}

// True when block holds a ZX Spectrum header: the views offer "Header" then.
bool HoldsSpectrumHeader(const TTape& tape, int32_t block, const TDataLocation& facts) {
  const uint8_t id = tape.BlockId(block);
  if (id != idStandardSpeed && id != idTurboSpeed) return false;
  return IsSpectrumHeader({tape.Image.data() + facts.DataOffset, size_t(facts.StoredBytes())},
                          facts.LastBits == 0);
}

}  // namespace

void TBlockPanel::ShowDataInfo(const TTape& tape, uint8_t id, int32_t block) {
  // The facts always describe the stored block, whatever type is shown.
  const TDataLocation facts = tape.LocateData(block);

  // The standard loader takes whole bytes only, and at most a WORD of them.
  StandardSpeedOmitted = facts.LastBits == 0 && facts.WholeBytes <= 65535 ? 0 : 1;
  ComboBox1.Items = {"Turbo speed", "Pure data", "Generalized data"};
  if (StandardSpeedOmitted == 0) ComboBox1.Items.insert(ComboBox1.Items.begin(), "Standard speed");
  const int choice = id == idStandardSpeed ? 0 : id == idTurboSpeed ? 1 : id == idPureData ? 2 : 3;
  ComboBox1.ItemIndex = choice - StandardSpeedOmitted;
  ComboBox1.Visible = true;

  Label8.Visible = true;
  Label10.Visible = false;
  Label11.Visible = false;
  const uint8_t first = facts.StoredBytes() > 0 ? tape.Image[facts.DataOffset] : 0;
  if (facts.StoredBytes() == 0) {
    Label8.Text = "Data none";
  } else if (id == idGeneralizedData) {
    // A block of another type is shown as the 1-bit symbols it would become.
    const bool stored = tape.BlockId(block) == idGeneralizedData;
    const int64_t symbols = stored ? TBlockFields(tape, block).Get(GeneralizedLayout::Totd)
                                   : facts.WholeBytes * 8 + facts.LastBits;
    const int bits = stored ? facts.BitsPerSymbol : 1;
    Label8.Text = "Data length " + Radix().NumText(symbols) + " of " + Radix().NumText(bits) +
                  "-bit symbols, takes " + ByteAndBitText(facts, Radix());
    if (facts.WholeBytes > 0) {
      Label10.Text = "(Flag byte " + Radix().ByteText(first) + ")";
      Label10.Visible = true;
      ShowChecksumLine(tape, block, facts);
    }
  } else {
    Label8.Text = DataLengthText(facts, Radix());
    if (id != idPureData) {
      Label10.Text = "Flag byte " + Radix().ByteText(first);
      Label10.Visible = true;
    }
    if (facts.WholeBytes > 0) ShowChecksumLine(tape, block, facts);
  }
  HeaderEnabled = HoldsSpectrumHeader(tape, block, facts);
}

void TBlockPanel::ShowChecksumLine(const TTape& tape, int32_t block, const TDataLocation& facts) {
  Label11.Visible = false;
  Label11.Red = false;
  if (Looks && HasFlag(*Looks, block, bfGroupChecksum)) return;
  TScriptMachine fresh;
  const TBlockChecksum check =
      CheckBlockChecksum(Machine ? *Machine : fresh, tape, block, ScriptStop ? *ScriptStop : TStopPoll{});
  // A group checksum covers the block's data only together with its group.
  if (check.GroupCovered) return;
  const int size = check.Params.Size;
  if (size == 0 || size > 4 || size >= facts.WholeBytes) return;
  if (FindDecodeInfo(tape, block).Index == 0 && facts.LastBits > 0) return;
  const int64_t stored = facts.StoredBytes();
  const int64_t at = check.Params.Pos < 0 ? check.Params.Pos + stored : check.Params.Pos;
  if (at < 0 || at + size > stored) return;

  uint32_t value = 0;
  for (int k = size - 1; k >= 0; --k) value = value << 8 | tape.Image[facts.DataOffset + at + k];
  Label11.Text = ChecksumNoun(size) + ChecksumValueText(size, value, Radix());
  if (!check.Passed) {
    // A script that did not finish has no value to offer.
    if (check.HasExpected)
      Label11.Text += " (should be " + ChecksumValueText(size, check.Expected, Radix()) + ")";
    Label11.Red = true;
  }
  Label11.Visible = true;
}
