// The Data Window without widgets: the data of one block (or of several
// joined), the transformations that turn the stored bytes into the bytes the
// views show, bit and byte editing, the dump with its cursor and typing, the
// search, the screen, system variables and header views, and the file
// actions. The Qt dialog mirrors the control records below and forwards the
// user's input to the handlers; the command-line tool drives the same model.
//
// To be used as follows (the opener, data_window_open.h, does steps 1..3):
//   1. set the decode settings (BaseAddress, FlagCount, Checksum...,
//      GroupChecksum, FlipBytesBox/ReverseOrderBox.Checked, StepCount = 1)
//      and RawLastBits, then LoadData(bytes);
//   2. pick the view (ViewList.ItemIndex), SwitchView(), UpdateLabels();
//   3. RefreshView() and show the window; the user's input arrives at the
//      handlers (...Click, ...Enter, Dump..., Pattern..., Header...).
// Handlers that parse a field throw EConvertError with the message to show
// under "Input error" and change nothing. Handlers that end in another
// message box return it as a TDataMessage.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "script/interpreter.h"
#include "tape/auxproc.h"

// The views, in the order of the "View as" list.
enum TDataView : int {
  dvDump = 0,
  dvScreen = 1,
  dvBasic = 2,
  dvDisassembly = 3,
  dvSystemVariables = 4,
  dvHeader = 5,
};

// One control of the window as the widget shows it.
struct TDataControl {
  std::string Text;  // caption of a label, box or button; text of a field
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
  bool Modified = false;  // the user changed Text since the program last set it
  bool Red = false;       // drawn in red instead of the normal text colour
};

// A list (the "View as" list, the header's "Type" list).
struct TDataList {
  std::vector<std::string> Items;
  int ItemIndex = 0;
  bool Visible = true;
};

// A message box the window shows: its text and caption.
struct TDataMessage {
  std::string Text;
  std::string Title;
  bool operator==(const TDataMessage&) const = default;
};

// Keys the dump handles itself.
enum class TDumpKey { Tab, PageUp, PageDown, Home, End, Left, Right, Up, Down };

// How one character of a dump line is painted.
enum class TDumpInk : uint8_t {
  Normal,             // black on white
  Inverse,            // white on black: the character of a byte with bit 7 set
  Cursor,             // yellow on blue: the cursor byte
  CursorEdit,         // yellow on red: the digit or character being edited
  CursorInverse,      // blue on yellow: the cursor's character with bit 7 set
  CursorEditInverse,  // red on yellow: the same while the character column is edited
};

// One line of the dump as it is painted: Text holds one byte per character
// (digits, blanks and separators in ASCII, the character column in the
// Spectrum's character codes), Ink one entry per character.
struct TDumpLine {
  std::string Text;
  std::vector<TDumpInk> Ink;
};

// A 256x192 picture, 32 bits per pixel (0x00RRGGBB), row by row.
struct TScreenPicture {
  static constexpr int Width = 256, Height = 192;
  std::vector<uint32_t> Pixels = std::vector<uint32_t>(Width * Height, 0);
  uint32_t At(int x, int y) const { return Pixels[size_t(y) * Width + size_t(x)]; }
};

// Size of a screen file: the bitmap and the attributes from address 16384.
inline constexpr int ScrFileSize = 6912;

class TDataW {
 public:
  TDataW();

  // ---- Data model ------------------------------------------------------------
  std::vector<uint8_t> RawData;      // the data as it will be written back (RawLength bytes)
  int32_t RawLength = 0;             // a partial last byte counts as one
  int32_t RawLastBits = 8;           // used (most significant) bits of the last byte, 1..8
  std::vector<uint8_t> ShownData;    // RawData, each byte bit-reversed under "Flip bytes"
  std::vector<uint8_t> VisibleData;  // capacity max(RawLength, 65536): the bytes the views show
  int32_t VisibleLength = 0;
  int32_t VisibleLastBits = 8;
  int32_t BaseAddress = 16384;  // 0..65535
  int32_t StepCount = 1;        // the Drop/Add/Shift count
  bool HideFlag = false;
  bool HideChecksum = false;
  int32_t FlagCount = 1;                // 0..254
  int32_t ChecksumSize = 1;             // 0..4
  int32_t ChecksumPos = -1;             // negative: from the end
  std::vector<uint8_t> ChecksumScript;  // empty: plain XOR
  uint32_t ExpectedChecksum = 0;
  std::vector<uint8_t> DecryptScript;  // empty: no decryption
  bool GroupChecksum = false;
  int32_t ProgAddress = 23755, VarsAddress = 23755;
  int32_t DisStart = 16384, DisLength = 0;
  int32_t Cursor = 0;   // index in VisibleData of the dump cursor
  int32_t EditPos = 0;  // 0 read-only; 1..3 digit; 4 character column
  int32_t DumpBase = 16384;
  int32_t AddrWidth = 4, ByteWidth = 2;
  std::array<int, 32> Pattern{};  // byte values, -1 a wildcard
  int PatternLength = 0;
  int PatternDigit = 0;
  TScreenPicture ScreenBitmap, FlashBitmap;
  int FlashPhase = 0;
  bool FlashTimerOn = false;  // the 320 ms flash timer runs
  bool CameFromDump = false;
  bool Updating = false;
  bool DecryptFailed = false;  // the last decryption run did not finish: the data is shown undecrypted
  int PageLines = 16;          // dump lines per page, set by the widget
  // Asked while a script runs; true stops it (Escape). Empty: a bounded run.
  TStopPoll StopPoll;
  // The machine the decryption and checksum scripts run on: the owner's (the
  // main window's, one command's), so that what a script leaves in it reaches
  // the owner's next script wherever that runs. Null: the window's own.
  TScriptMachine* Machine = nullptr;
  // The window's own display radix, kept from one showing to the next
  // whatever the main window's radix is (the main window starts it in hex).
  bool ShowHex = false;
  // False keeps "OK" disabled: tapes are locked, or the data is for viewing only.
  bool EditingUnlocked = true;
  TRadix Radix() const { return TRadix{ShowHex}; }

  // ---- Controls --------------------------------------------------------------
  TDataControl BaseAddressEdit, CountEdit;
  TDataList ViewList;
  TDataControl FlipBytesBox, ReverseOrderBox, HideFlagBox, HideChecksumBox, DecryptBox;
  TDataControl RawLengthLabel, LengthLabel;
  // Second row: PROG/VARS (BASIC), Start/Length (disassembly), Current address (dump).
  TDataControl ProgLabel, ProgEdit, VarsLabel, VarsEdit;
  TDataControl StartLabel, StartEdit, DisLengthLabel, DisLengthEdit;
  TDataControl CurrentAddressLabel, CurrentAddressEdit;
  std::array<TDataControl, 3> OptionBox;  // shared by the BASIC, disassembly and screen views
  TDataControl SearchRow;                 // the search row as a whole (visibility)
  TDataControl NumPatternEdit, CharPatternEdit, FindFirstButton, FindNextButton, FindPrevButton;
  int NumPatternCaret = 0;  // caret position in NumPatternEdit
  TDataControl UpperPanel;  // everything above the main area
  TDataControl DumpList, TextArea, Picture, SaveToScrButton, HeaderPanel;
  std::vector<std::string> TextLines;  // the text area's lines
  int DumpLineCount = 0;               // lines of the dump list
  int DumpSelectedLine = 0;
  // Bit row then byte row: Drop, Add, Shift left, Shift right.
  TDataControl BitDropButton, BitAddButton, BitShiftLeftButton, BitShiftRightButton;
  TDataControl ByteDropButton, ByteAddButton, ByteShiftLeftButton, ByteShiftRightButton;
  std::array<TDataControl, 8> LastByteMask;  // bits 7..0 of the last byte, left to right
  TDataControl ChecksumLabel;
  TDataControl AppendFileButton, SaveToFileButton, OkButton;
  TDataControl StatusPanel;  // "Dec" or "Hex"
  // Header panel.
  TDataList TypeList;
  TDataControl NameEdit, HeaderStartLabel, HeaderStartEdit, HeaderLengthEdit, ThirdLabel, ThirdEdit;
  TDataControl CommitButton, RevertButton;

  // ---- Opening and rebuilding ------------------------------------------------
  // Takes count bytes as the new RawData (RawLastBits set by the caller) and
  // sets the hide options, the boxes, the sizes, the cursor and the shown data.
  void LoadData(std::span<const uint8_t> bytes);
  // ShownData from RawData (flipped or copied), then RebuildVisible.
  void RebuildShown();
  // VisibleData from ShownData: decryption, or hiding flag and checksum bytes
  // and reversal.
  void RebuildVisible();
  // Enables the buttons and hide boxes by the data's length.
  void UpdateControls();
  // The fields, length labels, hide boxes, checksum line, last byte mask,
  // the "Header" item, PROG/VARS from the data and the second row's fields.
  void UpdateLabels();
  // Shows the controls of the selected view.
  void SwitchView();
  // Redraws the selected view (stops the flash timer first).
  void RefreshView();

  // True when the visible data is the decryption's output.
  bool Decrypting() const;
  // True when the visible data is in reverse order (never for decrypted data).
  bool Reversed() const;
  // Index in VisibleData of 16-bit address a, or -1.
  int32_t AddressIndex(int32_t a) const;
  // Address of VisibleData[0] as an int (may be negative or above 65535).
  int32_t FirstAddress() const;
  // The view selected in ViewList (dvDump..dvHeader).
  TDataView SelectedView() const;
  // Selects a view by its kind; "Header" only when the list offers it.
  void SelectView(TDataView view);

  // ---- Option and field handlers ---------------------------------------------
  void FlipBytesClick(bool checked);
  void ReverseOrderClick(bool checked);
  void HideFlagClick(bool checked);
  void HideChecksumClick(bool checked);
  void DecryptClick(bool checked);
  // Enter in the base address field: parses a modified field (0..65535).
  void BaseAddressEnter();
  // The spin buttons: +1 or -1 modulo 65536.
  void BaseAddressSpin(int delta);
  // A new item of the "View as" list.
  void ViewChange(int itemIndex);
  // One of the three option boxes (index 0..2) clicked to `checked`.
  void OptionClick(int index, bool checked);
  // Enter in a modified PROG, VARS, Start or Length field: parses and redraws.
  void ProgEnter();
  void VarsEnter();
  void StartEnter();
  void DisLengthEnter();

  // ---- Bit and byte editing --------------------------------------------------
  // Each reads CountEdit (EConvertError when out of range) into StepCount.
  void BitDropClick();
  void BitAddClick();
  void BitShiftLeftClick();
  void BitShiftRightClick();
  void ByteDropClick();
  void ByteAddClick();
  void ByteShiftLeftClick();
  void ByteShiftRightClick();
  // The k-th box of the last byte mask (1..8 from the left).
  void LastByteMaskClick(int k);

  // ---- Dump ------------------------------------------------------------------
  // Line n of the dump as it is painted.
  TDumpLine DumpLine(int n) const;
  void DumpKeyDown(TDumpKey key);
  // A character typed in the dump (a digit, or any code in the character column).
  void DumpKeyPress(uint8_t key);
  // A click at pixel x of dump line `line` with characters charWidth pixels wide.
  void DumpMouseDown(int line, int x, int charWidth);
  // Enter in a modified "Current address" field.
  void CurrentAddressEnter();

  // ---- Search ----------------------------------------------------------------
  // A key typed into the numeric pattern field ('\b' is Backspace).
  void NumPatternKey(char key);
  // A key typed into the character pattern field ('\b' is Backspace).
  void CharPatternKey(uint8_t key);
  // The numeric field lost the focus.
  void NumPatternLeave();
  // The find buttons: nullopt when found, else "Pattern not found" under "Search".
  std::optional<TDataMessage> FindFirst();
  std::optional<TDataMessage> FindNext();
  std::optional<TDataMessage> FindPrev();

  // ---- Screen, system variables, header ----------------------------------------
  // One tick of the flash timer: shows the other picture (see ShownPicture).
  void FlashTick();
  // The picture the screen view shows now.
  const TScreenPicture& ShownPicture() const;
  // The 6912 bytes "Save to SCR" writes.
  std::vector<uint8_t> ScrBytes() const;
  // The text of the "System variables" view.
  std::vector<std::string> SystemVariablesLines() const;
  // A user change of a header field, or a new type.
  void HeaderFieldChanged();
  void HeaderTypeChange(int type);
  // "Commit": writes the header fields into RawData. Throws EConvertError for
  // a bad number; returns the array name message under "Input error".
  std::optional<TDataMessage> HeaderCommit();
  void HeaderRevert();

  // ---- Files and radix -------------------------------------------------------
  // "Append file" with the chosen file; a message under "Load error" when it
  // is too big or cannot be read (the data unchanged).
  std::optional<TDataMessage> AppendFile(const std::string& fileName);
  // "Save to file": the visible data; a message under "Save error" on failure.
  std::optional<TDataMessage> SaveToFile(const std::string& fileName) const;
  // "Save to SCR": ScrBytes(); a message under "Save error" on failure.
  std::optional<TDataMessage> SaveToScr(const std::string& fileName) const;
  // A click on the status bar's radix panel: toggles ShowHex.
  void RadixClick();

 private:
  bool OffersHeader() const;
  void UpdateChecksumLine();
  void DataChanged();
  void VisibleChanged();
  void NumberFieldEnter(TDataControl& field, int32_t& value);
  void AfterCursorMove();
  void RefreshDump();
  void RefreshScreen();
  void RefreshHeader();
  void ShowPattern();
  void PatternChanged();
  std::optional<TDataMessage> FindAt(int64_t found);
  int32_t ScreenStart() const;
  void HeaderLayout();
  void WriteByte(int32_t index, uint8_t value);
  int32_t TotalBits() const;
  int32_t ReadCount(int32_t hi);
  void SetRawLength(int32_t length);
  TScriptMachine& ScriptMachine() { return Machine ? *Machine : OwnMachine; }

  TScriptMachine OwnMachine;
};
