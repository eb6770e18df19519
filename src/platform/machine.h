// The machine the program runs on: its devices, the folder of its data files
// and the text screen (the PC's video memory) that the console shows. Every
// layer above adds its own state to this in a context of its own.
#pragma once
#include "platform/cell_screen.h"
#include "platform/data_folder.h"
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
  Machine(Devices devices, DataFolder& folder)
      : console(devices.console),
        clock(devices.clock),
        speaker(devices.speaker),
        printer(devices.printer),
        display(devices.display),
        dataFolder(folder) {}

  Console& console;
  Clock& clock;
  Speaker& speaker;
  PrinterPort& printer;
  PictureDisplay& display;
  DataFolder& dataFolder;  // the "current directory" of the data files

  CellScreen screen;
};

}  // namespace spokepad
