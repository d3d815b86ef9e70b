// Opening the Data Window on a block or on the selection, and the checks of
// the edited data before it goes back into the block.
#include "views/data_window_open.h"

#include <algorithm>

#include "script/decode_info.h"
#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/consistency.h"
#include "tape/errors.h"
#include "tape/spectrum_header.h"
#include "views/data_window_parts.h"

namespace {

// Loads one block's data, or the joined data of the selected blocks, into the window, and later
// tells whether the edited data still fits its block. Both ways of opening run in the same order:
// PrepareDataWindow, then RawLastBits, then LoadData, then the choice of view and SwitchView. The
// settings must be in place before LoadData because it decrypts with them. For a single block the
// header just before it also supplies default addresses.
constexpr int64_t MaxStandardBytes = 65535;
constexpr int64_t MaxTurboBytes = 16777215;

// The previous header's defaults; true for a Program header.
bool ApplyHeaderDefaults(const TPreviousHeader& header, TDataW& window) {
  // Type -1, no header, falls to the default case and keeps the addresses from the decode
  // settings.
  switch (header.Type) {
    case 0:
      window.BaseAddress = window.ProgAddress = 23755;
      // The variables follow the program, whose length is Parameter2: 100 bytes put them at 23855.
      // The mask keeps the address in 16 bits.
      window.VarsAddress = (23755 + header.Parameter2) & 0xFFFF;
      return true;
    case 1:
    case 2:
      window.BaseAddress = 23759;
      window.ProgAddress = 23755;
      window.VarsAddress = 23756;
      return false;
    case 3: window.BaseAddress = header.Parameter1; return false;
    default: return false;
  }
}

}  // namespace

TPreviousHeader PreviousHeader(const TTape& tape, int block) {
  TPreviousHeader header;
  // Blocks count from 1, so block 1 has none before it.
  if (block - 1 < 1 || block - 1 > tape.LastBlock) return header;
  const uint8_t id = tape.BlockId(block - 1);
  if (id != idStandardSpeed && id != idTurboSpeed) return header;
  const TDataLocation location = tape.LocateData(block - 1);
  const uint8_t* data = tape.Image.data() + location.DataOffset;
  // The fields below are read only after this check, which keeps the offsets within a real header.
  if (!IsSpectrumHeader({data, size_t(location.StoredBytes())}, location.LastBits == 0)) return header;
  header.Type = data[1];
  header.Parameter1 = GetU16(data + 14);
  header.Parameter2 = GetU16(data + 16);
  return header;
}

TBlockBytes BlockBytes(const TTape& tape, int block) {
  const TDataLocation location = tape.LocateData(block);
  const uint8_t* first = tape.Image.data() + location.DataOffset;
  // A location marks a whole last byte with LastBits 0, the window with 8.
  return {std::vector<uint8_t>(first, first + location.StoredBytes()),
          location.LastBits > 0 ? location.LastBits : 8};
}

void PrepareDataWindow(TDataW& window, const TTape& tape, int block) {
  const TDecodeSettings settings = ResolveDecodeSettings(tape, block);
  // A record may store any 32-bit base; a loader can only use its low 16 bits.
  window.BaseAddress = settings.BaseAddress & 0xFFFF;
  {
    // Keeps the handlers of the two boxes from reacting before the remaining settings are in.
    TUpdating updating(window.Updating);
    // A decryption script takes precedence: the box stays off when there is one.
    window.ReverseOrderBox.Checked = settings.ReverseOrder && settings.DecryptScript.empty();
    window.FlipBytesBox.Checked = settings.FlipBytes;
  }
  window.GroupChecksum = settings.GroupChecksum;
  window.FlagCount = std::clamp(settings.FlagCount, 0, 254);
  window.ChecksumSize = settings.Checksum.Size;
  window.ChecksumPos = settings.Checksum.Pos;
  window.ChecksumScript = settings.Checksum.Script;
  window.DecryptScript = settings.DecryptScript;
  window.ExpectedChecksum = 0;
  window.StepCount = 1;
  window.StatusPanel.Text = window.ShowHex ? "Hex" : "Dec";
}

bool OpenBlockData(TDataW& window, const TTape& tape, int block, int view) {
  const uint8_t id = tape.BlockId(block);
  const TBlockBytes data = BlockBytes(tape, block);
  // Must come before PrepareDataWindow, so that a refusal leaves the window unchanged.
  if (id == idGeneralizedData && data.Bytes.empty()) return false;
  PrepareDataWindow(window, tape, block);
  window.RawLastBits = data.LastBits;
  // Any decryption runs here, with the base address of the decode settings;
  // the defaults chosen below move the addresses, not the data.
  window.LoadData(data.Bytes);

  const int64_t length = int64_t(data.Bytes.size());
  const TPreviousHeader header = PreviousHeader(tape, block);
  if (view < 0) {
    // A screen is 6144 bitmap bytes and 768 attributes, 6912 in all; up to three extra bytes are
    // tolerated. The length is tested first, so here the addresses stay those of the decode
    // settings.
    if (length >= 6912 && length <= 6915) {
      window.SelectView(dvScreen);
    } else if (IsSpectrumHeader(data.Bytes, data.LastBits == 8) &&
               (id == idStandardSpeed || id == idTurboSpeed)) {
      window.SelectView(dvHeader);
    } else {
      // The call also sets the addresses, even when it returns false and the dump is chosen.
      window.SelectView(ApplyHeaderDefaults(header, window) ? dvBasic : dvDump);
    }
  } else {
    const bool programHeader = ApplyHeaderDefaults(header, window);
    // Overrides the header's default, so it follows that call. Reversed data starts at the
    // screen's last address, 16384 + 6911 = 23295.
    if (view == dvScreen) window.BaseAddress = window.ReverseOrderBox.Checked ? 23295 : 16384;
    // Without a Program header the whole data is taken as the program, with the variables right
    // behind it.
    if (view == dvBasic && !programHeader) {
      window.BaseAddress = window.ProgAddress = 23755;
      window.VarsAddress = int32_t((23755 + length) & 0xFFFF);
    }
    window.SelectView(TDataView(std::clamp(view, int(dvDump), int(dvHeader))));
  }
  // Taken only now, because the branches above may have moved BaseAddress.
  window.DisStart = window.BaseAddress;
  window.DisLength = int32_t(std::min<int64_t>(length, 4096));
  window.SwitchView();
  window.UpdateLabels();
  return true;
}

std::optional<std::string> WriteBackError(const TTape& tape, int block, const TDataW& window) {
  const uint8_t id = tape.BlockId(block);
  switch (id) {
    case idStandardSpeed:
      if (window.RawLastBits < 8) return "Standard speed data must have the last byte 8-bit long";
      if (window.RawLength > MaxStandardBytes) return "Datablock too big for Standard speed data";
      return std::nullopt;
    case idTurboSpeed:
    case idPureData:
      // A partial last byte is accepted here, unlike for standard speed; only the size is limited.
      if (window.RawLength > MaxTurboBytes) return "Datablock too big for Turbo loading/Pure data";
      return std::nullopt;
    case idGeneralizedData: {
      // The data alphabet size: the ASD byte of the block's data symbol table.
      const int asd = int(TBlockFields(tape, block).Get(GeneralizedLayout::Asd));
      // Counted in 64 bits, since eight times the byte count may not fit in 32.
      const int64_t bits = window.RawLastBits == 8 ? int64_t(window.RawLength) * 8
                                                   : (int64_t(window.RawLength) - 1) * 8 + window.RawLastBits;
      try {
        // A stored size of 0 means 256 symbols. A failed check arrives as an exception and its
        // text becomes the message.
        CheckDataSymbols(asd == 0 ? 256 : asd, bits,
                         std::span(window.RawData.data(), size_t(window.RawLength)), window.Radix());
      } catch (const EConvertError& e) {
        return std::string(e.what());
      }
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

TViewSelDlg::TViewSelDlg() { SkipFirstEdit.Text = SkipLastEdit.Text = "0"; }

std::optional<TDataMessage> TViewSelDlg::OKClick() {
  try {
    // Both fields are parsed into locals first, so an error in the second leaves both accepted
    // values unchanged.
    const int32_t first = Radix.ParseNumInRange(SkipFirstEdit.Text, 0, 65535);
    const int32_t last = Radix.ParseNumInRange(SkipLastEdit.Text, 0, 65535);
    SkipFirst = first;
    SkipLast = last;
  } catch (const EConvertError& e) {
    return TDataMessage{e.what(), "Convert error"};
  }
  return std::nullopt;
}

std::vector<int> SelectedDataBlocks(const TTape& tape, const TBlockLooks& looks) {
  std::vector<int> blocks;
  for (int i = 1; i <= tape.LastBlock; ++i) {
    if (!HasFlag(looks, i, bfSelected)) continue;
    const uint8_t id = tape.BlockId(i);
    if (IsDecodableBlock(id)) {
      blocks.push_back(i);
    } else if (id == idGroupStart && HasFlag(looks, i, bfCollapsed)) {
      // A collapsed group stands for every data block inside it.
      int j = i + 1;
      for (; j <= tape.LastBlock && tape.BlockId(j) != idGroupEnd; ++j)
        if (IsDecodableBlock(tape.BlockId(j))) blocks.push_back(j);
      // The scan resumes after the group's end, so inner blocks that are selected too are not
      // added twice. A group without an end runs to the last block.
      i = j;
    }
  }
  return blocks;
}

TJoinedData JoinSelected(const TTape& tape, const TBlockLooks& looks, int32_t skipFirst, int32_t skipLast) {
  TJoinedData joined;
  int64_t wholeBytes = 0;
  int lastBits = 0;
  for (const int block : SelectedDataBlocks(tape, looks)) {
    // Set before the skips are applied, so a block that gives no bytes can still supply the
    // window's settings.
    if (joined.FirstBlock == 0) joined.FirstBlock = block;
    const TDataLocation location = tape.LocateData(block);
    int64_t c = location.WholeBytes;
    int x = location.LastBits;
    // With 10 whole bytes and 3 bits, skipping 2 leaves 10 + 1 - 2 = 9 whole bytes and no partial
    // one.
    if (skipLast > 0) {
      if (x == 0) {
        c -= skipLast;
      } else {
        // The partial byte counts as one of the skipped bytes.
        x = 0;
        c = c + 1 - skipLast;
      }
    }
    // A block with no bytes left after the skipped ones gives nothing.
    if (c + (x > 0 ? 1 : 0) <= skipFirst) continue;
    // May reach 0 while x is positive: 5 whole bytes and 3 bits with 5 skipped leave just the 3
    // bits.
    c -= skipFirst;
    AppendBits(joined.Bytes, wholeBytes, lastBits, x, c, tape.Image.data() + location.DataOffset + skipFirst);
  }
  joined.LastBits = lastBits > 0 ? lastBits : 8;
  return joined;
}

bool OpenSelectedData(TDataW& window, const TTape& tape, const TJoinedData& joined) {
  if (joined.FirstBlock == 0) return false;
  PrepareDataWindow(window, tape, joined.FirstBlock);
  // Must follow PrepareDataWindow, which sets GroupChecksum from the first block.
  window.GroupChecksum = true;
  window.RawLastBits = joined.LastBits;
  window.LoadData(joined.Bytes);
  const size_t length = joined.Bytes.size();
  window.SelectView(length >= 6912 && length <= 6915 ? dvScreen : dvDump);
  window.SwitchView();
  window.UpdateLabels();
  return true;
}
