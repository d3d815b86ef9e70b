/*
 * Builds the options for the program's file dialogs and works on their filter strings. One shared
 * helper makes the open dialogs, which demand an existing file, while the save dialogs fill in
 * their options themselves. FilterPairs cuts a filter into names and pattern lists, and
 * WithFilterExtension takes one such list to complete a typed name.
 */
#include "ui/dialogs.h"

#include <cctype>

namespace {

// Empty fields are kept: "a;;b" gives three parts, and an empty text gives one empty part, so the
// result is never empty.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// An open dialog for existing files of the filter.
TFileDialogOptions OpenDialog(const std::string& filter) {
  TFileDialogOptions options;
  options.Filter = filter;
  options.FileMustExist = true;
  return options;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::string>>> FilterPairs(const std::string& filter) {
  std::vector<std::pair<std::string, std::vector<std::string>>> pairs;
  if (filter.empty()) return pairs;
  const std::vector<std::string> fields = Split(filter, '|');
  // Testing i + 1 keeps the pattern lookup in range when the number of fields is odd.
  for (size_t i = 0; i + 1 < fields.size(); i += 2) pairs.emplace_back(fields[i], Split(fields[i + 1], ';'));
  return pairs;
}

std::string WithFilterExtension(const std::string& name, const std::vector<std::string>& patterns) {
  const size_t slash = name.find_last_of('/');
  const std::string last = name.substr(slash == std::string::npos ? 0 : slash + 1);
  // Only the part after the last slash counts, so "v1.0/game" still gets an extension.
  if (last.empty() || last.find('.') != std::string::npos || patterns.empty()) return name;
  const std::string& pattern = patterns.front();
  // Beyond "*." at least one character without wildcards must follow, so "*.*" is refused here.
  if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0 ||
      pattern.find_first_of("*?", 2) != std::string::npos)
    return name;
  std::string extension = pattern.substr(1);
  // The cast matters because tolower is undefined for negative char values other than EOF.
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name + extension;
}

TFileDialogOptions TapeOpenDialog() {
  return OpenDialog(
      "ZX Tape files (*.tzx), TAP files (*.tap), PZX files (*.pzx)|*.TZX;*.TAP;*.PZX|ZX Tape files "
      "(*.tzx)|*.TZX|TAP files (*.tap)|*.TAP|PZX files (*.pzx)|*.PZX");
}

TFileDialogOptions TapeSaveDialog() {
  TFileDialogOptions options;
  options.Filter = "ZX Tape files (*.tzx)|*.TZX|PZX files (*.pzx)|*.PZX";
  options.OverwritePrompt = true;
  return options;
}

TFileDialogOptions BinaryOpenDialog() { return OpenDialog("Binary files|*.*"); }

TFileDialogOptions CswOpenDialog() { return OpenDialog("CSW files (*.csw)|*.CSW"); }

TFileDialogOptions RecordingOpenDialog() {
  return OpenDialog(
      "Recordings (*.wav, *.flac, *.aiff, *.w64, *.rf64, "
      "*.csw)|*.WAV;*.FLAC;*.AIFF;*.AIF;*.W64;*.RF64;*.CSW|All "
      "files|*.*");
}

TFileDialogOptions WavSaveDialog() {
  TFileDialogOptions options;
  options.Filter = "Wave files (*.wav)|*.WAV";
  return options;
}
