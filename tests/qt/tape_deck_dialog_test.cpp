// The TapeDeck window over the deck's logic and the sound double: it plays
// until the walk ends or Cancel / Escape, and lays out its trace and button.
#include "qt/tape_deck_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "signal/playback.h"
#include "signal/tape_deck.h"
#include "support/fake_sound_output.h"
#include "support/tape_builder.h"

namespace {

// Plays a long tone under the window; act runs once the window shows.
template <class F>
void PlayUnder(qtui::TTapeDeckDialog& dialog, TTapeDeck& deck, TTape& tape, F act) {
  TempDir dir;
  TapeBuilder().PureTone(2168, 30000).Save(dir.Path("t.tzx"));
  ASSERT_EQ(tape.LoadFromFile(dir.Path("t.tzx")), 0);
  PrepareDeck(deck, tape, {}, {});
  const auto thread = StartPlayback(tape, 1, TSettings{});
  QTimer::singleShot(120, act);
  dialog.Run(deck);
  thread->Join();
}

TEST(TapeDeckDialog, CancelAndEscapeStopThePlaying) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape);
    TFakeSoundOutput sound;
    TTapeDeck deck(&sound);
    TTape tape;
    qtui::TTapeDeckDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "TapeDeck");
    bool wasPlaying = false;
    PlayUnder(dialog, deck, tape, [&] {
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
    EXPECT_TRUE(tape.CancelPlay);
  }
}

TEST(TapeDeckDialog, TheTraceFillsTheWindowLessItsMarginsAndTheButton) {
  TFakeSoundOutput sound;
  TTapeDeck deck(&sound);
  TTape tape;
  qtui::TTapeDeckDialog dialog(nullptr);
  int width = 0, height = 0, buttonTop = 0;
  PlayUnder(dialog, deck, tape, [&] {
    dialog.resize(600, 200);
    QApplication::processEvents();
    width = deck.Width();
    height = deck.Height();
    buttonTop = dialog.CancelButton()->y();
    dialog.CancelButton()->click();
  });
  EXPECT_EQ(width, 600 - 16);
  EXPECT_EQ(height, 200 - 25 - 24);
  EXPECT_EQ(buttonTop, 8 + height + 8);
  EXPECT_GE(dialog.minimumWidth(), dialog.CancelButton()->width() + 8);
  EXPECT_GE(dialog.minimumHeight(), dialog.CancelButton()->height() + 26);
}

}  // namespace
