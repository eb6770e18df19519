// Devices for running the program's operations where nobody watches: the
// commands that need no terminal, the benchmarks and the fuzz targets. Nothing
// is shown, heard or printed, and pictures stay in the framebuffer they are
// drawn in (the chart command writes it to a file).
#pragma once
#include <optional>
#include <string_view>

#include "platform/devices.h"

namespace spokepad {

// Time passes only while the program sleeps, so a wait with a limit ends at
// once and costs nothing; today is whatever date it was given.
class QuietClock : public Clock {
 public:
  explicit QuietClock(CalendarDate today = {}) : today_(today) {}
  int64_t NowMs() override { return now_; }
  void SleepMs(int ms) override {
    if (ms > 0) now_ += ms;
  }
  CalendarDate Today() override { return today_; }

 private:
  int64_t now_ = 0;
  CalendarDate today_;
};

// A console that is never shown and where no key can come. A wait with a
// limit passes on the clock and gives nothing; a wait without one is a fault
// of the caller, as it would never end.
class UnshownConsole : public Console {
 public:
  explicit UnshownConsole(Clock& clock) : clock_(clock) {}
  void Present(const CellScreen&) override {}
  std::optional<InputEvent> Poll(int timeoutMs) override;
  bool HasColour() const override { return true; }

 private:
  Clock& clock_;
};

class SilentSpeaker : public Speaker {
 public:
  void Tone(int, int) override {}
  void Silence(int) override {}
  void Beep() override {}
};

// No printer: never ready, takes nothing.
class NoPrinter : public PrinterPort {
 public:
  uint8_t Status() override { return 0; }
  bool Write(std::string_view) override { return false; }
  bool EndJob() override { return false; }
  void AbandonJob() override {}
};

// Ready, and takes every job without sending it anywhere.
class NullPrinter : public PrinterPort {
 public:
  uint8_t Status() override { return kPrinterReady; }
  bool Write(std::string_view) override { return true; }
  bool EndJob() override { return true; }
  void AbandonJob() override {}
};

// Graphics that live only in memory: it claims pixels so that graphics
// start, every pixel is kept in the framebuffer, none is sent.
class OffscreenPictureDisplay : public PictureDisplay {
 public:
  Capability Probe() override { return Capability::Pixels; }
  void ShowPicture(const Framebuffer&) override {}
  void HidePicture() override {}
};

}  // namespace spokepad
