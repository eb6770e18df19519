// What a terminal says about the pictures it can show, when asked: the
// questions (the kitty graphics query, the cell size, the largest sixel
// image, and the device attributes, whose answer ends the questioning; sixel
// shows as a 4 among them), the reading of the answers and the form chosen
// from them. Asking is linux/terminal_picture_probe.h's.
#pragma once
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "terminal/picture_form.h"

namespace spokepad {

struct TerminalPictureSupport {
  PictureForm form = PictureForm::None;
  int cellWidth = 0;  // pixels, 0 when the terminal did not say
  int cellHeight = 0;
  int sixelMaxWidth = 0;  // the largest sixel image, 0 when unknown
  int sixelMaxHeight = 0;

  PictureDisplay::Capability Capability() const {
    switch (form) {
      case PictureForm::None:
        return PictureDisplay::Capability::None;
      case PictureForm::Symbols:
        return PictureDisplay::Capability::Symbols;
      default:
        return PictureDisplay::Capability::Pixels;
    }
  }
};

// What the answers to the questions said.
struct ProbeAnswers {
  bool kittyOk = false;
  bool attributesSeen = false;  // the device attributes came back
  bool sixel = false;
  int cellWidth = 0;
  int cellHeight = 0;
  int sixelMaxWidth = 0;
  int sixelMaxHeight = 0;
};

// The questions, in the order they are sent; the kitty query is left out
// under a terminal multiplexer, which would take it for a title.
std::string ProbeQuestions(bool askKitty);
ProbeAnswers ParseProbeAnswers(std::string_view bytes);
// Kitty's pixels where offered, else sixel; colour symbols when the character
// set is UTF-8; nothing otherwise. windowWidth and windowHeight are the
// window's pixels when the questions were asked (0 when unknown).
TerminalPictureSupport DecidePictureSupport(const ProbeAnswers& answers, bool utf8,
                                            int windowWidth = 0, int windowHeight = 0);

// The largest sixel image xterm draws unless configured otherwise.
inline constexpr int kUsualSixelLimit = 1000;
// Whether the answers so far hold the device attributes, the last answer any
// terminal gives.
bool ProbeAnswersComplete(std::string_view bytes);

}  // namespace spokepad
