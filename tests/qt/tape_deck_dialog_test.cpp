// The TapeDeck window over the deck's logic and the sound double: it plays
// until the walk ends or Cancel / Escape, and lays out its trace and button.
#include "qt/tape_deck_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTimer>

#include "qt/deck_settings_store.h"
#include "signal/playback.h"
#include "signal/tape_deck.h"
#include "support/fake_sound_output.h"
#include "support/tape_builder.h"
#include "tape/tape_read.h"

namespace {

// Plays a long tone under the window; act runs once the window shows.
// cancelled tells whether the playing was told to stop.
template <class F>
void PlayUnder(qtui::TTapeDeckDialog& dialog, TTapeDeck& deck, bool& cancelled, F act) {
  TempDir dir;
  TapeBuilder().PureTone(2168, 30000).Save(dir.Path("t.tzx"));
  const TLoadResult loaded = LoadFromFile(dir.Path("t.tzx"));
  ASSERT_EQ(loaded.Code, TLoadCode::Loaded);
  TRenderSession session(loaded.Tape, LiveOptions(false));
  PrepareDeck(deck, session, {}, {});
  const auto thread = StartPlayback(session, 1);
  QTimer::singleShot(120, act);
  dialog.Run(deck);
  thread->Join();
  cancelled = session.CancelPlay;
}

TEST(TapeDeckDialog, CancelAndEscapeStopThePlaying) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape);
    TFakeSoundOutput sound;
    TTapeDeck deck(&sound);
    bool cancelled = false;
    qtui::TTapeDeckDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "TapeDeck");
    bool wasPlaying = false;
    PlayUnder(dialog, deck, cancelled, [&] {
      wasPlaying = sound.Playing && dialog.isVisible();
      if (escape) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &press);
      } else {
        dialog.CancelButton()->click();
      }
    });
    EXPECT_TRUE(wasPlaying);
    EXPECT_TRUE(deck.Closed());
    EXPECT_FALSE(sound.Playing);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(cancelled);
  }
}

TEST(TapeDeckDialog, TheTraceFillsTheWindowLessItsMarginsAndTheButton) {
  TFakeSoundOutput sound;
  TTapeDeck deck(&sound);
  bool cancelled = false;
  qtui::TTapeDeckDialog dialog(nullptr);
  int width = 0, height = 0, buttonTop = 0;
  PlayUnder(dialog, deck, cancelled, [&] {
    dialog.resize(600, 200);
    QApplication::processEvents();
    width = deck.Width();
    height = deck.Height();
    buttonTop = dialog.CancelButton()->y();
    dialog.CancelButton()->click();
  });
  // Below the controls.
  const int top = dialog.ControlsHeight();
  EXPECT_GT(top, 0);
  EXPECT_EQ(width, 600 - 16);
  EXPECT_EQ(height, 200 - top - 25 - 24);
  EXPECT_EQ(buttonTop, top + 8 + height + 8);
  EXPECT_GE(dialog.minimumWidth(), dialog.CancelButton()->width() + 8);
  EXPECT_GE(dialog.minimumHeight(), top + dialog.CancelButton()->height() + 26);
}

// Space, PgUp and PgDn reach the deck whatever was clicked last; the
// controls show the deck's shape and set it, and the status tells the block.
TEST(TapeDeckDialog, KeysAndControlsDriveTheDeck) {
  TFakeSoundOutput sound;
  TTapeDeck deck(&sound);
  bool cancelled = false;
  qtui::TTapeDeckDialog dialog(nullptr);
  bool pausedBySpace = false, resumedBySpace = false, shownShape = false;
  std::string status;
  TSignalShape set;
  bool pauseAtStop = false;
  PlayUnder(dialog, deck, cancelled, [&] {
    shownShape = !dialog.InvertBox()->isChecked() && dialog.VolumeSlider()->value() == 100 &&
                 dialog.SpeedSlider()->value() == 100;
    dialog.InvertBox()->click();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &space);
    pausedBySpace = deck.Paused() && !sound.Playing && dialog.PauseButton()->text() == "Resume";
    QApplication::sendEvent(&dialog, &space);
    resumedBySpace = !deck.Paused() && sound.Playing;
    dialog.VolumeSlider()->setValue(30);
    dialog.SpeedSlider()->setValue(106);
    dialog.PauseAtStopBox()->click();
    set = deck.Shape();
    pauseAtStop = deck.PauseAtStop;
    status = dialog.StatusLabel()->text().toStdString();
    dialog.CancelButton()->click();
  });
  EXPECT_TRUE(shownShape);
  EXPECT_TRUE(pausedBySpace);
  EXPECT_TRUE(resumedBySpace);
  EXPECT_EQ(set, (TSignalShape{true, 30, 106}));
  EXPECT_TRUE(pauseAtStop);
  EXPECT_EQ(status.rfind("Block 1: Pure tone  00:00 / ", 0), 0u) << status;
}

}  // namespace

namespace {

// The deck's controls survive a round trip through a settings file; values
// out of range there come back within range.
TEST(DeckSettingsStore, RoundTripAndRanges) {
  TempDir dir;
  const QString file = QString::fromStdString(dir.Path("vemblo.conf"));
  {
    QSettings store(file, QSettings::IniFormat);
    EXPECT_EQ(qtui::LoadDeckSettings(store), TDeckSettings{});
    qtui::SaveDeckSettings(store, {{true, 35, 93}, true});
  }
  QSettings store(file, QSettings::IniFormat);
  EXPECT_EQ(qtui::LoadDeckSettings(store), (TDeckSettings{{true, 35, 93}, true}));
  store.setValue(QStringLiteral("deck/volume"), 250);
  store.setValue(QStringLiteral("deck/speed"), 12);
  EXPECT_EQ(qtui::LoadDeckSettings(store), (TDeckSettings{{true, 100, 90}, true}));
}

}  // namespace
