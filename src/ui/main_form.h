// The main window without widgets: the two tapes and their lists, the cursor
// and the marks, the status-bar settings, the menus' enabling and commands,
// and the file commands. The Qt main window owns one TMainForm, mirrors its
// state and forwards every user action to the handler named here.
//
// To be used as follows by the widgets:
//   TMainForm form(dialogs, &events);          // both lists new, left current
//   form.OpenCommandLine({argv[1], argv[2]});  // files named at start
//   list press / keys / mouse -> SelectLine, Activate, WDblClick,
//     RightButtonDown, TWMouseMove, TWMouseUp, Timer1Timer, WKeyDown, WKeyUp
//   menus -> MenuItems (menus.h), MenuEnabled, MenuClick; popup -> PopupMenuOpening
//   status bar -> PanelText, StatusBarClick; files dropped -> DropFiles
//   dragging lines -> WDragOver, WDragLeave, WDragDrop, WEndDrag
//   painting a line -> LineLook
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "script/interpreter.h"
#include "signal/tape_deck.h"
#include "tape/describe.h"
#include "tape/progress_pacer.h"
#include "tape/settings.h"
#include "tape/tape_read.h"
#include "tape/tapes.h"
#include "ui/block_panel.h"
#include "ui/dialogs.h"
#include "ui/history.h"
#include "ui/main_form_events.h"
#include "ui/menus.h"
#include "ui/sample_rate_dlg.h"
#include "ui/tape_window.h"
#include "views/data_window.h"

class TViewSelDlg;

// Background colours of the lists, 0xRRGGBB (the text colours are
// tape/describe.h's).
inline constexpr uint32_t clWhite = 0xFFFFFF;
inline constexpr uint32_t clAqua = 0x00FFFF;

// How one line of a list is painted.
struct TLineLook {
  uint32_t Background = clWhite;
  uint32_t TextColor = 0;
  bool Bold = false;     // the line is a collapsed group or loop
  std::string Text;      // the description, drawn as one line inside 2-pixel margins
  std::string SizeText;  // drawn right-aligned after two blanks; may be empty
};

// Keys the lists pass on.
enum class TListKey { Ctrl, Delete, Other };

// True for the block IDs whose data the Data Window shows: standard speed,
// turbo speed, pure data and generalized data.
bool OpensDataWindow(uint8_t id);

class TMainForm {
  // Declared first: the lists take the event sink, ScriptStop and Machine
  // when they are made.
  TDialogs& Dialogs;
  TMainFormEvents NoEvents;
  TMainFormEvents* EventSink;

 public:
  // Creates both tapes and lists: both new, the left list current, no
  // cursor block. events may be null (no widgets).
  explicit TMainForm(TDialogs& dialogs, TMainFormEvents* events = nullptr);
  ~TMainForm();
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // Asked at every StopPollInterval-th instruction of a checksum script that
  // a description pass runs: true stops the script (the desktop answers it
  // from Escape). Each pass also has a budget of its own (DescriptionStop),
  // so a pass ends soon even when this is empty or never answers true.
  TStopPoll ScriptStop;
  // The machine every script of the window runs on (the lists' checksums, the
  // panel's checksum line, the Data Window): a script may read what an
  // earlier one left in it.
  TScriptMachine Machine;
  // The status bar's settings, passed to what reads them.
  TSettings Settings;
  // The clock that decides when a long check at Open shows its progress
  // dialog (TProgressPacer); tests set one of their own.
  TProgressPacer::TClock CheckClock = &std::chrono::steady_clock::now;

  TTape LeftTape, RightTape;
  TTapeWindow LeftWindow, RightWindow;
  TTapeWindow* CurrentWindow;                // never null
  TTape* CurrentTape;                        // always &CurrentWindow->Tape
  int32_t CurrentBlock = 0;                  // block under the cursor in CurrentTape; 0 none
  bool CopyOnDrag = false;                   // Ctrl held: a drag copies
  bool CompareView = false;                  // lines coloured by compare state
  bool PopupOnBlock = false;                 // the popup opened on a block
  TTapeWindow* ScrollWindow = nullptr;       // the list the auto-scroll timer scrolls
  bool AutoScrollOn = false;                 // the 100 ms auto-scroll timer runs
  std::string PopupFirstCaption = "Insert";  // "Insert" or "Add"
  TSampleRateDlg SampleRateDlg;              // made once, remembers the last rate
  TBlockPanel Panel;                         // the block editor panel below the lists
  TDataW DataW;                              // the Data Window, made once and reused
  std::unique_ptr<TViewSelDlg> ViewSelDlg;   // the "View selected" dialog (made at its first use)
  TTapeDeck Deck;                            // the live player, made once, reused
  // The deck's controls (invert, volume, speed, Pause at Stop the tape), also
  // offered by "Play to WAV...": the programs load them at the start and
  // store them at the end; each playing starts from them and leaves them as
  // the user set them.
  TDeckSettings DeckSettings;
  // The undo history of both tapes (ui/history.h).
  THistory History;

  // Files opened or saved lately, the latest first, at most RecentFileLimit:
  // "Open recent" of both sides. The desktop keeps them from run to run.
  std::vector<std::string> RecentFiles;
  static constexpr size_t RecentFileLimit = 10;

  // The side of CurrentWindow: the side menu a shortcut runs.
  TMenu CurrentSide() const { return CurrentWindow->SideMenu; }

  // The side menu's window.
  TTapeWindow& WindowOf(TMenu side);
  const TTapeWindow& WindowOf(TMenu side) const;

  // ---- Undo and redo (undo_commands.cpp)
  // Runs command, a change to the tapes of sides, as one undoable step named
  // what: the sides whose image, IsNew or Modified it changed are stored as
  // they were before. A command that changes nothing (failed, cancelled)
  // leaves no step. Changes run inside another change belong to the outer
  // one, so a command may call others that are steps on their own.
  void Change(const std::string& what, std::initializer_list<TTapeWindow*> sides,
              const std::function<void()>& command);
  // Block > "Undo <what>" / "Redo <what>": puts the sides of the last step
  // back as they were (tape, looks, cursor, marks, file state), the modified
  // mark cleared where that is the saved content; the panel shows the cursor
  // block of the current list anew.
  void Undo();
  void Redo();
  // Change for a command with a result, which it returns.
  template <class TResult>
  TResult ChangeWith(const std::string& what, std::initializer_list<TTapeWindow*> sides,
                     const std::function<TResult()>& command) {
    TResult result{};
    Change(what, sides, [&] { result = command(); });
    return result;
  }
  // "Undo <what>", or "Undo" when there is nothing to undo; likewise redo.
  std::string UndoCaption() const;
  std::string RedoCaption() const;
  // The main window's title: both tapes' names (a new tape: "new"), each
  // with "*" when modified, then the program's name:
  // "a.tzx* | new - Vemblo".
  std::string Title() const;

  // ---- Program start
  // Opens up to two files named on the command line, the first into the left
  // list, the second into the right one (as the Open command does).
  void OpenCommandLine(const std::vector<std::string>& files);

  // ---- Painting
  // How line of window is painted (a line outside the list: white, empty).
  TLineLook LineLook(const TTapeWindow& window, int line) const;

  // ---- List input
  // A left-button press on line (-1: below the lines), or the cursor moved to
  // it by the keyboard: window becomes current, its cursor goes to line (kept
  // when -1), the click handler runs, the partner is repainted. Returns true
  // when a drag of blocks may start from here (EditingUnlocked and a line).
  bool SelectLine(TTapeWindow& window, int line);
  // The list got the focus: it becomes current and its click handler runs.
  void Activate(TTapeWindow& window);
  // Double click on the cursor line: collapses/expands a Group or Loop start.
  void WDblClick(TTapeWindow& window);
  // Right button pressed on line (-1 none). Returns true when the widget must
  // open the popup menu at the mouse (Ctrl held; call PopupMenuOpening first).
  bool RightButtonDown(TTapeWindow& window, int line, bool shift, bool ctrl);
  // Mouse moved while the right button is down: x, y relative to the list's
  // client area of clientWidth x clientHeight; line under the mouse (-1 none).
  void TWMouseMove(TTapeWindow& window, int x, int y, int clientWidth, int clientHeight, int line);
  // A mouse button went up over the list.
  void TWMouseUp(TTapeWindow& window, bool rightButton);
  // One tick of the auto-scroll timer; x, y relative to ScrollWindow's client
  // area of clientWidth x clientHeight. Moves ScrollWindow->TopLine and tells
  // ScrollChanged; stops the timer when there is nothing to scroll.
  void Timer1Timer(int x, int y, int clientWidth, int clientHeight);
  // Keys in a list: Ctrl sets/clears CopyOnDrag; Delete runs Block > Delete.
  void WKeyDown(TTapeWindow& window, TListKey key);
  void WKeyUp(TTapeWindow& window, TListKey key);

  // ---- Menus
  // True when the item is enabled (submenu items follow their head). It
  // follows from the state of the moment: each side's IsNew, Modified and
  // FileName, EditingUnlocked, the block the popup opened on, and the block
  // the editor panel shows ("View as" and "Header"). arg is the row's Arg.
  bool MenuEnabled(TMenu menu, TCommand command, int arg = 0) const;
  // True when the item is shown ("System variables" only for data blocks).
  bool MenuVisible(TMenu menu, TCommand command, int arg = 0) const;
  // Runs a chosen item (disabled items do nothing). arg is the row's Arg.
  void MenuClick(TMenu menu, TCommand command, int arg = 0);
  // Before the popup opens: its enabling and first caption follow CurrentBlock.
  void PopupMenuOpening();
  // Block menu's selection commands on CurrentWindow's tape.
  void SelectAll();
  void DeselectAll();
  void InvertSelection();

  // ---- Status bar: panels 0..4
  // The text of a panel; "" for the lock panel 3 (drawn from EditingUnlocked).
  std::string PanelText(int panel) const;
  // A click on a panel switches its setting; then both lists are redescribed.
  void StatusBarClick(int panel);

  // ---- File commands
  // The window may be replaced: true to go on, false when the user stopped
  // (may ask to save, and save).
  bool AskSaveModified(TTapeWindow& window);
  // The window is about to close (Quit, or the window's close button): each
  // modified tape is offered for saving, the question naming it. False when
  // the user stopped or a save failed: the window stays open.
  bool QueryClose();
  // New: the window becomes an empty new tape (after AskSaveModified).
  void ResetWindow(TTapeWindow& window, TTapeWindow& partner);
  // Open the named file into window (after AskSaveModified), with the load
  // messages and the check.
  void OpenInto(TTapeWindow& window, TTapeWindow& partner, const std::string& name);
  // Append the named file's blocks in front of line's block (-1: at the end).
  void AppendInto(TTapeWindow& window, TTapeWindow& partner, int line, const std::string& name);
  // Files dropped onto window: one file opens (appends in front of line when
  // shift is held, and only while EditingUnlocked; line -1 when not on a
  // line); more files are refused.
  void DropFiles(TTapeWindow& window, const std::vector<std::string>& files, bool shift, int line);
  // Writes the window's tape to its FileName (check, version byte, the
  // deprecated-blocks question, backup, write); reports failures itself and
  // returns false then.
  bool SaveTapeFile(TTapeWindow& window);

  // Save ("Save" of the side menu): SaveTapeFile, then not modified and
  // LoadedMinor from the header. Save as: the save dialog first; the window
  // keeps the chosen name even when the save fails.
  void SaveCommand(TTapeWindow& window);
  void SaveAsCommand(TTapeWindow& window);
  // "Open recent": the file at index of RecentFiles into window; a file
  // that is gone is taken off the list, with a message.
  void OpenRecent(TTapeWindow& window, int index);

  // ---- Playing
  // "Play to WAV...": asks for a sample rate and a file name, then renders
  // window's whole tape into that file under the progress dialog, through
  // the MIC model or as a square wave as MicEmulation says. Every failure is
  // shown; a cancel keeps a valid file of what was rendered.
  void PlaytoWAVClick(TTapeWindow& window);
  // Live playback under the tape deck (play_commands.cpp). A tape that fails
  // the consistency check shows "Consistency error" and no deck; a sound
  // device that cannot be set up shows "DirectX error".
  // "Play" of a side: window's tape from block 1, its list following the
  // block being played; window is current while it plays, and both lists'
  // cursors are put back afterwards.
  void PlayClick(TTapeWindow& window);
  // "Play from cursor" / "Play from here": CurrentTape from CurrentBlock,
  // followed in CurrentWindow; nothing without a cursor block.
  void PlayFromCursorClick();
  // "Play block": a copy of CurrentBlock alone, when it is a data, tone,
  // pulses, CSW or Generalized block; otherwise nothing.
  void PlayBlockClick();
  // "Play selected": copies of CurrentTape's selected blocks, in order.
  void PlaySelectedClick();

  // ---- Tape tools (tape_tools.cpp). Each reports in a message box and
  // leaves the compare view on where it marked blocks.
  // Compare tapes: the left tape against the right one under the compare
  // modes; the report worded by the modes.
  void ComparetapesClick();
  // Find match: the blocks of both tapes that match CurrentBlock of
  // CurrentTape (the header when there is no cursor block), and the count.
  void Findmatch1Click();
  // Check consistency of window's tape from block 1.
  void CheckconsistencyClick(TTapeWindow& window);
  // Tape info of window's tape: its versions and playing time.
  void TapeinfoClick(TTapeWindow& window);

  // ---- Block editor panel (the panel's own handlers are TBlockPanel's)
  // "Commit": the panel's fields written back into CurrentBlock of
  // CurrentTape (converting between the data block types); the list line and
  // the panel refreshed. A field that fails its check shows its message and
  // changes nothing. Returns true when the block was written.
  bool Button1Click();
  // "Revert": the panel shows the stored block again; Commit and Revert off.
  void Button2Click();
  // "Set selection timings to current" of window's side: the timings of the
  // cursor block committed into every selected data block of window's tape.
  void CopyTimingsClick(TTapeWindow& window);

  // ---- Data Window (data_window_commands.cpp)
  // "View data" (the panel's button, a double click on a data block; view
  // -1) and the "View as" items (view 0..5) on CurrentBlock of CurrentTape:
  // commits the panel first when its "Commit" is enabled (and gives up when
  // it stays enabled), shows the window on a copy of the block's data in the
  // Data Window's own radix, and after "OK" writes the data back when the
  // block can hold it (else says why and shows the window again).
  void OpenDataWindow(int view);
  // "View selected as one": asks for the bytes to skip at each end of every
  // block, then shows the selected data blocks joined, for viewing only.
  void ViewSelectedAsOne();

  // ---- Block editing. A tape that cannot grow (ETapeTooLarge) shows why
  // and is left as it was.
  // A template of the side's "Add block" submenu (position as in
  // AddBlockIds) on window's tape; "Data from file..." and "CSW
  // recording..." run their commands. The compare view ends.
  void AddBlockCommand(TTapeWindow& window, int position);
  // A template of "Insert block at cursor" / the popup's "Insert": on
  // CurrentTape in front of CurrentBlock (last when there is none), which
  // then shows the new block.
  void InsertBlockAtCursor(int position);
  // "Data from file...": a Pure data block read from a chosen file appended
  // to window's tape; true when a block was added.
  bool AddDataFromFile(TTapeWindow& window);
  // "CSW recording...": a CSW file chosen and imported as a block appended
  // to window's tape; true when a block was added.
  bool ImportCsw(TTapeWindow& window);
  // Left/Right > "Import recording...": a recording of a cassette chosen,
  // decoded under the progress dialog (its Cancel adds nothing) and its
  // blocks appended to window's tape; the report is shown afterwards. True
  // when the tape changed.
  bool ImportRecording(TTapeWindow& window);
  // Block > "Delete" and the Delete key: the selection when the cursor block
  // is selected, else the cursor line. A tape left empty becomes new.
  void DeleteBlocksCommand();
  // Block > "Fix checksum" and the popup's: the XOR checksum byte of every
  // Standard speed, Turbo speed and Pure data block that fails its check is
  // made right, where the block's Decode info says it lies. Acts on the
  // selected blocks of CurrentWindow, or on the cursor line when none is
  // selected, and tells how many blocks it changed.
  void FixChecksumCommand();
  // Dragging lines with the left button. WDragOver: a drag is over target;
  // source is the list it started from (null: not a tape list). Returns true
  // when a drop is accepted there. WDragLeave: the drag left target (it
  // becomes ScrollWindow and the auto-scroll timer runs). WDragDrop: dropped
  // on target's line (-1: not on a line); copies while CopyOnDrag, else
  // moves. WEndDrag: the drag ended, dropped or not.
  bool WDragOver(TTapeWindow& target, const TTapeWindow* source);
  void WDragLeave(TTapeWindow& target);
  void WDragDrop(TTapeWindow& target, TTapeWindow& source, int line);
  void WEndDrag();

 private:
  TMainFormEvents& Events() { return *EventSink; }
  void WindowClick(TTapeWindow& window);
  void ToggleMarks(TTapeWindow& window, int from, int to);
  void ExtendMarks(TTapeWindow& window, int block);
  void StartAutoScroll();
  void StopAutoScroll();
  enum class TMarkChange { Set, Clear, Toggle };
  void ChangeAllMarks(TMarkChange change);
  void TurnCompareViewOff();
  bool CheckLoaded(const TTape& tape, std::string& problem);
  TTapeAccept CheckBeforeTaking(bool& cancelled, std::string& problem);
  bool AskSave(TTapeWindow& window, const std::string& question);
  // A file dialog of window's side: it starts in the side's last folder,
  // which then becomes the folder of the chosen file.
  std::optional<std::string> ChooseFile(TTapeWindow& window, TFileDialogOptions options, bool save);
  void RememberRecent(const std::string& name);
  // The message of a load code; an error names the file.
  void ShowLoadMessage(TLoadCode code, const std::string& name);
  void ShowEditorBlock(int block);
  bool ItemEnabled(TMenu menu, TCommand command) const;
  bool AppendTemplateBlock(TTapeWindow& window, int templateId);
  // Puts window's cursor on the line of block, scrolled into sight; the
  // window becomes current and the editor panel shows the block.
  void ShowNewBlock(TTapeWindow& window, int block);
  void EmptyWindow(TTapeWindow& window);
  // The undo history's view of a side, and its swap (undo_commands.cpp).
  TSideState SideState(const TTapeWindow& window) const;
  void SwapSide(TSideState& state);
  void SwapStep(THistoryStep& step);
  // New or Open replaced window's tape: its steps go, it starts a content.
  void ForgetHistory(TTapeWindow& window, bool saved);
  int ChangeDepth = 0;  // Change calls under way
  // The two kinds of drop; true when a tape changed. s: the dragged line's
  // block; p: the block in front of which it goes (0: after the last).
  bool DropWithin(TTapeWindow& window, int s, int p, int line, bool copy);
  bool DropOnto(TTapeWindow& target, TTapeWindow& source, int s, int p, bool copy);

  void PlayTape(const TTape& tape, int start, TTapeWindow* track);
  void TrackLine(TTapeWindow& window, int line);

  bool PopupPlayable = false;  // the popup opened on a block that can be played
};
