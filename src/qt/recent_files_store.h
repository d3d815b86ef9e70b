// The recent files and each side's last folder, kept from run to run in the
// program's settings file.
#pragma once

class QSettings;
class TMainForm;

namespace qtui {

// Puts what was stored into the form: "Open recent" (at most
// TMainForm::RecentFileLimit files) and each side's LastFolder.
void LoadRecentFiles(QSettings& store, TMainForm& form);
void SaveRecentFiles(QSettings& store, const TMainForm& form);

}  // namespace qtui
