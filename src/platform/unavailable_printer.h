// A printer port with no printer behind it: never ready, takes nothing.
#pragma once
#include "platform/devices.h"

namespace spokepad {

class UnavailablePrinter : public PrinterPort {
 public:
  uint8_t Status() override { return 0; }
  bool Write(std::string_view) override { return false; }
  bool EndJob() override { return false; }
  void AbandonJob() override {}
};

}  // namespace spokepad
