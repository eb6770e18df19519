// What the program loads when it starts: the print service's library and the
// two dozen it brings are opened only when something is printed, and
// libchafa with GLib only when pictures may be drawn as symbols, libarchive
// with the XML and Unicode libraries it brings only when an archive is read,
// and expat only when a GPX or TCX file is, so a command does not pay for
// loading them.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/command_results.h"
#include "e2e/support/command_process.h"
#include "support/packed_members.h"
#include "support/test_rig.h"

namespace spokepad::e2e {
namespace {

TEST(LibraryLoading, ACommandLoadsNeitherThePrintServicesLibraryNorThePictureOrArchiveLibraries) {
  test::TempDir dir;
  // The dynamic loader names on standard error every library it opens, those
  // opened later in the run included.
  CommandProcess::Options options;
  options.folder = dir.path();
  options.environment = {"LD_DEBUG=files"};
  const CommandOutcome run = RunSpokepad({"report", "summary"}, options);
  ASSERT_NE(run.code, -2) << "the program did not end";
  // The loader's own words are there, so their lack below means something.
  ASSERT_NE(run.err.find("libc.so"), std::string::npos) << run.err;
  for (const char* library : {"libcups", "libchafa", "libglib", "libcairo", "libarchive", "libxml2",
                              "libicu", "libexpat"}) {
    EXPECT_EQ(run.err.find(library), std::string::npos) << library << " was loaded:\n" << run.err;
  }
}

// A library opened late that cannot be had when it is needed: the import
// tells which and why, as a fault of the installation, and writes nothing.
// The stand-in is another library (zlib, which the tests link) under the name
// looked for, so the loader opens it and finds none of its functions.
struct MissingLibraryCase {
  const char* what;
  const char* libraryFile;
  const char* importedName;
  std::string importedBytes;
  const char* told;
};

TEST(LibraryLoading, AnImportWithoutALibraryItNeedsTellsWhichAndWritesNothing) {
  const std::string gpx =
      "<?xml version=\"1.0\"?><gpx><trk><trkseg>"
      "<trkpt lat=\"52.0\" lon=\"4.0\"><time>2024-06-15T10:00:00Z</time></trkpt>"
      "</trkseg></trk></gpx>";
  const MissingLibraryCase cases[] = {
      {"the archive library", "libarchive.so.13", "ride.gpx.gz", test::Gzipped(gpx),
       "spokepad: libarchive has no archive_read_new"},
      {"the XML library", "libexpat.so.1", "ride.gpx", gpx,
       "spokepad: libexpat has no XML_ParserCreate"},
  };
  for (const MissingLibraryCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir libraries;
    std::filesystem::copy_file("/lib/x86_64-linux-gnu/libz.so.1", libraries.path() / c.libraryFile);
    test::TempDir diary;
    test::TempDir files;
    const std::filesystem::path imported = files.path() / c.importedName;
    std::ofstream(imported, std::ios::binary) << c.importedBytes;
    CommandProcess::Options options;
    options.folder = diary.path();
    options.environment = {"LD_LIBRARY_PATH=" + libraries.path().string()};
    const CommandOutcome run = RunSpokepad({"import", imported.string()}, options);
    EXPECT_EQ(run.code, exit_code::kInternal) << run.err;
    EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(diary.path() / "RIDEDATA.SP"));
  }
}

}  // namespace
}  // namespace spokepad::e2e
