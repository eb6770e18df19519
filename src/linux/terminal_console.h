// The real text display and keyboard: the cell screen shown on the terminal
// through curses (wide-character build); keys and mouse reports read from the
// terminal and decoded here, whatever the terminfo entry lists. The one
// keeper of what the program changed in the terminal (cursor, mouse reports,
// the full-screen mode), which it puts back on the way out and on a stop,
// and takes again on continuing.
//
// One class, a file for each of its jobs: terminal_console.cpp starts and
// ends curses and draws the cells, terminal_console_size.cpp follows the
// terminal's size and shows the notice while it is too small,
// terminal_console_resume.cpp takes the terminal again after a stop, and
// terminal_console_input.cpp is the input loop. The terminal entry, the
// colours and the modes are chosen by curses_entry_choice.h,
// curses_colours.h and curses_modes.h.
#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "linux/terminal_guard.h"
#include "linux/terminal_port.h"
#include "platform/cell_screen.h"
#include "platform/devices.h"
#include "terminal/colour_mapping.h"
#include "terminal/timed_key_reader.h"
#include "terminal/window_title.h"

struct screen;  // curses' own terminal record

namespace spokepad {

class TerminalConsole : public Console {
 public:
  // Starts curses on `port` (the locale must be set before). The guard must
  // already hold the terminal's start-up mode. Throws std::runtime_error when
  // curses cannot drive the terminal (an unknown TERM, say).
  TerminalConsole(const TerminalPort& port, TerminalGuard& guard);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Present(const CellScreen& screen) override;
  std::optional<InputEvent> Poll(int timeoutMs) override;
  bool HasColour() const override { return depth_ != ColourDepth::Monochrome; }
  void RestoreStartupMode() override;
  // How many colours the text screen uses.
  ColourDepth Depth() const { return depth_; }
  // Whether the terminal takes 24-bit colours (for pictures in the PC's
  // exact colours).
  bool TakesDirectColour() const { return takesDirectColour_; }

  // Ends curses, puts the terminal back as it was found and closes it; safe
  // to call more than once. Nothing may be shown afterwards.
  void Shutdown();

  // The terminal bell, for the speaker.
  void RingBell();

  // For showing pictures on the same terminal while curses stays in charge:
  // write to OutputFd() (after Present, so curses has nothing pending), and
  // while a picture is up call SetPictureShown(true): the cursor is hidden,
  // text presents and resizes leave the terminal alone (the screen is only
  // remembered). SetPictureShown(false) makes the next Present clear and
  // repaint all.
  void SetPictureShown(bool shown);
  // Bytes that take every picture off the terminal, sent on the way out and
  // on a stop while a picture may be up.
  void SetPictureRemoval(std::string_view bytes);
  // Shows the diary's folder in the window title until the end, where the
  // terminal's own title comes back (see window_title.h).
  void ShowWindowTitle(std::string_view dataFolder);
  // On a terminal smaller than the screen, asks it once to become 80x25
  // where it takes such requests, and follows the size it grants within a
  // short wait; the size it had is asked for again at the end. Where nothing
  // is granted the size notice shows as ever.
  void AskForScreenSize();
  // Goes up each time the terminal is taken again after a stop: nothing
  // written before then is still shown.
  int Generation() const { return generation_; }
  // Makes the next Present clear the terminal and send every cell again
  // (after something other than curses wrote to the terminal).
  void ForceFullRepaint();
  FILE* Output() const { return port_.out; }
  int OutputFd() const { return port_.outFd; }
  // The terminal's size in cells, as curses last learnt it.
  int TerminalCols() const;
  int TerminalRows() const;

 private:
  bool Fits() const;
  void DrawCell(int col, int row, const Cell& cell);
  void DrawWhole();
  void ShowSizeNotice();
  void ApplyCursor(const CursorState& cursor);
  void SetCursorVisible(bool visible);
  void AfterResize();
  void FollowTerminalSize();
  void TakeTerminalAgain();
  void ActOnSignals();
  std::optional<InputEvent> Accept(const InputEvent& input);
  void ReadTerminal();
  std::optional<InputEvent> NextDecodedEvent(int64_t now);
  std::optional<int64_t> NextWaitMs(int timeoutMs, int64_t deadline, int64_t now);
  void WaitAndRead(int64_t waitMs);
  std::string ResetSequence() const;
  void SendNow(std::string_view bytes);

  TerminalPort port_;
  TerminalGuard& guard_;
  ::screen* curses_ = nullptr;
  ColourDepth depth_ = ColourDepth::Monochrome;
  bool takesDirectColour_ = false;
  bool utf8_ = false;
  bool mouse_ = false;  // mouse reports are asked for
  bool active_ = false;
  TimedKeyReader keys_;
  int failedReads_ = 0;
  bool resizedBySignal_ = false;
  bool resumed_ = false;
  // SIGINT seen: handed on as the Ctrl-C key.
  bool interrupted_ = false;
  int generation_ = 0;
  std::string pictureRemoval_;
  WindowTitleBytes title_;
  // The request that gives the terminal back the size it had before
  // AskForScreenSize changed it; empty when it changed nothing.
  std::string sizeBack_;

  CellScreen wanted_;  // the screen last given to Present
  bool haveWanted_ = false;
  CellScreen shown_;  // what the terminal shows now, valid when shownValid_
  bool shownValid_ = false;
  bool clearFirst_ = true;
  bool pictureShown_ = false;
  int cursorVisibility_ = -1;  // as last set; -1 unknown
};

}  // namespace spokepad
