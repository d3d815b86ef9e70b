#include "ui/tape_window.h"

#include <algorithm>
#include <limits>

#include "script/describe_all.h"
#include "ui/main_form.h"

TTapeWindow::TTapeWindow(TMainForm& form, TTape& tape, TMenu sideMenu)
    : Tape(tape), SideMenu(sideMenu), Form(form) {}

void TTapeWindow::Notify(bool lines) {
  if (lines)
    Form.Events().LinesChanged(*this);
  else
    Form.Events().Repaint(*this);
}

void TTapeWindow::Clear() {
  Tape.NewTape();
  Descriptions.clear();
  SetNew(true);
  LineBlocks.clear();
  LineCount = 0;
  CursorLine = -1;
  TopLine = 0;
  Notify(true);
}

void TTapeWindow::AddLastBlock() {
  Descriptions.resize(Tape.LastBlock);
  if (RedescribeBlock(Tape, Tape.LastBlock, Descriptions, Form.ScriptStop)) {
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
  Form.Events().LabelChanged(*this);
}

void TTapeWindow::SetModified(bool flag) {
  Modified = flag;
  if (flag) {
    SetNew(false);
    if (FileName.empty()) Form.SetMenuEnabled(SideMenu, TCommand::Save, false);
  } else {
    Form.SetMenuEnabled(SideMenu, TCommand::Save, false);
  }
  Red = flag;
  Form.Events().LabelChanged(*this);
  Form.Events().MenusChanged();
}

void TTapeWindow::SetNew(bool flag) {
  IsNew = flag;
  if (flag) {
    FileName.clear();
    Label = "new";
    Red = false;
    Modified = false;
    Form.Events().LabelChanged(*this);
  }
  for (TCommand command :
       {TCommand::Save, TCommand::SaveAs, TCommand::SetSelectionTimings, TCommand::CheckConsistency,
        TCommand::TapeInfo, TCommand::PlayToWav, TCommand::Play})
    Form.SetMenuEnabled(SideMenu, command, !flag);
  const bool bothLoaded = !IsNew && (Partner == nullptr || !Partner->IsNew);
  Form.SetMenuEnabled(TMenu::Left, TCommand::CompareTapes, bothLoaded);
  Form.SetMenuEnabled(TMenu::Right, TCommand::CompareTapes, bothLoaded);
  Form.Events().MenusChanged();
}

int TTapeWindow::LoadFile(const std::string& name) {
  const int code = Tape.LoadFromFile(name);
  if (code >= 16) return code;
  TopLine = 0;
  Redescribe(false);
  SetFileName(name);
  SetNew(false);
  SetModified(code > 1);
  return code;
}

int TTapeWindow::AppendFile(const std::string& name, int line) {
  TTape scratch;
  scratch.NewTape();
  int code = scratch.LoadFromFile(name);
  // Offsets in the block table are 32-bit: a join that would not fit is a
  // file that cannot be read into this tape, and the tape stays as it was.
  constexpr int64_t maxImage = std::numeric_limits<int32_t>::max();
  if (code < 16 && static_cast<int64_t>(Tape.Image.size() + scratch.Image.size()) > maxImage) code = 19;
  if (code < 16) {
    const int position = line < 0 ? 0 : BlockOfLine(line);
    Tape.InsertBlocksFrom(scratch, 1, scratch.LastBlock, position);
    Redescribe(true);
    SetModified(true);
  }
  return code;
}

void TTapeWindow::Redescribe(bool keepCursor) {
  DescribeAllBlocks();
  RefreshLines(keepCursor);
}

void TTapeWindow::RefreshLines(bool keepCursor) {
  const int32_t cursor = CursorLine;
  LineBlocks.clear();
  for (int b = 1; b <= Tape.LastBlock; b += Tape.LineSpan(b)) LineBlocks.push_back(b);
  LineCount = static_cast<int32_t>(LineBlocks.size());
  CursorLine = keepCursor && cursor >= 0 ? std::min(cursor, LineCount - 1) : -1;
  TopLine = std::clamp(TopLine, 0, std::max(0, LineCount - 1));
  Notify(true);
}

int TTapeWindow::BlockOfLine(int line) const { return line >= 0 && line < LineCount ? LineBlocks[line] : 0; }

int TTapeWindow::LineOfBlock(int block) const {
  // LineBlocks rises, so the line is the last one starting at or before block.
  const auto after = std::upper_bound(LineBlocks.begin(), LineBlocks.end(), block);
  if (after == LineBlocks.begin() || block < 1 || block > Tape.LastBlock) return -1;
  return static_cast<int>(after - LineBlocks.begin()) - 1;
}

bool TTapeWindow::Marked(int block) const {
  return block >= 1 && block <= Tape.LastBlock && (Tape.Blocks[block].Flags & bfSelected) != 0;
}

void TTapeWindow::DescribeAllBlocks() { DescribeAll(Tape, Descriptions, Form.ScriptStop); }
