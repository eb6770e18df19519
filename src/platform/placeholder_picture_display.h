// A picture display that only tells what the terminal could show: colour
// symbols where the character set is UTF-8, nothing otherwise. It draws
// nothing itself.
#pragma once
#include <langinfo.h>

#include <cstring>

#include "platform/devices.h"

namespace spokepad {

class PlaceholderPictureDisplay : public PictureDisplay {
 public:
  Capability Probe() override {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? Capability::Symbols : Capability::None;
  }
  void ShowPicture(const Framebuffer&) override {}
  void HidePicture() override {}
};

}  // namespace spokepad
