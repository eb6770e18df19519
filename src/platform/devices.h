// The machine the program runs on, as interfaces. main.cpp supplies the real
// devices (terminal, clock, printer through CUPS ...); tests supply scripted ones.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cell_screen.h"
#include "platform/framebuffer.h"
#include "platform/input_event.h"

namespace spokepad {

// The text display and keyboard.
class Console {
 public:
  virtual ~Console() = default;
  // Makes the terminal show `screen` (only what changed needs to go out).
  virtual void Present(const CellScreen& screen) = 0;
  // Waits up to timeoutMs (negative: without limit) for input.
  virtual std::optional<InputEvent> Poll(int timeoutMs) = 0;
  // False on a monochrome display.
  virtual bool HasColour() const = 0;
  // Puts back the text mode and cursor shape found at start-up.
  virtual void RestoreStartupMode() {}
};

// A monotonic clock and the calendar date.
struct CalendarDate {
  int year = 0;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMs() = 0;  // monotonic
  virtual void SleepMs(int ms) = 0;
  virtual CalendarDate Today() = 0;
};

// The PC speaker: a tone of a frequency for a time, then silence.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Tone(int hertz, int ms) = 0;
  virtual void Silence(int ms) = 0;
  // The toolkit's short warning beep.
  virtual void Beep() = 0;
};

// The printer status byte that means ready: not busy (bit 7) and selected
// (bit 4). Any other byte, whatever its bits, is not ready.
inline constexpr uint8_t kPrinterReady = 0x90;  // 144

// The printer. A printing run is one job: bytes collect until EndJob sends them.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // The BIOS-style status byte: kPrinterReady exactly when the printer can
  // print now.
  virtual uint8_t Status() = 0;
  // Why the printer cannot print, in the rider's words, after a Status()
  // that was not ready or a job that could not be sent; empty when there is
  // nothing to tell.
  virtual std::string NotReadyReason() { return {}; }
  // Adds bytes to the current job; false when the printer cannot take them.
  virtual bool Write(std::string_view bytes) = 0;
  // Adds the printer's own control codes (the page codes of the printer
  // set-up, with their line end): a printer that takes raw bytes gets them
  // as they are, one that takes text through the print service's filters
  // has no use for them and leaves them out.
  virtual bool WritePrinterCodes(std::string_view bytes) { return Write(bytes); }
  // Ends the current job and hands it to the printer; false on failure.
  virtual bool EndJob() = 0;
  // Drops the current job unsent (after a failed write), so that no part of
  // it reaches the printer with a later job.
  virtual void AbandonJob() = 0;
};

// Shows a graphics screen in place of the text screen.
class PictureDisplay {
 public:
  virtual ~PictureDisplay() = default;
  // What the terminal can show: pixels, colour symbols, or nothing at all.
  enum class Capability { None, Symbols, Pixels };
  virtual Capability Probe() = 0;
  // Replaces whatever is on the terminal with the picture (again after a resize).
  virtual void ShowPicture(const Framebuffer& frame) = 0;
  // Removes every trace of the picture; the caller then repaints the text screen.
  virtual void HidePicture() = 0;
};

}  // namespace spokepad
