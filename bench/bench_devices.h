// Devices for benchmarks: nothing is shown, heard or printed, the clock
// stands still, and the data folder is a fresh temporary folder, so a
// benchmark measures the program's own work and nothing else.
#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/context.h"
#include "linux/posix_data_folder.h"
#include "platform/devices.h"

namespace spokepad::bench {

class QuietConsole : public Console {
 public:
  void Present(const CellScreen&) override {}
  std::optional<InputEvent> Poll(int) override { return std::nullopt; }
  bool HasColour() const override { return true; }
};

class StillClock : public Clock {
 public:
  int64_t NowMs() override { return 0; }
  void SleepMs(int) override {}
  CalendarDate Today() override { return {}; }
};

class SilentSpeaker : public Speaker {
 public:
  void Tone(int, int) override {}
  void Silence(int) override {}
  void Beep() override {}
};

// Ready, and takes every job without sending it anywhere.
class NullPrinter : public PrinterPort {
 public:
  uint8_t Status() override { return kPrinterReady; }
  bool Write(std::string_view) override { return true; }
  bool EndJob() override { return true; }
  void AbandonJob() override {}
};

// Claims pixels so that graphics start, and sends nothing.
class UnshownPictureDisplay : public PictureDisplay {
 public:
  Capability Probe() override { return Capability::Pixels; }
  void ShowPicture(const Framebuffer&) override {}
  void HidePicture() override {}
};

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
  QuietConsole console_;
  StillClock clock_;
  SilentSpeaker speaker_;
  NullPrinter printer_;
  UnshownPictureDisplay display_;
  PosixDataFolder folder_;

 public:
  Context ctx;
};

}  // namespace spokepad::bench
