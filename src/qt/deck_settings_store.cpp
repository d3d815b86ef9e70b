/*
 * Keeps four deck values in the "deck" group of a QSettings; loading and saving use the same key
 * strings, so a key changed in one function must change in the other, or the saved value is no
 * longer found.
 */
#include "qt/deck_settings_store.h"

#include <QSettings>
#include <algorithm>

namespace qtui {

TDeckSettings LoadDeckSettings(QSettings& store) {
  TDeckSettings settings;
  store.beginGroup(QStringLiteral("deck"));
  settings.Shape.Invert = store.value(QStringLiteral("invert"), false).toBool();
  // 100 stands in only for a missing key. Stored text that is no number reads as 0 and is clamped
  // like any other value.
  settings.Shape.Volume =
      std::clamp(store.value(QStringLiteral("volume"), 100).toInt(), MinVolume, MaxVolume);
  settings.Shape.Speed = std::clamp(store.value(QStringLiteral("speed"), 100).toInt(), MinSpeed, MaxSpeed);
  settings.PauseAtStop = store.value(QStringLiteral("pauseAtStop"), false).toBool();
  store.endGroup();
  return settings;
}

void SaveDeckSettings(QSettings& store, const TDeckSettings& settings) {
  store.beginGroup(QStringLiteral("deck"));
  store.setValue(QStringLiteral("invert"), settings.Shape.Invert);
  store.setValue(QStringLiteral("volume"), settings.Shape.Volume);
  store.setValue(QStringLiteral("speed"), settings.Shape.Speed);
  store.setValue(QStringLiteral("pauseAtStop"), settings.PauseAtStop);
  store.endGroup();
}

}  // namespace qtui
