#include "linux/terminal_picture_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "linux/terminal_console.h"
#include "linux/terminal_write.h"

namespace spokepad {

namespace {

constexpr std::string_view kResetAndClear = "\x1b[0m\x1b[2J";
// The picture stands on black, as on the PC's screen, whatever background
// the terminal has of its own: erasing in black paints every cell black.
constexpr std::string_view kClearToBlack = "\x1b[0;40m\x1b[2J";
// Frees every image kitty holds for us.
constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d,d=A\x1b\\";

bool SameArea(const PictureArea& a, const PictureArea& b) {
  return a.cols == b.cols && a.rows == b.rows && a.cellWidth == b.cellWidth &&
         a.cellHeight == b.cellHeight && a.maxPixelWidth == b.maxPixelWidth &&
         a.maxPixelHeight == b.maxPixelHeight;
}

bool SameFrame(const Framebuffer& a, const Framebuffer& b) {
  return a.width == b.width && a.height == b.height && a.twoColour == b.twoColour &&
         a.pixels == b.pixels && a.texts == b.texts;
}

// The curses terminal: pictures go straight to its file descriptor, after
// whatever curses still holds has gone out.
class ConsolePictureTerminal : public PictureTerminal {
 public:
  explicit ConsolePictureTerminal(TerminalConsole& console) : console_(console) {}

  int Cols() const override { return console_.TerminalCols(); }
  int Rows() const override { return console_.TerminalRows(); }
  bool PixelSize(int& width, int& height) const override {
    winsize size{};
    if (ioctl(console_.OutputFd(), TIOCGWINSZ, &size) != 0) return false;
    width = size.ws_xpixel;
    height = size.ws_ypixel;
    return width > 0 && height > 0;
  }
  // The colours the text screen found, so both screens follow one rule.
  SymbolColours Colours() const override {
    switch (console_.Depth()) {
      case ColourDepth::Monochrome:
        return SymbolColours::Monochrome;
      case ColourDepth::Eight:
        return SymbolColours::Eight;
      default:
        return console_.TakesDirectColour() ? SymbolColours::Exact : SymbolColours::Sixteen;
    }
  }
  void Write(std::string_view bytes) override {
    std::fflush(console_.Output());
    // A terminal that is gone is found by the next key read, which reports it.
    WriteToTerminal(console_.OutputFd(), bytes);
  }
  void SetPictureShown(bool shown) override { console_.SetPictureShown(shown); }
  int Generation() const override { return console_.Generation(); }

 private:
  TerminalConsole& console_;
};

}  // namespace

TerminalPictureDisplay::TerminalPictureDisplay(TerminalConsole& console,
                                               const TerminalPictureSupport& support)
    : ownTerminal_(std::make_unique<ConsolePictureTerminal>(console)),
      terminal_(*ownTerminal_),
      support_(support) {
  LimitChafaThreads();
  if (support_.form == PictureForm::Kitty) console.SetPictureRemoval(kKittyDeleteAll);
}

TerminalPictureDisplay::TerminalPictureDisplay(PictureTerminal& terminal,
                                               const TerminalPictureSupport& support)
    : terminal_(terminal), support_(support) {
  LimitChafaThreads();
}

TerminalPictureDisplay::~TerminalPictureDisplay() = default;

PictureArea TerminalPictureDisplay::CurrentArea() const {
  PictureArea area;
  const int cols = terminal_.Cols();
  const int rows = terminal_.Rows();
  area.cols = cols;
  area.rows = rows > 1 ? rows - 1 : rows;
  // The window's pixels by its cells (xterm counts its border in: whole
  // pixels per cell are what the division keeps); else what the terminal
  // answered at start-up.
  int width = 0;
  int height = 0;
  if (cols > 0 && rows > 0 && terminal_.PixelSize(width, height) && width >= cols &&
      height >= rows) {
    area.cellWidth = width / cols;
    area.cellHeight = height / rows;
  } else {
    area.cellWidth = support_.cellWidth;
    area.cellHeight = support_.cellHeight;
  }
  if (support_.form == PictureForm::Sixel) {
    area.maxPixelWidth = support_.sixelMaxWidth;
    area.maxPixelHeight = support_.sixelMaxHeight;
  }
  return area;
}

void TerminalPictureDisplay::ShowPicture(const Framebuffer& frame) {
  if (support_.form == PictureForm::None) return;
  const PictureArea area = CurrentArea();
  const int generation = terminal_.Generation();
  if (shown_ && generation == shownGeneration_ && SameArea(area, shownArea_) &&
      SameFrame(frame, shownFrame_))
    return;

  terminal_.SetPictureShown(true);
  std::string bytes;
  if (support_.form == PictureForm::Kitty) bytes += kKittyDeleteAll;
  bytes += kClearToBlack;
  bytes += encoder_.Encode(frame, support_.form, area, terminal_.Colours());
  terminal_.Write(bytes);
  shown_ = true;
  shownFrame_ = frame;
  shownArea_ = area;
  shownGeneration_ = generation;
}

void TerminalPictureDisplay::HidePicture() {
  if (!shown_) return;
  std::string bytes;
  if (support_.form == PictureForm::Kitty) bytes += kKittyDeleteAll;
  // Erasing the screen also takes away sixel pixels.
  bytes += kResetAndClear;
  terminal_.Write(bytes);
  shown_ = false;
  shownFrame_ = Framebuffer{};
  terminal_.SetPictureShown(false);
}

}  // namespace spokepad
