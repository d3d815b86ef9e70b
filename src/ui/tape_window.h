// One tape list of the main window, without widgets: the tape it shows, its
// file name and state (new / loaded / modified), the description of every
// block, and the lines (one per block, or one per collapsed group or loop).
//
// The Qt list mirrors it: LineCount rows, row r shows LineLook(r) from
// TMainForm; CursorLine is the list's current row (-1 none) and TopLine its
// first visible row. The widget keeps VisibleLines up to date on resize.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "script/interpreter.h"
#include "tape/block_look.h"
#include "tape/settings.h"
#include "tape/tape_read.h"
#include "tape/tapes.h"
#include "ui/line_looks.h"
#include "ui/main_form_events.h"
#include "ui/menus.h"

// Whether a tape just read may replace or join a window's tape.
using TTapeAccept = std::function<bool(const TTape& tape)>;

class TTapeWindow {
 public:
  // A list showing tape (owned by the main window) on the given side. It
  // tells the widgets through events, hostStop is the desktop's Escape poll
  // for checksum scripts (empty: none), which run on the owner's machine, and
  // the descriptions follow the owner's settings; all four outlive the list.
  TTapeWindow(TTape& tape, TMenu sideMenu, TMainFormEvents& events, const TStopPoll& hostStop,
              TScriptMachine& machine, const TSettings& settings);
  TTapeWindow(const TTapeWindow&) = delete;
  TTapeWindow& operator=(const TTapeWindow&) = delete;

  bool Modified = false;                  // the tape differs from its file
  bool IsNew = true;                      // never loaded or saved
  std::string FileName;                   // full path; empty for none
  std::string LastFolder;                 // where this side's last file dialog ended
  std::vector<std::string> Descriptions;  // index = block - 1: the line text of each block
  TTape& Tape;
  // How each block's line looks (index = block): compare mark, collapse,
  // selection, group checksum, colour, size text. Kept beside Tape: the
  // description pass and the comparisons fill it, and every edit of runs of
  // blocks goes through ui/line_looks.h so that it follows its blocks.
  TBlockLooks Looks;
  const TMenu SideMenu;  // TMenu::Left or TMenu::Right
  TTapeWindow* Partner = nullptr;

  int32_t LineCount = 0;
  std::vector<int32_t> LineBlocks;  // per line, the block it shows (1-based)
  int32_t CursorLine = -1;          // the cursor line; -1 when there is none
  int32_t TopLine = 0;              // first visible line
  int32_t VisibleLines = 1;         // lines fully visible (set by the widget)

  bool MarkDragging = false;  // a right-button mark drag is under way
  int32_t MarkAnchor = 0;     // block where the mark drag started
  int32_t MarkEnd = 0;        // block the mark drag reaches now

  // The label above the list: "new", the full file name (the widget shortens
  // it with an ellipsis to its width), or "" after SetFileName("").
  const std::string& LabelText() const { return Label; }
  // True when the label is painted red (the tape is modified).
  bool LabelRed() const { return Red; }

  // Empty tape, no descriptions, SetNew(true), no lines, no cursor.
  void Clear();
  // After a block was appended to Tape: describes it and appends its line
  // (or rebuilds every line when the description pass says so).
  void AddLastBlock();
  // Stores the file name; the label shows it ("" shows nothing).
  void SetFileName(const std::string& name);
  // Stores Modified (true also ends IsNew) and paints the label red or not.
  // The menus follow from the state (TMainForm::MenuEnabled).
  void SetModified(bool flag);
  // Stores IsNew; true also clears FileName and Modified and shows "new".
  void SetNew(bool flag);
  // Loads the file into Tape; returns the load code. Codes 16.. change
  // nothing; otherwise the window shows the new tape with no cursor line, the
  // file name, not new, modified exactly for codes 2 and 3.
  // accept, when given, sees the tape read before it becomes the window's:
  // false from it changes nothing (here and in AppendFile).
  TLoadCode LoadFile(const std::string& name, const TTapeAccept& accept = {});
  // Loads the file into a scratch tape and, for codes below 16, inserts all
  // its blocks in front of the block of line (at the end for line -1),
  // redescribes keeping the cursor and marks the window modified. The
  // window's own header stays. Returns the load code.
  TLoadCode AppendFile(const std::string& name, int line, const TTapeAccept& accept = {});
  // Rebuilds every description, then the lines. The checksum scripts of the
  // pass share one budget (DescriptionStop), so a tape full of scripts that
  // never end still comes back soon.
  void Redescribe(bool keepCursor);
  // Rebuilds the lines; with keepCursor the cursor stays on its line number,
  // or goes to the last line when the list got shorter.
  void RefreshLines(bool keepCursor);

  // Moves TopLine just so far that line is among the VisibleLines shown and
  // tells the widgets; nothing for -1.
  void ScrollIntoView(int line);

  // The block of a line; 0 for a line outside the list.
  int BlockOfLine(int line) const;
  // The line showing block (or the collapsed line that hides it); -1 none.
  int LineOfBlock(int block) const;
  // The block of the cursor line; 0 when there is none.
  int CursorBlock() const { return BlockOfLine(CursorLine); }
  // True when block carries bfSelected.
  bool Marked(int block) const;
  // The look of block (0..LastBlock), Looks grown to reach it.
  TBlockLook& Look(int block);
  // Blocks covered by the line that starts at block (ui/line_looks.h).
  int LineSpanOf(int block) const { return LineSpan(Tape, Looks, block); }

 private:
  void Notify(bool lines);  // tells the widgets that the lines or the look changed
  void DescribeAllBlocks();

  TMainFormEvents& Events;
  const TStopPoll& HostStop;
  TScriptMachine& Machine;
  const TSettings& Settings;
  std::string Label;
  bool Red = false;
};
