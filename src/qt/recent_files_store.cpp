/*
 * Copies the recent files and the two last folders between the form and the settings. Loading and
 * saving must use the same group, keys and encoding, or stored values are not found again.
 */
#include "qt/recent_files_store.h"

#include <QSettings>
#include <QStringList>

#include "ui/main_form.h"

namespace qtui {

namespace {

// Paths are kept as the bytes the file functions take.
QString Stored(const std::string& path) {
  // Path bytes need not be valid UTF-8 and could be changed by a plain conversion to QString.
  // Base64 is pure ASCII and brings them back exactly: a.tzx is stored as YS50eng=.
  return QString::fromUtf8(QByteArray::fromStdString(path).toBase64());
}
std::string Loaded(const QString& text) { return QByteArray::fromBase64(text.toUtf8()).toStdString(); }

}  // namespace

void LoadRecentFiles(QSettings& store, TMainForm& form) {
  store.beginGroup(QStringLiteral("files"));
  form.RecentFiles.clear();
  for (const QString& text : store.value(QStringLiteral("recent")).toStringList()) {
    const std::string path = Loaded(text);
    // Empty entries are skipped, and once the limit is reached the rest of the stored list is
    // dropped.
    if (!path.empty() && form.RecentFiles.size() < TMainForm::RecentFileLimit)
      form.RecentFiles.push_back(path);
  }
  // A missing key reads as an empty string, which leaves the folder empty.
  form.LeftWindow.LastFolder = Loaded(store.value(QStringLiteral("leftFolder")).toString());
  form.RightWindow.LastFolder = Loaded(store.value(QStringLiteral("rightFolder")).toString());
  store.endGroup();
}

void SaveRecentFiles(QSettings& store, const TMainForm& form) {
  QStringList recent;
  for (const std::string& path : form.RecentFiles) recent << Stored(path);
  store.beginGroup(QStringLiteral("files"));
  store.setValue(QStringLiteral("recent"), recent);
  store.setValue(QStringLiteral("leftFolder"), Stored(form.LeftWindow.LastFolder));
  store.setValue(QStringLiteral("rightFolder"), Stored(form.RightWindow.LastFolder));
  store.endGroup();
}

}  // namespace qtui
