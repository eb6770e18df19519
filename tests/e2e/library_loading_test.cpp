// What the program loads when it starts: the print service's library and the
// two dozen it brings are opened only when something is printed, and
// libchafa with GLib only when pictures may be drawn as symbols, libarchive
// with the XML and Unicode libraries it brings only when an archive is read,
// and expat only when a GPX or TCX file is, so a command does not pay for
// loading them.
#include <gtest/gtest.h>

#include <string>

#include "e2e/support/command_process.h"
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

}  // namespace
}  // namespace spokepad::e2e
