// Any bytes as the journal of a diary folder: the start-up's recovery either
// refuses the journal (touching nothing) or acts on it, and whatever it does
// stays inside the folder: a file beside the folder, and one in a folder
// inside it, are never changed or removed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/data_folder_startup.h"
#include "linux/posix_data_folder.h"
#include "platform/runtime_error.h"
#include "rides/ride_record.h"
#include "storage/diary_snapshot.h"
#include "storage/file_replacement.h"
#include "storage/replacement_journal.h"

using namespace spokepad;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One scratch place per run of the fuzzer: "outside" beside "diary".
const fs::path& Scratch() {
  static const fs::path scratch = [] {
    std::string pattern = (fs::temp_directory_path() / "spokepad-journal-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Scratch(), ignored);
    });
    return fs::path(pattern);
  }();
  return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path diary = Scratch() / "diary";
  const fs::path outside = Scratch() / "outside.txt";
  const fs::path inner = diary / "sub" / "inner.txt";
  fs::remove_all(diary);
  fs::create_directories(diary / "sub");
  Write(outside, "outside");
  Write(inner, "inner");
  Write(diary / "RIDEDATA.SP", std::string(static_cast<size_t>(kRideRecordSize), '\1'));
  Write(diary / "bicycles.sp", "Trek\r\n");
  Write(diary / ".RIDEDATA.SP.abc123", "new");
  Write(diary / std::string(kReplacementJournalName),
        std::string(reinterpret_cast<const char*>(data), size));

  PosixDataFolder folder(diary);
  try {
    DiarySnapshot::Take(folder, DiaryFiles());
  } catch (const RuntimeError&) {
  }
  try {
    RecoverDataFolder(folder);
  } catch (const DataFileError&) {
    // Refused: the folder is as it was.
    if (Read(diary / "RIDEDATA.SP") != std::string(static_cast<size_t>(kRideRecordSize), '\1'))
      std::abort();
    if (!fs::exists(diary / std::string(kReplacementJournalName))) std::abort();
  } catch (const RuntimeError&) {
  }
  if (Read(outside) != "outside" || Read(inner) != "inner") std::abort();
  return 0;
}
