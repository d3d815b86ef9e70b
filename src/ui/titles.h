// Titles of the main window's message boxes and the program's own name.
#pragma once

inline constexpr const char* ApplicationTitle = "Vemblo";

inline constexpr const char* TitleInputError = "Input error";
inline constexpr const char* TitleAssemblyError = "Assembly error";
inline constexpr const char* TitleConsistencyError = "Consistency error";
inline constexpr const char* TitleConsistencyWarning = "Consistency warning";
inline constexpr const char* TitleLoadError = "Load error";
inline constexpr const char* TitleSaveError = "Save error";
inline constexpr const char* TitleCswError = "CSW error";
inline constexpr const char* TitleIoError = "I/O error";
inline constexpr const char* TitleWarning = "Warning";
inline constexpr const char* TitleConvertError = "Convert error";
inline constexpr const char* TitleRangeCheckError = "Range check error";
inline constexpr const char* TitleDirectXError = "DirectX error";
inline constexpr const char* TitleInitError = "Init error";
inline constexpr const char* TitleSearch = "Search";
inline constexpr const char* TitleDataModificationError = "Data modification error";
inline constexpr const char* TitleFixChecksum = "Fix checksum";

// Titles of the tape tools' reports.
inline constexpr const char* TitleComparingTapes = "Comparing tapes";
inline constexpr const char* TitleMatching = "Matching";
inline constexpr const char* TitleConsistencyCheck = "Consistency check";
inline constexpr const char* TitleLeftTapeInfo = "Left tape info";
inline constexpr const char* TitleRightTapeInfo = "Right tape info";

// Asked before a modified tape is replaced or the window closes.
inline constexpr const char* SaveModifiedQuestion = "The previous file is modified. Save?";

// "Play selected" with no block selected.
inline constexpr const char* NothingSelectedMessage = "No blocks are selected";

// Captions of the progress dialog.
inline constexpr const char* TitleSaving = "Saving...";
inline constexpr const char* TitleChecking = "Checking...";
inline constexpr const char* TitleDecoding = "Decoding...";
inline constexpr const char* TitleRecordingReport = "Import recording";

// The about box's caption is "About Vemblo <version>, " and this.
inline constexpr const char* AboutRelease = "release 16/11/27 21:00";
