// A machine for benchmarks: the silent devices (nothing is shown, heard or
// printed, time passes only in the program's sleeps) and a fresh temporary
// data folder, so a benchmark measures the program's own work and nothing else.
#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/context.h"
#include "linux/posix_data_folder.h"
#include "platform/devices.h"
#include "platform/silent_devices.h"

namespace spokepad::bench {

// A context on the devices above with a temporary data folder of its own,
// removed with its contents.
class BenchMachine {
 public:
  BenchMachine()
      : folder_(MakeFolder()),
        ctx(Devices{console_, clock_, speaker_, printer_, display_}, folder_) {}
  ~BenchMachine() {
    std::error_code ec;
    std::filesystem::remove_all(folder_.path(), ec);
  }
  BenchMachine(const BenchMachine&) = delete;
  BenchMachine& operator=(const BenchMachine&) = delete;

 private:
  static std::filesystem::path MakeFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "spokepad-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }
  QuietClock clock_;
  UnshownConsole console_{clock_};
  SilentSpeaker speaker_;
  NullPrinter printer_;
  OffscreenPictureDisplay display_;
  PosixDataFolder folder_;

 public:
  Context ctx;
};

}  // namespace spokepad::bench
