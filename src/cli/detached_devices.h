// The devices of a command that runs without a terminal: nothing is shown,
// no key can come, nothing sounds or prints, and pictures stay in the
// framebuffer they are drawn in (a chart command writes it to a file).
#pragma once
#include "platform/devices.h"

namespace spokepad {

// A console that is never shown. Waiting for a key is a fault of the caller:
// no key can ever come.
class DetachedConsole : public Console {
 public:
  void Present(const CellScreen&) override {}
  std::optional<InputEvent> Poll(int timeoutMs) override;
  bool HasColour() const override { return true; }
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

// Graphics that live only in memory: every pixel is kept, none is sent.
class OffscreenPictureDisplay : public PictureDisplay {
 public:
  Capability Probe() override { return Capability::Pixels; }
  void ShowPicture(const Framebuffer&) override {}
  void HidePicture() override {}
};

}  // namespace spokepad
