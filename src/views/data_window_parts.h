// Small helpers shared by the Data Window model's source files.
#pragma once

#include <cstdint>
#include <string>

#include "views/data_window.h"

// Raises the model's updating flag for a scope: handlers return at once
// while the program sets controls.
class TUpdating {
 public:
  explicit TUpdating(bool& flag) : Flag(flag), Old(flag) { Flag = true; }
  ~TUpdating() { Flag = Old; }
  TUpdating(const TUpdating&) = delete;
  TUpdating& operator=(const TUpdating&) = delete;

 private:
  bool& Flag;
  bool Old;
};

// The program sets a field's text: it is no longer modified by the user.
inline void SetText(TDataControl& field, std::string text) {
  field.Text = std::move(text);
  field.Modified = false;
}

// The top `bits` bits (1..8) of a byte: 0x80, 0xC0, ... 0xFF.
inline uint8_t LastByteMaskOf(int bits) { return uint8_t(0xFF00 >> bits); }
