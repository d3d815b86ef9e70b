// The main window's undo history: one list of steps for both tapes. A step
// holds, for each side it touched, everything needed to put that side back
// (tape, looks, cursor, file state, generation); the descriptions are made
// anew, in the radix of the moment. Undo swaps the
// stored side states with the window's present ones, so the same step then
// serves redo; snapshots of whole sides keep every step independent of the
// others, so dropping the steps of one side leaves the rest valid.
//
// The generation numbers tell a side's content apart: every change gives the
// side a fresh one, a save records it as saved, and a side whose generation
// equals its saved one after undo or redo is not modified.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tape/block_look.h"
#include "tape/tapes.h"
#include "ui/menus.h"

// One side's state as a step stores it.
struct TSideState {
  TMenu Side = TMenu::Left;
  TTape Tape;
  TBlockLooks Looks;
  int32_t CursorLine = -1;
  int32_t TopLine = 0;
  bool IsNew = true;
  bool Modified = false;
  std::string FileName;
  uint64_t Generation = 0;

  // The memory the state holds, as the history's bound counts it.
  size_t Bytes() const;
};

// One undoable change: its name ("Delete", "Commit") and the sides it
// touched, as they were on the other side of the change.
struct THistoryStep {
  std::string What;
  std::vector<TSideState> Sides;

  size_t Bytes() const;
  bool Touches(TMenu side) const;
};

class THistory {
 public:
  // The default bound: 256 MB of stored side states.
  static constexpr size_t DefaultLimit = size_t(256) << 20;

  explicit THistory(size_t limit = DefaultLimit) : Limit(limit) {}

  // A new change: the redo steps go, then the oldest steps while over the
  // bound (a step larger than the bound alone is not kept).
  void Record(THistoryStep step);
  bool CanUndo() const { return !Undos.empty(); }
  bool CanRedo() const { return !Redos.empty(); }
  // The name of the step undo or redo would take; "" when there is none.
  std::string UndoWhat() const { return CanUndo() ? Undos.back().What : std::string(); }
  std::string RedoWhat() const { return CanRedo() ? Redos.back().What : std::string(); }
  // Takes the step undo (redo) restores; the caller swaps in the window's
  // present states and hands it to PushRedo (PushUndo).
  THistoryStep TakeUndo();
  THistoryStep TakeRedo();
  void PushRedo(THistoryStep step);
  void PushUndo(THistoryStep step);
  // New or Open replaced side: every step touching it goes, both ways.
  void DropSide(TMenu side);
  // Everything goes.
  void Clear();

  // The generations of a side: its content now, and the content last saved
  // (or loaded unmodified). A fresh generation marks a new content.
  uint64_t Generation(TMenu side) const { return Generations[Index(side)]; }
  uint64_t SavedGeneration(TMenu side) const { return Saved[Index(side)]; }
  void SetGeneration(TMenu side, uint64_t generation) { Generations[Index(side)] = generation; }
  uint64_t NewGeneration(TMenu side) { return Generations[Index(side)] = ++LastGeneration; }
  // The side's present content is what its file holds (saved == true), or
  // differs from every content saved (false: a tape loaded with repairs).
  void MarkSaved(TMenu side, bool saved) { Saved[Index(side)] = saved ? Generation(side) : 0; }

  size_t Bytes() const { return Total; }
  size_t UndoCount() const { return Undos.size(); }
  size_t RedoCount() const { return Redos.size(); }

 private:
  static size_t Index(TMenu side) { return side == TMenu::Right ? 1 : 0; }
  void Trim();

  size_t Limit;
  size_t Total = 0;
  std::vector<THistoryStep> Undos, Redos;  // the next one to take is last
  uint64_t Generations[2] = {1, 2};
  uint64_t Saved[2] = {1, 2};
  uint64_t LastGeneration = 2;
};
