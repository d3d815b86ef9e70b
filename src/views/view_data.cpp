// What the Data Window shows of a block right after the main window opened it:
// the start settings of the block's decode info, the shown and visible data,
// the opener's default addresses and the data's own system variables.
#include "views/view_data.h"

#include <algorithm>

#include "script/decode_info.h"
#include "script/decrypt.h"
#include "tape/auxproc.h"
#include "tape/catalogue.h"
#include "tape/errors.h"

namespace {

constexpr int ViewDump = 0, ViewScreen = 1, ViewBasic = 2, ViewHeader = 5;

// The data as stored: RawData with RawLength bytes, RawLastBits used bits of
// the last one.
struct TRawData {
  std::vector<uint8_t> Bytes;
  int LastBits = 8;
};

TRawData RawDataOf(const TTape& tape, int block) {
  const TDataLocation location = tape.LocateData(block);
  TRawData raw;
  const uint8_t* first = tape.Image.data() + location.DataOffset;
  raw.Bytes.assign(first, first + location.StoredBytes());
  raw.LastBits = location.LastBits > 0 ? location.LastBits : 8;
  return raw;
}

uint8_t ReversedBits(uint8_t b) {
  b = uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// The Data Window's state that decides the visible data.
struct TWindowState {
  TDecodeSettings Settings;
  bool HideFlag = false;
  bool HideChecksum = false;
  bool Decrypt = false;
};

// The hide options as opening sets them: on for a flag count and a checksum
// size that are not 0, then off where the data is too short for them or (the
// checksum) ends in a partial byte.
void SetHideOptions(TWindowState& state, const TRawData& raw) {
  const int64_t length = int64_t(raw.Bytes.size());
  const TDecodeSettings& s = state.Settings;
  if (length == 0) {
    state.HideFlag = state.HideChecksum = false;
  } else if (raw.LastBits < 8) {
    state.HideChecksum = false;
    state.HideFlag = s.FlagCount > 0 && length - 1 >= s.FlagCount;
  } else {
    state.HideFlag = s.FlagCount > 0 && length >= s.FlagCount;
    state.HideChecksum = s.Checksum.Size > 0 && length >= s.Checksum.Size;
  }
}

// The visible data without decryption: flag bytes and the checksum taken out,
// then the order reversed.
void HideAndReverse(const TWindowState& state, const std::vector<uint8_t>& shown, int rawLastBits,
                    TViewData& view) {
  const int64_t length = int64_t(shown.size());
  const int64_t s = state.HideFlag ? state.Settings.FlagCount : 0;
  int64_t visible = length - s;
  view.LastBits = rawLastBits;
  if (visible < 1) {
    visible = 0;
    view.LastBits = 8;
  }
  view.Bytes.clear();
  const TChecksumParams& checksum = state.Settings.Checksum;
  const int64_t p = checksum.Pos < 0 ? checksum.Pos + length : checksum.Pos;
  if (state.HideChecksum && checksum.Size > 0 && p >= s && p < length) {
    view.Bytes.assign(shown.begin() + s, shown.begin() + p);
    const int64_t after = length - p - checksum.Size;
    if (after > 0) view.Bytes.insert(view.Bytes.end(), shown.begin() + p + checksum.Size, shown.end());
    if (after < 1) view.LastBits = 8;
  } else if (visible > 0) {
    view.Bytes.assign(shown.begin() + s, shown.end());
  }
  if (state.Settings.ReverseOrder) std::reverse(view.Bytes.begin(), view.Bytes.end());
}

// RebuildVisible: the decryption run when it is on, else hiding and reversal.
void RebuildVisible(const TWindowState& state, const std::vector<uint8_t>& shown, int rawLastBits,
                    TViewData& view) {
  view.Decrypted = view.DecryptFailed = false;
  view.ReverseOrder = state.Settings.ReverseOrder;
  if (state.Decrypt) {
    std::vector<uint8_t> output(std::max<size_t>(shown.size(), 65536));
    const TDecryptResult result =
        RunDecryption(state.Settings.DecryptScript, shown, rawLastBits, view.BaseAddress, output);
    if (!result.Failed) {
      output.resize(size_t(result.Length));
      view.Bytes = std::move(output);
      view.LastBits = result.LastBits;
      view.Decrypted = true;
      view.ReverseOrder = false;  // decrypted output is never reversed
      return;
    }
    view.DecryptFailed = true;
  }
  HideAndReverse(state, shown, rawLastBits, view);
}

// A standard header just before the block: 19 whole data bytes of an ID 0x10
// or 0x11 block whose flag byte is 0.
struct THeader {
  int Type = -1;  // -1 none; 0 Program, 1 and 2 arrays, 3 Bytes
  int Parameter1 = 0;
  int Parameter2 = 0;
};

THeader PreviousHeader(const TTape& tape, int block) {
  THeader header;
  if (block - 1 < 1) return header;
  const uint8_t id = tape.BlockId(block - 1);
  if (id != idStandardSpeed && id != idTurboSpeed) return header;
  const TDataLocation location = tape.LocateData(block - 1);
  if (location.WholeBytes != 19 || location.LastBits != 0) return header;
  const uint8_t* data = tape.Image.data() + location.DataOffset;
  if (data[0] != 0) return header;
  header.Type = data[1];
  header.Parameter1 = GetU16(data + 14);
  header.Parameter2 = GetU16(data + 16);
  return header;
}

// The previous header's defaults for the base address, PROG and VARS; true
// for a Program header.
bool ApplyHeaderDefaults(const THeader& header, TViewData& view) {
  switch (header.Type) {
    case 0:
      view.BaseAddress = 23755;
      view.ProgAddress = 23755;
      view.VarsAddress = (23755 + header.Parameter2) & 0xFFFF;
      return true;
    case 1:
    case 2:
      view.BaseAddress = 23759;
      view.ProgAddress = 23755;
      view.VarsAddress = 23756;
      return false;
    case 3: view.BaseAddress = header.Parameter1; return false;
    default: return false;
  }
}

// The first view and the default addresses the opener sets.
void ChooseInitialView(const TTape& tape, int block, int requested, const TRawData& raw, TViewData& view) {
  const int64_t length = int64_t(raw.Bytes.size());
  const THeader header = PreviousHeader(tape, block);
  if (requested < 0) {
    const uint8_t id = tape.BlockId(block);
    if (length >= 6912 && length <= 6915) {
      view.View = ViewScreen;
    } else if (raw.LastBits == 8 && length == 19 && (id == idStandardSpeed || id == idTurboSpeed) &&
               raw.Bytes[0] == 0 && raw.Bytes[1] <= 3) {
      view.View = ViewHeader;
    } else {
      view.View = ApplyHeaderDefaults(header, view) ? ViewBasic : ViewDump;
    }
    return;
  }
  const bool programHeader = ApplyHeaderDefaults(header, view);
  if (requested == ViewScreen) view.BaseAddress = view.ReverseOrder ? 23295 : 16384;
  if (requested == ViewBasic && !programHeader) {
    view.BaseAddress = 23755;
    view.ProgAddress = 23755;
    view.VarsAddress = int32_t((23755 + length) & 0xFFFF);
  }
  view.View = requested;
}

// PROG and VARS from the system variables at 23635 and 23627, when the data
// covers both bytes of them.
void ReadSystemVariables(TViewData& view) {
  const auto word = [&view](int32_t address) -> std::optional<int32_t> {
    const int64_t low = view.AddressIndex(address), high = view.AddressIndex(address + 1);
    if (low < 0 || high < 0) return std::nullopt;
    return view.Bytes[size_t(low)] | (view.Bytes[size_t(high)] << 8);
  };
  if (const auto prog = word(23635)) view.ProgAddress = prog;
  if (const auto vars = word(23627)) view.VarsAddress = vars;
}

}  // namespace

int32_t TViewData::FirstAddress() const {
  if (!ReverseOrder) return BaseAddress;
  return int32_t(((BaseAddress - int64_t(Bytes.size()) + 1) % 65536 + 65536) % 65536);
}

int64_t TViewData::AddressIndex(int32_t address) const {
  const int64_t length = int64_t(Bytes.size());
  int64_t index = 0;
  if (ReverseOrder) {
    index = int64_t(address) - BaseAddress + length - 1;
    if (address > BaseAddress) index -= 65536;
  } else {
    index = int64_t(address) - BaseAddress;
    if (address < BaseAddress) index += 65536;
  }
  return index >= 0 && index < length ? index : -1;
}

TViewData ViewDataOf(const TTape& tape, int block, const TViewDataOptions& options) {
  if (block < 1 || block > tape.LastBlock || !IsDecodableBlock(tape.BlockId(block))) {
    throw EConvertError("Block " + NumText(block) + " is not a data block");
  }
  const TRawData raw = RawDataOf(tape, block);
  if (tape.BlockId(block) == idGeneralizedData && raw.Bytes.empty()) {
    throw EConvertError("Block " + NumText(block) + " holds no data");
  }

  TWindowState state;
  state.Settings = ResolveDecodeSettings(tape, block);
  if (options.Raw) {
    // Nothing hidden and nothing transformed: the stored bytes as they are.
    state.Settings.FlipBytes = state.Settings.ReverseOrder = false;
    state.Settings.DecryptScript.clear();
  } else {
    SetHideOptions(state, raw);
    state.Decrypt = !state.Settings.DecryptScript.empty();
  }

  TViewData view;
  // The window's base address is a 16-bit address; a record may store any
  // 32-bit value, of which a loader could only use the low 16 bits.
  view.BaseAddress = state.Settings.BaseAddress & 0xFFFF;
  std::vector<uint8_t> shown = raw.Bytes;
  if (state.Settings.FlipBytes) std::transform(shown.begin(), shown.end(), shown.begin(), ReversedBits);
  RebuildVisible(state, shown, raw.LastBits, view);

  ChooseInitialView(tape, block, options.View, raw, view);
  ReadSystemVariables(view);
  if (options.BaseAddress) {
    view.BaseAddress = *options.BaseAddress & 0xFFFF;
    RebuildVisible(state, shown, raw.LastBits, view);
  }
  return view;
}
