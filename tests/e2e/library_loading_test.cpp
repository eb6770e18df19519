// What the program loads when it starts: the print service's library and the
// two dozen it brings are opened only when something is printed, so a
// command or a session that never prints does not pay for loading them.
#include <gtest/gtest.h>

#include <string>

#include "e2e/support/command_process.h"
#include "support/test_rig.h"

namespace spokepad::e2e {
namespace {

TEST(LibraryLoading, ACommandThatDoesNotPrintNeverLoadsThePrintServicesLibrary) {
  test::TempDir dir;
  // The dynamic loader names on standard error every library it opens, those
  // opened later in the run included.
  const CommandOutcome run =
      RunSpokepad({"report", "summary"}, {.folder = dir.path(), .environment = {"LD_DEBUG=files"}});
  ASSERT_NE(run.code, -2) << "the program did not end";
  // The loader's own words are there, so their lack below means something.
  ASSERT_NE(run.err.find("libc.so"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("libcups"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace spokepad::e2e
