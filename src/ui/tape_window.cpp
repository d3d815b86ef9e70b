/*
 * Keeps a list's lines in step with its tape: descriptions and looks are worked out per block,
 * then LineBlocks is derived by stepping over the blocks that a collapsed line covers. Loading and
 * appending replace the tape first, then redescribe it, and set the file state last. Tape refers
 * to the owner's object, so assigning to it changes what the owner sees as well.
 */
#include "ui/tape_window.h"

#include <algorithm>

#include "script/describe_all.h"
#include "tape/errors.h"
#include "ui/description_budget.h"

TTapeWindow::TTapeWindow(TTape& tape, TMenu sideMenu, TMainFormEvents& events, const TStopPoll& hostStop,
                         TScriptMachine& machine, const TSettings& settings)
    : Tape(tape),
      SideMenu(sideMenu),
      Events(events),
      HostStop(hostStop),
      Machine(machine),
      Settings(settings) {}

void TTapeWindow::Notify(bool lines) {
  if (lines)
    Events.LinesChanged(*this);
  else
    Events.Repaint(*this);
}

void TTapeWindow::Clear() {
  Tape.NewTape();
  Descriptions.clear();
  Looks.clear();
  SetNew(true);
  LineBlocks.clear();
  LineCount = 0;
  CursorLine = -1;
  TopLine = 0;
  Notify(true);
}

void TTapeWindow::AddLastBlock() {
  // One more block may need one more digit: every line is numbered again,
  // so that the numbers stay aligned (9 to 10 blocks, 99 to 100, ...).
  const TRadix radix = Settings.Radix();
  const int32_t last = Tape.LastBlock;
  // The first block has no earlier number width to compare with.
  if (last > 1 && radix.IndexText(last - 1, last - 1).size() != radix.IndexText(last, last).size()) {
    Redescribe(true);
    return;
  }
  // Descriptions is indexed by block - 1, so the new block needs its slot before it is described.
  Descriptions.resize(Tape.LastBlock);
  if (RedescribeBlock(Machine, Tape, Tape.LastBlock, Descriptions, Looks, Settings.Radix(),
                      DescriptionStop(Tape, HostStop))) {
    RefreshLines(true);
    return;
  }
  LineBlocks.push_back(Tape.LastBlock);
  LineCount = static_cast<int32_t>(LineBlocks.size());
  Notify(true);
}

void TTapeWindow::SetFileName(const std::string& name) {
  FileName = name;
  Label = name;
  Events.LabelChanged(*this);
  Events.MenusChanged();  // "Save" needs a file name
}

void TTapeWindow::SetModified(bool flag) {
  Modified = flag;
  if (flag) SetNew(false);
  Red = flag;
  Events.LabelChanged(*this);
  Events.MenusChanged();
}

// Only true touches the name and label, so LoadFile can pass false after SetFileName without
// losing the name.
void TTapeWindow::SetNew(bool flag) {
  IsNew = flag;
  if (flag) {
    FileName.clear();
    Label = "new";
    Red = false;
    Modified = false;
    Events.LabelChanged(*this);
  }
  Events.MenusChanged();
}

TLoadCode TTapeWindow::LoadFile(const std::string& name, const TTapeAccept& accept) {
  TLoadResult loaded = LoadFromFile(name, Tape.ImageLimit);
  const TLoadCode code = loaded.Code;
  if (!IsLoaded(code)) return code;
  if (accept && !accept(loaded.Tape)) return code;
  Tape = std::move(loaded.Tape);
  // Looks are indexed by block, so those of the old tape would otherwise colour or collapse
  // unrelated blocks.
  Looks.clear();
  TopLine = 0;
  Redescribe(false);
  SetFileName(name);
  SetNew(false);
  // Needed for a whole file too: false then clears the red label left by a modified predecessor.
  SetModified(code == TLoadCode::Truncated || code == TLoadCode::TapReadError);
  return code;
}

TLoadCode TTapeWindow::AppendFile(const std::string& name, int line, const TTapeAccept& accept) {
  const TLoadResult loaded = LoadFromFile(name);
  const TLoadCode code = loaded.Code;
  if (!IsLoaded(code)) return code;
  const TTape& scratch = loaded.Tape;
  // The join is made on copies, so that a refusal leaves the window as it was.
  TTape joined = Tape;
  TBlockLooks joinedLooks = Looks;
  try {
    // Position 0 means the end, and BlockOfLine also gives 0 for a line past the list, so that
    // appends as well.
    InsertBlocksFrom(joined, joinedLooks, scratch, {}, 1, scratch.LastBlock,
                     line < 0 ? 0 : BlockOfLine(line));
  } catch (const ETapeTooLarge&) {
    // The join would not fit the 32-bit offsets: to this tape the file is
    // one that cannot be read whole, and the tape stays as it was.
    return TLoadCode::ReadError;
  }
  // Here accept judges the joined tape, not the file alone; a refusal still returns the load code.
  if (accept && !accept(joined)) return code;
  Tape = std::move(joined);
  Looks = std::move(joinedLooks);
  Redescribe(true);
  SetModified(true);
  return code;
}

void TTapeWindow::Redescribe(bool keepCursor) {
  DescribeAllBlocks();
  RefreshLines(keepCursor);
}

void TTapeWindow::RefreshLines(bool keepCursor) {
  const int32_t cursor = CursorLine;
  LineBlocks.clear();
  // With six blocks and a collapsed line at block 2 spanning three, LineBlocks becomes 1, 2, 5, 6.
  for (int b = 1; b <= Tape.LastBlock; b += LineSpanOf(b)) LineBlocks.push_back(b);
  LineCount = static_cast<int32_t>(LineBlocks.size());
  // Cursor 9 in a list now four lines long becomes 3; an empty list gives -1, which is no cursor.
  CursorLine = keepCursor && cursor >= 0 ? std::min(cursor, LineCount - 1) : -1;
  // The inner max keeps the upper bound from falling below 0 on an empty list, which std::clamp
  // does not allow.
  TopLine = std::clamp(TopLine, 0, std::max(0, LineCount - 1));
  Notify(true);
}

void TTapeWindow::ScrollIntoView(int line) {
  if (line < 0) return;
  if (line < TopLine) TopLine = line;
  if (line >= TopLine + VisibleLines) TopLine = line - VisibleLines + 1;
  Events.ScrollChanged(*this);
}

int TTapeWindow::BlockOfLine(int line) const { return line >= 0 && line < LineCount ? LineBlocks[line] : 0; }

int TTapeWindow::LineOfBlock(int block) const {
  // LineBlocks rises, so the line is the last one starting at or before block.
  const auto after = std::upper_bound(LineBlocks.begin(), LineBlocks.end(), block);
  if (after == LineBlocks.begin() || block < 1 || block > Tape.LastBlock) return -1;
  return static_cast<int>(after - LineBlocks.begin()) - 1;
}

bool TTapeWindow::Marked(int block) const {
  return block >= 1 && block <= Tape.LastBlock && HasFlag(Looks, block, bfSelected);
}

TBlockLook& TTapeWindow::Look(int block) {
  CoverBlocks(Looks, std::max(block, Tape.LastBlock));
  return Looks[size_t(block)];
}

void TTapeWindow::DescribeAllBlocks() {
  DescribeAll(Machine, Tape, Descriptions, Looks, Settings.Radix(), DescriptionStop(Tape, HostStop));
}
