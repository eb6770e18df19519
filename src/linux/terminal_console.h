// The real text display and keyboard: the cell screen shown on the terminal
// through curses (wide-character build), keys and mouse read from it.
#pragma once
#include <cstdio>
#include <optional>
#include <string>

#include "linux/terminal_colours.h"
#include "linux/terminal_guard.h"
#include "linux/terminal_port.h"
#include "platform/cell_screen.h"
#include "platform/devices.h"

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
  bool HasMouse() const override { return hasMouse_; }
  void RestoreStartupMode() override;

  // Ends curses and puts the terminal back as it was found; safe to call
  // more than once. Nothing may be shown afterwards.
  void Shutdown();

  // The terminal bell, for the speaker.
  void RingBell();

  // For showing pictures on the same terminal while curses stays in charge:
  // write to OutputFd() (after Present, so curses has nothing pending), and
  // while a picture is up call SetPictureShown(true): text presents and
  // resizes then leave the terminal alone (the screen is only remembered).
  // SetPictureShown(false) makes the next Present clear and repaint all.
  void SetPictureShown(bool shown);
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
  std::string ResetSequence() const;

  TerminalPort port_;
  TerminalGuard& guard_;
  ::screen* curses_ = nullptr;
  ColourDepth depth_ = ColourDepth::Monochrome;
  bool utf8_ = false;
  bool hasMouse_ = false;
  bool active_ = false;

  CellScreen wanted_;  // the screen last given to Present
  bool haveWanted_ = false;
  CellScreen shown_;  // what the terminal shows now, valid when shownValid_
  bool shownValid_ = false;
  bool clearFirst_ = true;
  bool pictureShown_ = false;
  int cursorVisibility_ = -1;  // as last set; -1 unknown
};

}  // namespace spokepad
