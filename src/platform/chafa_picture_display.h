// Shows the graphics screen on the terminal the text screen uses, through
// libchafa, while curses stays in charge of the terminal: sixel or kitty
// pixels where the terminal has them, colour block symbols otherwise. The
// picture is as large as the terminal allows (its last row left free, so no
// image can scroll the screen), keeps its 4:3 shape and is centred.
#pragma once
#include <string>

#include "platform/chafa_picture_encoder.h"
#include "platform/devices.h"
#include "platform/framebuffer.h"
#include "platform/terminal_picture_probe.h"

namespace spokepad {

class TerminalConsole;

class ChafaPictureDisplay : public PictureDisplay {
 public:
  // `support` is what ProbeTerminalPictures found before curses started.
  ChafaPictureDisplay(TerminalConsole& console, const TerminalPictureSupport& support);

  Capability Probe() override { return support_.Capability(); }
  // Sends the picture only when it or the terminal's size changed since it
  // was last sent: waits for a key present the screen ten times a second.
  void ShowPicture(const Framebuffer& frame) override;
  void HidePicture() override;

 private:
  PictureArea CurrentArea() const;
  SymbolColours Colours() const;
  void Send(const std::string& bytes);

  TerminalConsole& console_;
  TerminalPictureSupport support_;
  ChafaPictureEncoder encoder_;
  bool shown_ = false;
  Framebuffer shownFrame_;
  PictureArea shownArea_;
};

}  // namespace spokepad
