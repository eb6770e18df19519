// The one object that holds the program-wide state and the devices. Every
// operation takes it; nothing else is global.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cell_screen.h"
#include "platform/data_files.h"
#include "platform/devices.h"
#include "platform/graphics_library.h"
#include "platform/toolkit_state.h"
#include "reports/printer_setup.h"
#include "rides/ride_table.h"
#include "shell/graphics_setup.h"

namespace spokepad {

struct Devices {
  Console& console;
  Clock& clock;
  Speaker& speaker;
  PrinterPort& printer;
  PictureDisplay& display;
};

struct Context {
  Context(Devices devices, std::filesystem::path dataDirectory)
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
  ToolkitState toolkit;
  RideTable rides;
  PrinterSetup printerSetup;
  GraphicsSetup graphicsSetup;
  GraphicsLibrary graphics;

  // Lines for standard output once the terminal is back (graphics failures).
  std::vector<std::string> exitOutput;

  // Tests only: makes data-file writes fail as a full disk would.
  WriteFaultPlan* writeFaults = nullptr;
};

}  // namespace spokepad
