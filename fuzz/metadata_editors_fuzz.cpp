// Loads any bytes as a TZX file and opens every Hardware type and POKEs block
// in the panel's two metadata editors: fills them, shows each entry and
// trainer, and changes, inserts and removes through them. Checks that the
// working copy and the lists stay in step. The input is also read as the text
// of POKE lines.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "fuzz_tape.h"
#include "tape/errors.h"
#include "tape/tapes.h"
#include "ui/block_panel.h"
#include "ui/trainer_records.h"

namespace {

// The working copy of the trainer editor holds exactly its count's trainers.
void CheckTrainers(const TBlockPanel& panel) {
  const std::vector<uint8_t>& body = panel.WorkingBody;
  Check(!body.empty() && body[0] == panel.ListBox2.Items.size());
  size_t offset = 1;
  for (int i = 0; i < body[0]; ++i) {
    const size_t size = TrainerSize(body, offset);
    Check(size > 0);
    offset += size;
  }
  Check(offset == body.size());
}

void VisitHardware(TBlockPanel& panel, const TTape& tape, int block) {
  panel.FillHardwareType(tape, block);
  const size_t count = panel.ListBox1.Items.size();
  Check(panel.WorkingBody.size() == 1 + 3 * count && panel.WorkingBody[0] == count);
  for (size_t line = 0; line < count; ++line) {
    panel.ListBox1.ItemIndex = static_cast<int>(line);
    panel.ListBox1Click();
    panel.Button4Click();
  }
  panel.Button5Click();
  panel.Button6Click();
  Check(panel.WorkingBody.size() == 1 + 3 * panel.ListBox1.Items.size());
}

void VisitPokes(TBlockPanel& panel, const TTape& tape, int block) {
  panel.FillPokes(tape, block);
  CheckTrainers(panel);
  for (size_t line = 0; line < panel.ListBox2.Items.size(); ++line) {
    panel.ListBox2.ItemIndex = static_cast<int>(line);
    panel.ListBox2Click();
    // The lines a trainer shows always read back, so these never throw.
    panel.Button7Click();
    CheckTrainers(panel);
  }
  panel.Button8Click();
  panel.Button9Click();
  CheckTrainers(panel);
}

bool IsPokesBlock(const TTape& tape, int i) {
  static constexpr char Identification[] = "POKEs           ";
  return tape.BlockId(i) == 0x35 && tape.Blocks[i].Length > 16 &&
         std::memcmp(tape.Body(i), Identification, 16) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const std::vector<uint8_t> pokes = ParsePokeLines({reinterpret_cast<const char*>(data), size}, TRadix{});
    Check(pokes.size() == 1 + PokeRecordSize * pokes[0]);
  } catch (const EConvertError&) {
  }

  TTape tape;
  const int code = LoadFuzzInput(tape, data, size, ".tzx");
  if (code < 0 || code >= 16) return 0;
  TBlockPanel panel;
  for (int i = 1; i <= tape.LastBlock; ++i) {
    if (tape.BlockId(i) == 0x33) VisitHardware(panel, tape, i);
    if (IsPokesBlock(tape, i)) VisitPokes(panel, tape, i);
  }
  return 0;
}
