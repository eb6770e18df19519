// A device that stops working under the program is told as what it is, not
// as a fault of the program: the terminal's reads failing end the program
// with the device read fault, named, once the terminal is put back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "e2e/support/program_steps.h"
#include "e2e/support/vterm_terminal.h"
#include "support/test_rig.h"

namespace spokepad::e2e {
namespace {

TEST(DeviceFailure, ATerminalThatStopsAnsweringIsNamedWithTheDeviceReadFault) {
  test::TempDir flags;
  const std::filesystem::path lost = flags.path() / "terminal-lost";
  VtermTerminal::Options options;
  const char* asan = std::getenv("ASAN_OPTIONS");
  options.environment = {std::string("LD_PRELOAD=") + SPOKEPAD_LOST_TERMINAL_SHIM,
                         "SPOKEPAD_FAIL_TERMINAL_READS=" + lost.string(),
                         // A sanitized program lets a preloaded library come before its runtime.
                         std::string("ASAN_OPTIONS=") +
                             (asan != nullptr ? std::string(asan) + ":" : "") +
                             "verify_asan_link_order=0"};
  VtermTerminal terminal(options);
  ASSERT_EQ(ReachMainMenu(terminal), "");

  std::ofstream{lost};
  // The key wakes the program's wait; reading it fails from now on.
  terminal.Type("x");
  auto status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value()) << terminal.ScreenText();
  ASSERT_TRUE(status->exited);
  EXPECT_EQ(status->code, 161);
  EXPECT_TRUE(
      terminal.WaitForText("Runtime error 161 at the terminal: reading a key keeps failing"))
      << terminal.ScreenText();
  EXPECT_EQ(terminal.TerminalProblems(), "");
}

}  // namespace
}  // namespace spokepad::e2e
