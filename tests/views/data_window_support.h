// A Data Window model loaded with hand-made data, as the opener leaves it.
#pragma once

#include <cstdint>

#include "support/tape_builder.h"
#include "views/data_window.h"

struct TWindowSpec {
  int FlagCount = 0;
  int ChecksumSize = 0;
  int ChecksumPos = -1;
  int LastBits = 8;
  int32_t BaseAddress = 16384;
  bool Flip = false;
  bool Reverse = false;
  Bytes DecryptScript = {};
  TDataView View = dvDump;
};

// Opened like the main window does: settings, LoadData, view, labels, refresh.
inline void Open(TDataW& window, const Bytes& data, const TWindowSpec& spec = {}) {
  window.FlagCount = spec.FlagCount;
  window.ChecksumSize = spec.ChecksumSize;
  window.ChecksumPos = spec.ChecksumPos;
  window.BaseAddress = spec.BaseAddress;
  window.DecryptScript = spec.DecryptScript;
  window.FlipBytesBox.Checked = spec.Flip;
  window.ReverseOrderBox.Checked = spec.Reverse;
  window.RawLastBits = spec.LastBits;
  window.LoadData(data);
  window.SelectView(spec.View);
  window.SwitchView();
  window.UpdateLabels();
  window.RefreshView();
}

inline Bytes Visible(const TDataW& window) {
  return Bytes(window.VisibleData.begin(), window.VisibleData.begin() + window.VisibleLength);
}
