// A Data Window model loaded with hand-made data, as the opener leaves it.
#pragma once

#include <cstdint>

#include "support/tape_builder.h"
#include "views/data_window.h"

struct TWindowSetup {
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
inline void Open(TDataW& window, const Bytes& data, const TWindowSetup& setup = {}) {
  window.FlagCount = setup.FlagCount;
  window.ChecksumSize = setup.ChecksumSize;
  window.ChecksumPos = setup.ChecksumPos;
  window.BaseAddress = setup.BaseAddress;
  window.DecryptScript = setup.DecryptScript;
  window.FlipBytesBox.Checked = setup.Flip;
  window.ReverseOrderBox.Checked = setup.Reverse;
  window.RawLastBits = setup.LastBits;
  window.LoadData(data);
  window.SelectView(setup.View);
  window.SwitchView();
  window.UpdateLabels();
  window.RefreshView();
}

inline Bytes Visible(const TDataW& window) {
  return Bytes(window.VisibleData.begin(), window.VisibleData.begin() + window.VisibleLength);
}
