// The Data Window's file actions ("Append file", "Save to file", "Save to
// SCR") and the status bar's radix switch.
#include <fstream>
#include <iterator>

#include "tape/auxproc.h"
#include "views/data_window.h"

namespace {

// Appends a file to the raw data, writes the visible bytes or a screen image to a file, and
// switches the number radix. File errors come back as a message, and nullopt means success.
// Appending works on RawData and then rebuilds through DataChanged, whereas saving takes the data
// as the views show it.
constexpr std::streamoff MaxAppendedFile = 524288;

std::optional<TDataMessage> WriteBytes(const std::string& fileName, const uint8_t* bytes, size_t count) {
  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(bytes), std::streamsize(count));
  // Closing flushes the buffer, so a write error that shows up only then is still caught by the
  // test below.
  if (file) file.close();
  if (!file) return TDataMessage{"Error writing the file " + fileName, "Save error"};
  return std::nullopt;
}

}  // namespace

std::optional<TDataMessage> TDataW::AppendFile(const std::string& fileName) {
  const TDataMessage cannotRead{"Cannot read file " + fileName, "Load error"};
  std::ifstream file(fileName, std::ios::binary | std::ios::ate);
  if (!file) return cannotRead;
  // The file was opened at its end, so the position is its size.
  const std::streamoff size = file.tellg();
  if (size < 0) return cannotRead;
  if (size > MaxAppendedFile) return TDataMessage{"File too big", "Load error"};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  file.seekg(0);
  // RawData is touched only after the whole file has been read.
  if (!file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) return cannotRead;
  RawData.insert(RawData.end(), bytes.begin(), bytes.end());
  RawLength = int32_t(RawData.size());
  RawLastBits = 8;  // a partial last byte becomes a full one
  DataChanged();
  return std::nullopt;
}

std::optional<TDataMessage> TDataW::SaveToFile(const std::string& fileName) const {
  return WriteBytes(fileName, VisibleData.data(), size_t(VisibleLength));
}

std::optional<TDataMessage> TDataW::SaveToScr(const std::string& fileName) const {
  const std::vector<uint8_t> scr = ScrBytes();
  return WriteBytes(fileName, scr.data(), scr.size());
}

void TDataW::RadixClick() {
  ShowHex = !ShowHex;
  StatusPanel.Text = ShowHex ? "Hex" : "Dec";
  UpdateLabels();
  if (SelectedView() == dvDump) {
    // Digit position 3 exists only in decimal, and RefreshDump has to take the new column widths.
    if (EditPos >= 1 && EditPos <= 3) EditPos = 1;
    RefreshDump();
  } else {
    RefreshView();
  }
}
