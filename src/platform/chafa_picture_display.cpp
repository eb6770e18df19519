/*
 * Draws a framebuffer over the text screen by writing escape sequences straight to the terminal's
 * descriptor, and erases it again. ShowPicture measures the room, skips a frame that is already
 * up, and otherwise sends one string that clears the screen and carries the encoded picture. The
 * last frame and area are kept for that comparison, and the console is told when a picture goes up
 * or comes down.
 */
#include "platform/chafa_picture_display.h"

#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "platform/terminal_console.h"

namespace spokepad {

namespace {

// Colours are reset before the erase because many terminals fill erased cells with the current
// background.
constexpr std::string_view kResetAndClear = "\x1b[0m\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
// Frees every image kitty holds for us.
constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d,d=A\x1b\\";

bool SameArea(const PictureArea& a, const PictureArea& b) {
  return a.cols == b.cols && a.rows == b.rows && a.cellWidth == b.cellWidth &&
         a.cellHeight == b.cellHeight && a.maxPixelWidth == b.maxPixelWidth &&
         a.maxPixelHeight == b.maxPixelHeight;
}

bool SameFrame(const Framebuffer& a, const Framebuffer& b) {
  return a.width == b.width && a.height == b.height && a.twoColour == b.twoColour &&
         a.pixels == b.pixels;
}

}  // namespace

ChafaPictureDisplay::ChafaPictureDisplay(TerminalConsole& console,
                                         const TerminalPictureSupport& support)
    : console_(console), support_(support) {}

PictureArea ChafaPictureDisplay::CurrentArea() const {
  PictureArea area;
  const int cols = console_.TerminalCols();
  const int rows = console_.TerminalRows();
  area.cols = cols;
  area.rows = rows > 1 ? rows - 1 : rows;
  // The pixel size the terminal reports for its window (xterm counts its
  // border in: whole cells are what the division keeps).
  winsize size{};
  // Requiring at least one pixel per cell keeps the quotients above zero; a terminal that reports
  // less gets the probed size. 644 pixels over 80 columns give 8.
  if (ioctl(console_.OutputFd(), TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 &&
      size.ws_xpixel >= size.ws_col && size.ws_ypixel >= size.ws_row) {
    area.cellWidth = size.ws_xpixel / size.ws_col;
    area.cellHeight = size.ws_ypixel / size.ws_row;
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

SymbolColours ChafaPictureDisplay::Colours() const {
  if (!console_.HasColour()) return SymbolColours::Monochrome;
  // tigetnum answers below zero when the terminal has no such number, which falls to eight
  // colours.
  return tigetnum(const_cast<char*>("colors")) >= 16 ? SymbolColours::Sixteen
                                                     : SymbolColours::Eight;
}

void ChafaPictureDisplay::Send(const std::string& bytes) {
  // Buffered output goes out first, since the raw write below would otherwise overtake it.
  std::fflush(console_.Output());
  std::string_view rest = bytes;
  while (!rest.empty()) {
    ssize_t n = ::write(console_.OutputFd(), rest.data(), rest.size());
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;  // the terminal is gone; the next key read reports it
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    rest.remove_prefix(static_cast<size_t>(n));
  }
}

void ChafaPictureDisplay::ShowPicture(const Framebuffer& frame) {
  if (support_.form == PictureForm::None) return;
  const PictureArea area = CurrentArea();
  if (shown_ && SameArea(area, shownArea_) && SameFrame(frame, shownFrame_)) return;

  console_.SetPictureShown(true);
  std::string bytes;
  if (support_.form == PictureForm::Kitty) bytes += kKittyDeleteAll;
  bytes += kResetAndClear;
  bytes += kHideCursor;
  bytes += encoder_.Encode(frame, support_.form, area, Colours());
  Send(bytes);
  shown_ = true;
  shownFrame_ = frame;
  shownArea_ = area;
}

void ChafaPictureDisplay::HidePicture() {
  // Without a picture up, clearing would wipe the text screen.
  if (!shown_) return;
  std::string bytes;
  if (support_.form == PictureForm::Kitty) bytes += kKittyDeleteAll;
  // Erasing the screen also takes away sixel pixels.
  bytes += kResetAndClear;
  Send(bytes);
  shown_ = false;
  // Drops the copied pixels; the cleared shown_ alone makes the next ShowPicture send.
  shownFrame_ = Framebuffer{};
  console_.SetPictureShown(false);
}

}  // namespace spokepad
