// The play commands: what each plays, when they play nothing, the lists'
// cursors, and the messages when playing cannot start.
#include <sstream>

#include "signal/wav.h"
#include "support/expect_throw_msg.h"
#include "tape/settings.h"
#include "ui_fixture.h"

namespace {

class PlayCommands : public UiTest {
 protected:
  // The samples a WAV file of the builder's tape holds.
  Bytes Wav(const TapeBuilder& builder) {
    const std::string name = Save("expected.tzx", builder);
    const TLoadResult loaded = LoadFromFile(name);
    EXPECT_EQ(loaded.Code, TLoadCode::Loaded);
    std::stringstream out;
    RenderWav(loaded.Tape, TRenderOptions{44100, form.Settings.MicEmulation, false}, out, "memory.wav");
    const std::string wav = out.str();
    const size_t size = size_t(GetU32(reinterpret_cast<const uint8_t*>(wav.data()) + 40));
    return Bytes(wav.begin() + 44, wav.begin() + 44 + std::ptrdiff_t(size));
  }
  // Those samples less the 1 s closing pause: what the device must have
  // played when the deck closed.
  Bytes Signal(const TapeBuilder& builder) {
    const Bytes wav = Wav(builder);
    return Bytes(wav.begin(), wav.end() - 44100);
  }
  // What the device played, cut to the length of expected.
  Bytes Played(const Bytes& expected) {
    const Bytes& played = dialogs.Sound.Played;
    EXPECT_GE(played.size(), expected.size());
    return Bytes(played.begin(), played.begin() + std::ptrdiff_t(std::min(played.size(), expected.size())));
  }
  int DecksShown() const {
    int decks = 0;
    for (const TShown& shown : dialogs.Shown) decks += shown.Kind == "tape deck";
    return decks;
  }
  void Cursor(TTapeWindow& window, int line) { form.SelectLine(window, line); }

  static TapeBuilder Tones() {
    return TapeBuilder().PureTone(2168, 300).Pause(100).PureTone(1000, 500).Text("t").PureTone(600, 700);
  }
};

// The deck starts from the form's deck settings and leaves them as the
// playing left them.
TEST_F(PlayCommands, PlayingUsesAndKeepsTheDeckSettings) {
  form.Settings.MicEmulation = false;
  form.DeckSettings = {{true, 100, 100}, true};
  Open(form.LeftWindow, TapeBuilder().PureTone(1000, 500));
  form.MenuClick(TMenu::Left, TCommand::Play);
  Bytes expected = Signal(TapeBuilder().PureTone(1000, 500));
  for (uint8_t& x : expected) x = uint8_t(255 - x);
  EXPECT_EQ(Played(expected), expected);
  EXPECT_TRUE(form.Deck.PauseAtStop);
  EXPECT_EQ(form.DeckSettings, (TDeckSettings{{true, 100, 100}, true}));
}

TEST_F(PlayCommands, PlayBlockPlaysACopyOfASoundBlockAndNothingElse) {
  Open(form.LeftWindow, Tones());
  // Block 3, the second tone.
  Cursor(form.LeftWindow, 2);
  form.MenuClick(TMenu::Block, TCommand::PlayBlock);
  EXPECT_EQ(DecksShown(), 1);
  const Bytes expected = Signal(TapeBuilder().PureTone(1000, 500));
  EXPECT_EQ(Played(expected), expected);
  EXPECT_EQ(form.LeftWindow.CursorLine, 2);  // nothing tracked

  // A pause block, a text block, no cursor: nothing happens.
  for (const int line : {1, 3, -1}) {
    SCOPED_TRACE(line);
    if (line < 0) {
      form.ResetWindow(form.RightWindow, form.LeftWindow);
      form.Activate(form.RightWindow);
    } else {
      Cursor(form.LeftWindow, line);
    }
    dialogs.Shown.clear();
    form.MenuClick(TMenu::Block, TCommand::PlayBlock);
    form.MenuClick(TMenu::Popup, TCommand::PlayBlock);
    EXPECT_EQ(dialogs.Shown, std::vector<TShown>{});
  }
}

TEST_F(PlayCommands, PlaySelectedPlaysTheSelectedBlocksInOrder) {
  Open(form.LeftWindow, Tones());
  form.LeftWindow.Look(1).Flags |= bfSelected;
  form.LeftWindow.Look(5).Flags |= bfSelected;
  form.MenuClick(TMenu::Block, TCommand::PlaySelected);
  const Bytes expected = Signal(TapeBuilder().PureTone(2168, 300).PureTone(600, 700));
  EXPECT_EQ(Played(expected), expected);
}

TEST_F(PlayCommands, PlaySelectedWithNothingSelectedSaysSoAndPlaysNothing) {
  Open(form.LeftWindow, Tones());
  // Marks in the other list do not count.
  Open(form.RightWindow, Tones(), "right.tzx");
  form.SelectLine(form.RightWindow, -1);
  form.SelectAll();
  form.SelectLine(form.LeftWindow, 1);
  form.MenuClick(TMenu::Block, TCommand::PlaySelected);
  EXPECT_EQ(DecksShown(), 0);
  EXPECT_TRUE(dialogs.Sound.Played.empty());
  EXPECT_EQ(dialogs.Messages(), (std::vector<TShown>{{"message", "No blocks are selected", "Warning"}}));
}

TEST_F(PlayCommands, PlayFromCursorFollowsTheBlockInTheCurrentList) {
  Open(form.LeftWindow, Tones());
  Cursor(form.LeftWindow, 2);
  form.MenuClick(TMenu::Block, TCommand::PlayFromCursor);
  EXPECT_EQ(DecksShown(), 1);
  const Bytes expected = Signal(TapeBuilder().PureTone(1000, 500).Text("t").PureTone(600, 700));
  EXPECT_EQ(Played(expected), expected);
  // The walk ended past the last block: no line is selected.
  EXPECT_EQ(form.LeftWindow.CursorLine, -1);

  // Without a cursor block nothing plays.
  dialogs.Shown.clear();
  form.CurrentBlock = 0;
  form.MenuClick(TMenu::Block, TCommand::PlayFromCursor);
  EXPECT_EQ(DecksShown(), 0);
}

// However playing a side ends, in the middle where the left list's cursor
// has moved on, both cursors and the current list are put back: by Cancel,
// or by an error, which goes on to the caller.
TEST_F(PlayCommands, PlayOfASideRestoresBothCursorsAndTheCurrentList) {
  Open(form.LeftWindow, Tones());
  Open(form.RightWindow, Tones(), "right.tzx");
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    Cursor(form.LeftWindow, 4);
    Cursor(form.RightWindow, 1);
    dialogs.Shown.clear();
    dialogs.Sound.Played.clear();
    if (fails) {
      dialogs.FailDeckAtTick = 5;
      EXPECT_THROW_MSG(form.MenuClick(TMenu::Left, TCommand::Play), std::runtime_error,
                       "the deck window failed");
    } else {
      dialogs.CancelDeckAtTick = 5;
      form.MenuClick(TMenu::Left, TCommand::Play);
    }
    dialogs.FailDeckAtTick = dialogs.CancelDeckAtTick = -1;
    EXPECT_EQ(DecksShown(), 1);
    EXPECT_EQ(dialogs.Sound.Played.size(), 5u * 2205);
    EXPECT_EQ(form.LeftWindow.CursorLine, 4);
    EXPECT_EQ(form.RightWindow.CursorLine, 1);
    EXPECT_EQ(form.CurrentWindow, &form.RightWindow);
    EXPECT_EQ(form.CurrentTape, &form.RightTape);
  }
  // After the error the side plays again, whole.
  dialogs.Sound.Played.clear();
  form.MenuClick(TMenu::Left, TCommand::Play);
  const Bytes expected = Signal(Tones());
  EXPECT_EQ(Played(expected), expected);
}

// The walk scrolls the list along; afterwards the cursor line put back is
// in sight again.
TEST_F(PlayCommands, ThePutBackCursorLineIsScrolledIntoSight) {
  Open(form.LeftWindow, Tones());
  TTapeWindow& w = form.LeftWindow;
  w.VisibleLines = 2;
  Cursor(w, 0);
  form.MenuClick(TMenu::Left, TCommand::Play);
  EXPECT_EQ(w.CursorLine, 0);
  EXPECT_EQ(w.TopLine, 0);
}

TEST_F(PlayCommands, ATapeFailingTheCheckShowsItsMessageAndNoDeck) {
  Open(form.LeftWindow, TapeBuilder().PureTone(100, 1).Jump(0));
  dialogs.Shown.clear();
  Cursor(form.LeftWindow, 0);
  form.MenuClick(TMenu::Left, TCommand::Play);
  form.MenuClick(TMenu::Block, TCommand::PlayFromCursor);
  const TShown message{"message", "Block 2: Wrong jump - infinite loop", "Consistency error"};
  EXPECT_EQ(dialogs.Shown, (std::vector<TShown>{message, message}));
}

TEST_F(PlayCommands, ADeviceThatCannotBeSetUpIsReported) {
  Open(form.LeftWindow, Tones());
  dialogs.Sound.FailAt = "buffer";
  dialogs.Sound.FailText = "Cannot create sound buffer";
  form.MenuClick(TMenu::Left, TCommand::Play);
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<TShown>{{"message", "Cannot create sound buffer", "DirectX error"}}));
  // The next time the device works.
  dialogs.Sound.FailAt.clear();
  form.MenuClick(TMenu::Left, TCommand::Play);
  EXPECT_EQ(DecksShown(), 2);
  EXPECT_FALSE(dialogs.Sound.Played.empty());
}

}  // namespace
