// The machine the program runs on: its devices, the folder of its data files
// and the text screen (the PC's video memory) that the console shows, the
// printer's set-up, and what is left to tell once the terminal is back. Every
// layer above adds its own state to this in a context of its own.
#pragma once
#include <string>
#include <vector>

#include "platform/cell_screen.h"
#include "platform/data_folder.h"
#include "platform/devices.h"
#include "platform/printer_codes.h"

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
  // Read from PRINTER.SP at start-up; the text report sends its page codes.
  PrinterSetup printerSetup;
  // Lines for standard output once the terminal is back (the graphics
  // failures of start-up). They sit beside the data folder, which keeps the
  // failures that came after a save had taken effect for standard error:
  // whoever runs the program tells both once the terminal is plain again.
  std::vector<std::string> exitOutput;
  // The data folder takes no change at all (a read-only mount, a copy on a
  // CD, another user's folder): the diary is shown and nothing is saved, so
  // its files' own read-only marks stop nothing from being read.
  bool diaryReadOnly = false;
};

}  // namespace spokepad
