// Everything a unit test needs to run an operation: the scripted devices, a
// temporary data folder of its own, and the context wired to them.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/context.h"
#include "support/faulty_data_folder.h"
#include "support/test_devices.h"

namespace spokepad::test {

// A fresh folder under the system's temp folder, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class TestRig {
 public:
  TestRig();

  // Data files in the rig's folder, as bytes.
  void WriteFile(std::string_view name, std::string_view bytes) const;
  std::string ReadFile(std::string_view name) const;
  bool HasFile(std::string_view name) const;
  // The names in the rig's folder (not its subfolders), sorted.
  std::vector<std::string> FileNames() const;
  std::filesystem::path PathOf(std::string_view name) const {
    return dir.path() / std::string(name);
  }

  // The in-memory screen (what the program last wrote, shown or not).
  std::string Row(int row) const { return ctx.screen.RowText(row); }
  std::string Row(int row, int fromCol, int toCol) const {
    return ctx.screen.RowText(row, fromCol, toCol);
  }

  TempDir dir;
  // The rig's folder on disk; any of its calls can be made to fail.
  FaultyDataFolder folder{dir.path()};
  VirtualClock clock;
  ScriptedConsole console{clock};
  RecordingSpeaker speaker{clock};
  FakePrinter printer;
  FakePictureDisplay display;
  Context ctx;
};

}  // namespace spokepad::test
