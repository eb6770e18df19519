// Shows the graphics screen on the terminal the text screen uses while
// curses stays in charge of the terminal: sixel or kitty pixels where the
// terminal has them, otherwise colour block symbols whose cells libchafa
// draws. The
// picture is as large as the terminal allows (its last row left free, so no
// image can scroll the screen), keeps its 4:3 shape and is centred.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "linux/chafa_symbol_cells.h"
#include "linux/palette_png.h"
#include "platform/devices.h"
#include "platform/framebuffer.h"
#include "terminal/picture_encoder.h"
#include "terminal/picture_layout.h"
#include "terminal/picture_probe_answers.h"

namespace spokepad {

class TerminalConsole;

// What the display needs of the terminal it draws on.
class PictureTerminal {
 public:
  virtual ~PictureTerminal() = default;
  virtual int Cols() const = 0;
  virtual int Rows() const = 0;
  // The window's size in pixels; false when the terminal does not say.
  virtual bool PixelSize(int& width, int& height) const = 0;
  virtual SymbolColours Colours() const = 0;
  virtual void Write(std::string_view bytes) = 0;
  // While a picture is up the text screen leaves the terminal alone and the
  // cursor is hidden; after it, the text screen is repainted whole.
  virtual void SetPictureShown(bool shown) = 0;
  // Changes when the terminal was taken again after a stop: a picture sent
  // before then is gone and must be sent again.
  virtual int Generation() const { return 0; }
};

class TerminalPictureDisplay : public PictureDisplay {
 public:
  // `support` is what ProbeTerminalPictures found before curses started.
  TerminalPictureDisplay(TerminalConsole& console, const TerminalPictureSupport& support);
  TerminalPictureDisplay(PictureTerminal& terminal, const TerminalPictureSupport& support);
  ~TerminalPictureDisplay() override;

  Capability Probe() override { return support_.Capability(); }
  // Sends the picture only when it or the terminal's size changed since it
  // was last sent: waits for a key present the screen ten times a second.
  void ShowPicture(const Framebuffer& frame) override;
  void HidePicture() override;

 private:
  PictureArea CurrentArea() const;

  std::unique_ptr<PictureTerminal> ownTerminal_;
  PictureTerminal& terminal_;
  TerminalPictureSupport support_;
  ChafaSymbolCells symbols_;
  TerminalPictureEncoder encoder_{symbols_, EncodePalettePng};
  bool shown_ = false;
  Framebuffer shownFrame_;
  PictureArea shownArea_;
  int shownGeneration_ = 0;
};

}  // namespace spokepad
