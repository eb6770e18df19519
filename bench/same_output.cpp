// Every output of the commands that write a long diary out, byte for byte
// against another build of the program (one from before a change, say):
//
//   same_output [rides] [--before PROGRAM]
//
// The other program is PROGRAM, or SPOKEPAD_BEFORE from the environment; with
// neither, nothing is compared and a note says so. The diary holds `rides`
// random rides (1,000,000 unless told): dates in order, bikes, places and
// routes in and out of their lists, times with and without minutes, miles of
// one decimal and miles of any Real48 the form could hold, names with commas,
// quotes, a formula's first character and PC characters beyond ASCII. Each
// command runs in both programs over the same folder, its standard output
// (or its PNG) kept in a file and the two files compared. A command the
// other program does not know (it refuses it and this one does not) is left
// out with a note. Not a test: ctest does not run it, since it needs the
// other build. Exit status 0 when every compared output is the same.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "exec_writing_to.h"
#include "rides/ride_record.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) {
    std::cerr << "cannot write " << path << '\n';
    std::exit(1);
  }
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Miles as the form stores them (tenths) most of the time, else any Real48
// from about 1/100 mile to some thousands, and now and then none.
Real48 RandomMiles(std::mt19937& random) {
  const auto kind = random() % 10;
  if (kind < 6) return Real48::FromDouble((1 + random() % 99999) / 10.0L);
  if (kind == 6) return Real48{};
  Real48 miles;
  for (uint8_t& byte : miles.bytes) byte = static_cast<uint8_t>(random());
  miles.bytes[0] = static_cast<uint8_t>(122 + random() % 22);  // the exponent
  miles.bytes[5] &= 0x7f;                                      // never below zero
  return miles;
}

std::string RandomRideFile(int rides) {
  std::mt19937 random(33);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(rides) * kRideRecordSize);
  for (int i = 0; i < rides; ++i) {
    const int dayOfYear = static_cast<int>(static_cast<int64_t>(i) * 365 / rides);
    RideRecord ride;
    ride.month = static_cast<int16_t>(1 + dayOfYear / 31);
    ride.day = static_cast<int16_t>(1 + dayOfYear % 31);
    // Up to one past each list, so that a number without a name comes too.
    ride.bike = static_cast<int16_t>(1 + random() % 5);
    ride.hours = static_cast<int16_t>(random() % 8);
    ride.minutes = static_cast<int16_t>(random() % 60);
    ride.start = static_cast<int16_t>(random() % 7);
    ride.destination = static_cast<int16_t>(random() % 7);
    ride.route = static_cast<int16_t>(random() % 7);
    ride.miles = RandomMiles(random);
    const auto record = ride.ToBytes();
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return bytes;
}

void WriteDiary(const fs::path& dir, int rides) {
  fs::create_directories(dir);
  // PC text: 0x82 is e acute, 0x9a U umlaut, 0xe1 sharp s.
  WriteFile(dir / "BICYCLES.SP", "Road\r\nTrek, \"the red\"\r\nT\x82l\x82\r\nStra\xe1\x65nrad\r\n");
  WriteFile(dir / "sp_start.sp", "Home\r\n=Work\r\nLake, north\r\n\x9a\x62\x65rg\r\nTown\r\n");
  WriteFile(dir / "sp_dest.sp", "Home\r\n\"Office\"\r\n-Lake\r\nHill\r\nCaf\x82\r\n");
  WriteFile(dir / "sp_via.sp", "Canal\r\n'+River\r\nForest\r\nCoast\r\n@Ridge\r\n");
  WriteFile(dir / "RIDEDATA.SP", RandomRideFile(rides));
}

// Runs argv with standard output to `out`; its exit status, or -1.
int Run(const std::vector<std::string>& argv, const fs::path& out) {
  const pid_t pid = fork();
  if (pid == 0) {
    ExecWritingTo(argv, out);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct Compared {
  std::string name;
  std::vector<std::string> words;
  bool png = false;  // the output is the file named after --output
};

}  // namespace
}  // namespace spokepad

int main(int argc, char** argv) {
  using namespace spokepad;
  int rides = 1000000;
  std::optional<std::string> before;
  if (const char* fromEnvironment = std::getenv("SPOKEPAD_BEFORE")) before = fromEnvironment;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--before" && i + 1 < argc) {
      before = argv[++i];
    } else {
      rides = std::atoi(argv[i]);
    }
  }
  if (!before || before->empty()) {
    std::printf(
        "same_output: no other program (--before PROGRAM or SPOKEPAD_BEFORE); "
        "nothing compared\n");
    return 0;
  }
  const std::string program = SPOKEPAD_BINARY;
  std::string pattern = (fs::temp_directory_path() / "spokepad-same-output-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path root = pattern;
  const fs::path diary = root / "diary";
  WriteDiary(diary, rides);
  std::printf("%d random rides; %s against %s\n", rides, program.c_str(), before->c_str());

  const fs::path png = root / "chart.png";
  std::vector<Compared> compared = {
      {"export", {"export"}},
      {"export --units km", {"export", "--units", "km"}},
      {"report text", {"report", "text"}},
      {"report text --time Mar", {"report", "text", "--time", "Mar"}},
      {"report text --bike Trek", {"report", "text", "--bike", "Trek, \"the red\""}},
      {"report text --units km --dates dm", {"report", "text", "--units", "km", "--dates", "dm"}},
      {"report summary", {"report", "summary"}},
      {"report summary --time Jul", {"report", "summary", "--time", "Jul"}},
      {"report summary --units km", {"report", "summary", "--units", "km"}},
  };
  for (int chart = 1; chart <= 6; ++chart)
    compared.push_back({"chart " + std::to_string(chart) + " --output PNG",
                        {"chart", std::to_string(chart), "--output", png.string()},
                        true});

  int different = 0;
  for (const Compared& c : compared) {
    std::vector<std::string> words = c.words;
    words.push_back("--data-dir");
    words.push_back(diary.string());
    const auto output = [&](const std::string& who, const std::string& binary) {
      std::vector<std::string> argv = {binary};
      argv.insert(argv.end(), words.begin(), words.end());
      const fs::path stdoutFile = root / (who + ".out");
      const int status = Run(argv, stdoutFile);
      const std::string bytes = ReadFile(c.png ? png : stdoutFile);
      std::error_code ec;
      if (c.png) fs::remove(png, ec);
      return std::pair{status, bytes};
    };
    const auto [newStatus, newBytes] = output("new", program);
    const auto [oldStatus, oldBytes] = output("old", *before);
    if (oldStatus != 0 && newStatus == 0) {
      std::printf("  %-36s left out: the other program refuses it\n", c.name.c_str());
      continue;
    }
    const bool same = newStatus == oldStatus && newBytes == oldBytes;
    if (!same) ++different;
    std::printf("  %-36s %12zu bytes  %s\n", c.name.c_str(), newBytes.size(),
                same ? "same" : "DIFFERENT");
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  std::printf("%s\n",
              different == 0 ? "Every compared output is the same." : "Some outputs differ.");
  return different == 0 ? 0 : 1;
}
