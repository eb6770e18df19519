// The machine the program runs on: its devices, the folder of its data files
// and the text screen (the PC's video memory) that the console shows. Every
// layer above adds its own state to this in a context of its own.
#pragma once
#include <filesystem>

#include "platform/cell_screen.h"
#include "platform/data_files.h"
#include "platform/devices.h"

namespace spokepad {

struct Devices {
  Console& console;
  Clock& clock;
  Speaker& speaker;
  PrinterPort& printer;
  PictureDisplay& display;
};

struct Machine {
  Machine(Devices devices, std::filesystem::path dataDirectory)
      : console(devices.console),
        clock(devices.clock),
        speaker(devices.speaker),
        printer(devices.printer),
        display(devices.display),
        dataDir(std::move(dataDirectory)) {}

  Console& console;
  Clock& clock;
  Speaker& speaker;
  PrinterPort& printer;
  PictureDisplay& display;
  std::filesystem::path dataDir;  // the "current directory" of the data files

  CellScreen screen;

  // Tests only: makes data-file writes fail as a full disk would.
  WriteFaultPlan* writeFaults = nullptr;
};

}  // namespace spokepad
