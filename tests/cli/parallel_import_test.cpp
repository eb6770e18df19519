// A folder's files decoded on several threads give the import exactly what
// one thread gives: the same rides in the same order, the same names in
// the lists, the same messages, the same summary and exit status. The
// folder mixes what the workers take (GPX, TCX, gzipped and zipped files)
// with what waits its turn on the walk's thread (a CSV, a file that
// cannot be opened, a pipe, a file too big to read ahead, a file of more
// problems than a decoding keeps).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/import_command.h"
#include "cli/import_helpers.h"
#include "support/folder_contents.h"
#include "support/gpx_rides.h"
#include "support/packed_members.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;

// A file of the folder, its subfolder made as needed.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  test::Write(path, bytes);
}

std::string Start(int ride) {
  char start[32];
  std::snprintf(start, sizeof start, "2024-%02d-%02dT%02d", 1 + ride / 28 % 12, 1 + ride % 28,
                6 + ride % 12);
  return start;
}

// A TCX ride of one lap whose figures the device recorded.
std::string TcxRide(int ride) {
  return "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><Activities>"
         "<Activity Sport=\"Biking\"><Id>" +
         Start(ride) + ":00:00Z</Id><Lap StartTime=\"" + Start(ride) +
         ":00:00Z\"><TotalTimeSeconds>1800</TotalTimeSeconds>"
         "<DistanceMeters>" +
         std::to_string(10000 + ride) +
         "</DistanceMeters></Lap></Activity></Activities></TrainingCenterDatabase>\n";
}

// A GPX of more broken tracks than a decoding keeps: each a problem.
std::string GpxOfManyProblems() {
  std::string tracks;
  for (int i = 0; i < 5000; ++i) {
    tracks +=
        "<trk><type>cycling</type><trkseg><trkpt lat=\"47\" lon=\"8\"><time>never</time>"
        "</trkpt></trkseg></trk>\n";
  }
  return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n" + tracks + "</gpx>\n";
}

// A ride whose GPX is bigger than a worker reads ahead: padded with
// comments before its points.
std::string BigGpx(int ride) {
  std::string gpx = test::GpxOfTwoMinuteRides({Start(ride)});
  const std::string comment = "<!--" + std::string(1000, 'x') + "-->\n";
  std::string padding;
  while (padding.size() < (size_t{9} << 20)) padding += comment;
  gpx.insert(gpx.find("<trkpt"), padding);
  return gpx;
}

void MakeMixedFolder(const fs::path& top) {
  for (int ride = 0; ride < 120; ++ride) {
    char name[32];
    std::snprintf(name, sizeof name, "r%03d", ride);
    const fs::path base = top / (ride % 2 == 0 ? "gps" : "gps/more") / name;
    const std::string gpx = test::GpxOfTwoMinuteRides({Start(ride)});
    switch (ride % 6) {
      case 0:
        Write(base.string() + ".gpx", gpx);
        break;
      case 1:
        Write(base.string() + ".tcx", TcxRide(ride));
        break;
      case 2:
        Write(base.string() + ".gpx.gz", test::Gzipped(gpx));
        break;
      case 3:
        Write(base.string() + ".zip", test::Zipped({{std::string(name) + ".tcx", TcxRide(ride)}}));
        break;
      case 4:
        // Broken XML: a file with problems, left out.
        Write(base.string() + ".gpx", gpx.substr(0, gpx.size() / 2) + "<<");
        break;
      default:
        Write(base.string() + ".gpx", gpx);
        break;
    }
  }
  Write(top / "gps/r050b.csv", "month,day,bike,miles,hours,minutes\n7,5,Trek,12.3,0,40\n");
  Write(top / "gps/r070b.gpx", GpxOfManyProblems());
  Write(top / "gps/r090b.gpx", BigGpx(200));
  fs::create_symlink(top / "nowhere", top / "gps/r060b.gpx");
  ASSERT_EQ(mkfifo((top / "gps/r080b.fifo").c_str(), 0644), 0);
}

struct Outcome {
  int code = 0;
  std::string err;
  std::map<std::string, std::string> files;
};

Outcome ImportWith(const fs::path& top, size_t workers) {
  auto parsed = ParseCommandLine({"spokepad", "import", "--year", "2024", top.string()});
  const CommandLine line = std::get<CommandLine>(parsed);
  test::TestRig rig;
  std::ostringstream out, err;
  std::istringstream in;
  Outcome outcome;
  outcome.code =
      RunImportCommand(line, rig.folder, CommandStreams{out, err, in}, kMostStreamedBytes, workers);
  outcome.err = err.str();
  outcome.files = test::FolderContents(rig.dir.path());
  outcome.files.erase("SPOKEPAD.LCK");
  return outcome;
}

TEST(ParallelImport, AnyNumberOfWorkersGivesWhatOneGives) {
  test::TempDir files;
  MakeMixedFolder(files.path());
  const Outcome one = ImportWith(files.path(), 1);
  // The folder holds rides, problems and files that cannot be read.
  ASSERT_EQ(one.code, 1) << one.err;
  ASSERT_NE(one.err.find(" rides imported\n"), std::string::npos) << one.err;
  ASSERT_NE(one.err.find("r060b.gpx: cannot be opened"), std::string::npos) << one.err;
  ASSERT_NE(one.err.find("r080b.fifo: not a regular file, skipped"), std::string::npos);
  ASSERT_NE(one.err.find("r070b.gpx: … and 4,995 more problems"), std::string::npos);
  ASSERT_NE(one.err.find("102 rides imported\n"), std::string::npos) << one.err;
  for (const size_t workers : {2u, 3u, 8u, 16u}) {
    const Outcome many = ImportWith(files.path(), workers);
    EXPECT_EQ(many.code, one.code) << workers << " workers";
    EXPECT_EQ(many.err, one.err) << workers << " workers";
    EXPECT_EQ(many.files, one.files) << workers << " workers";
  }
}

TEST(ParallelImport, UnderStrictNothingIsImportedWhateverTheWorkers) {
  test::TempDir files;
  MakeMixedFolder(files.path());
  auto parsed =
      ParseCommandLine({"spokepad", "import", "--strict", "--year", "2024", files.path()});
  const CommandLine line = std::get<CommandLine>(parsed);
  for (const size_t workers : {1u, 4u}) {
    test::TestRig rig;
    std::ostringstream out, err;
    std::istringstream in;
    const int code = RunImportCommand(line, rig.folder, CommandStreams{out, err, in},
                                      kMostStreamedBytes, workers);
    EXPECT_EQ(code, 1) << err.str();
    EXPECT_FALSE(rig.HasFile("RIDEDATA.SP")) << workers << " workers";
  }
}

}  // namespace
}  // namespace spokepad
