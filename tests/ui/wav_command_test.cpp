// "Play to WAV...": the sample-rate dialog's rule, the steps of the command,
// and the file left behind by each way the command can end.
#include <filesystem>

#include "ui_fixture.h"

namespace {

uint32_t U32At(const Bytes& file, size_t at) {
  return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | uint32_t(file[at + 3]) << 24;
}

// A WAV file whose header agrees with its length: the samples' count at 40
// (a pad byte after an odd count is not counted), the RIFF size at 4.
void ExpectValidWav(const Bytes& file, uint32_t rate) {
  ASSERT_GE(file.size(), 44u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
  EXPECT_EQ(U32At(file, 24), rate);
  const uint32_t samples = U32At(file, 40);
  EXPECT_EQ(file.size(), 44 + samples + (samples % 2));
  EXPECT_EQ(U32At(file, 4), file.size() - 8);
}

}  // namespace

TEST(SampleRateDlg, OkAcceptsDecimalRatesInRangeAndRemembersThem) {
  struct TCase {
    const char* text;
    std::optional<int32_t> accepted;
    std::vector<TShown> messages;
  };
  const char* const range = "Sample rate should be between 5000 and 3500000";
  const TCase cases[] = {
      {"5000", 5000, {}},
      {"3500000", 3500000, {}},
      {"45454", 45454, {}},
      {"4999", {}, {{"message", range, "Range check error"}}},
      {"3500001", {}, {{"message", range, "Range check error"}}},
      {"99999999999", {}, {{"message", range, "Range check error"}}},
      {"abc", {}, {{"message", "'abc' is not a valid integer value", "Convert error"}}},
      {"", {}, {{"message", "'' is not a valid integer value", "Convert error"}}},
      {"44100x", {}, {{"message", "'44100x' is not a valid integer value", "Convert error"}}},
  };
  // The rate is decimal whatever the lists show: the dialog takes no radix.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    TScriptedDialogs script;
    TSampleRateDlg dialog;
    dialog.Open();
    EXPECT_EQ(dialog.ComboBox1.Text, "44100");
    dialog.ComboBox1.Text = c.text;
    EXPECT_EQ(dialog.OKClick(script), c.accepted.has_value());
    EXPECT_EQ(script.Messages(), c.messages);
    // The next time the dialog opens it shows the last accepted rate.
    dialog.Open();
    EXPECT_EQ(dialog.Rate, c.accepted.value_or(44100));
    EXPECT_EQ(dialog.ComboBox1.Text, std::to_string(dialog.Rate));
  }
  EXPECT_EQ(TSampleRateDlg().ComboBox1.Items,
            (std::vector<std::string>{"192000", "96000", "88200", "64000", "48000", "45454", "44100", "32000",
                                      "22050", "16000", "11025", "8000", "6000"}));
}

TEST_F(UiTest, PlayToWavWritesTheWholeTapeAtTheChosenRate) {
  Open(form.RightWindow, TapeBuilder().Standard(1000, {0xFF, 1, 2, 3}));
  const std::string target = Dir.Path("out.wav");
  dialogs.Shown.clear();
  dialogs.RateTexts = {"abc", "22050"};  // refused first, the dialog stays
  dialogs.FileNames = {target};

  form.MenuClick(TMenu::Right, TCommand::PlayToWav);
  EXPECT_EQ(dialogs.Shown, (std::vector<TShown>{
                               {"sample rate", "44100", ""},
                               {"message", "'abc' is not a valid integer value", "Convert error"},
                               {"save", "Wave files (*.wav)|*.WAV", ""},
                               {"progress", "", "Saving..."},
                               {"progress hidden", "", ""},
                           }));
  const Bytes file = ReadFile(target);
  ExpectValidWav(file, 22050);
  ASSERT_FALSE(dialogs.ProgressSteps.empty());
  EXPECT_EQ(dialogs.ProgressSteps.back(), 1.0);

  // The rate is the next default; a square wave has only the two extremes.
  form.Settings.MicEmulation = false;
  dialogs.Shown.clear();
  dialogs.RateTexts = {"22050"};
  dialogs.FileNames = {Dir.Path("square.wav")};
  form.MenuClick(TMenu::Right, TCommand::PlayToWav);
  EXPECT_EQ(dialogs.Shown[0], (TShown{"sample rate", "22050", ""}));
  const Bytes square = ReadFile(Dir.Path("square.wav"));
  ExpectValidWav(square, 22050);
  EXPECT_EQ(square.size(), file.size());
  EXPECT_NE(square, file);
  for (size_t i = 44; i < 44 + U32At(square, 40); ++i) ASSERT_TRUE(square[i] == 0 || square[i] == 255) << i;

  // The deck's shape is the dialog's starting point and the file's shape.
  form.DeckSettings.Shape.Invert = true;
  dialogs.RateTexts = {"22050"};
  dialogs.FileNames = {Dir.Path("inverted.wav")};
  form.MenuClick(TMenu::Right, TCommand::PlayToWav);
  EXPECT_TRUE(form.SampleRateDlg.Shape.Invert);
  const Bytes inverted = ReadFile(Dir.Path("inverted.wav"));
  ASSERT_EQ(inverted.size(), square.size());
  for (size_t i = 44; i < 44 + U32At(square, 40); ++i) ASSERT_EQ(inverted[i], 255 - square[i]) << i;
}

TEST_F(UiTest, PlayToWavStoppedEarly) {
  // A minute of pause is several full buffers at 44100 samples a second.
  Open(form.LeftWindow, TapeBuilder().Pause(60000));
  const std::string target = Dir.Path("out.wav");

  // Cancel in the sample-rate dialog or the save dialog: no file.
  for (bool rateChosen : {false, true}) {
    dialogs.Shown.clear();
    if (rateChosen) dialogs.RateTexts = {"44100"};
    form.MenuClick(TMenu::Left, TCommand::PlayToWav);
    EXPECT_EQ(dialogs.Shown.size(), rateChosen ? 2u : 1u);
    EXPECT_FALSE(std::filesystem::exists(target));
  }

  // Cancel in the progress dialog after the first full buffer: a valid file
  // of what was rendered.
  dialogs.Shown.clear();
  dialogs.RateTexts = {"44100"};
  dialogs.FileNames = {target};
  dialogs.CancelAtStep = 1;
  form.MenuClick(TMenu::Left, TCommand::PlayToWav);
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_FALSE(dialogs.ProgressShowing);
  const Bytes file = ReadFile(target);
  ExpectValidWav(file, 44100);
  EXPECT_GE(file.size(), 44u + 524288u);
  EXPECT_LT(file.size(), 44u + 60 * 44100u);
}

TEST_F(UiTest, PlayToWavFailures) {
  struct TCase {
    const char* what;
    TapeBuilder tape;
    std::string file;  // in the folder
    TShown message;
    bool progressShown;
  };
  const TCase cases[] = {
      {"inconsistent",
       Pauses(1).Jump(0),
       "out.wav",
       {"message", "Block 2: Wrong jump - infinite loop", "Consistency error"},
       true},
      {"cannot create", Pauses(1), "missing/out.wav", {"message", "Cannot create file ", "I/O error"}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TScriptedDialogs script;
    TMainForm f(script);
    f.OpenInto(f.LeftWindow, f.RightWindow, Save("tape.tzx", c.tape));
    const std::string target = Dir.Path(c.file);
    script.Shown.clear();
    script.RateTexts = {"44100"};
    script.FileNames = {target};
    f.MenuClick(TMenu::Left, TCommand::PlayToWav);

    TShown message = c.message;
    if (!c.progressShown) message.Text += target;
    EXPECT_EQ(script.Messages(), std::vector<TShown>{message});
    const size_t progress =
        std::count(script.Shown.begin(), script.Shown.end(), TShown{"progress", "", "Saving..."});
    const size_t hidden =
        std::count(script.Shown.begin(), script.Shown.end(), TShown{"progress hidden", "", ""});
    EXPECT_EQ(progress, c.progressShown ? 1u : 0u);
    EXPECT_EQ(hidden, progress);
    // A tape that fails the check writes nothing beyond creating the file.
    if (c.progressShown) {
      EXPECT_TRUE(ReadFile(target).empty());
    }
  }
}
