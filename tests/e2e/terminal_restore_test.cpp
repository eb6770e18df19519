// Every way out of the program leaves the terminal as the shell needs it:
// line mode with echo, the cursor shown, the main screen, no mouse reports.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/support/program_steps.h"
#include "e2e/support/vterm_terminal.h"
#include "support/test_rig.h"

namespace spokepad::e2e {
namespace {

class EndedBySignal : public ::testing::TestWithParam<int> {};

TEST_P(EndedBySignal, OnTheMainMenuRestoresTheTerminalAndEndsByThatSignal) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");
  ASSERT_NE(terminal.TerminalProblems(), "") << "the program never changed the terminal";

  terminal.Signal(GetParam());
  auto status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "still running after signal " << GetParam();
  EXPECT_TRUE(status->signaled);
  EXPECT_EQ(status->signal, GetParam());
  EXPECT_EQ(terminal.TerminalProblems(), "");
}

INSTANTIATE_TEST_SUITE_P(EndingAndCrashSignals, EndedBySignal,
                         ::testing::Values(SIGTERM, SIGHUP, SIGSEGV, SIGBUS, SIGFPE, SIGILL,
                                           SIGABRT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// Ctrl-C, typed as the key the raw terminal passes on or sent as SIGINT,
// ends the program where it waits: the terminal put back, one line on
// standard error, exit 130, as a shell reports an interrupted program.
TEST(Interrupted, CtrlCOrSigintEndsWithTheTerminalBackAndExit130) {
  struct Case {
    const char* how;
    bool bySignal;
    bool onTheTitleScreen;
  };
  for (const Case& c : {Case{"the key on the main menu", false, false},
                        Case{"SIGINT on the main menu", true, false},
                        Case{"the key on the title screen", false, true},
                        Case{"SIGINT on the title screen", true, true}}) {
    SCOPED_TRACE(c.how);
    VtermTerminal terminal;
    if (c.onTheTitleScreen) {
      ASSERT_TRUE(terminal.WaitUntil([&] { return TitleScreenShown(terminal); }));
    } else {
      ASSERT_EQ(ReachMainMenu(terminal), "");
    }
    if (c.bySignal) {
      terminal.Signal(SIGINT);
    } else {
      terminal.SendKeys("\x03");
    }
    auto status = terminal.WaitForExit();
    ASSERT_TRUE(status.has_value()) << terminal.ScreenText();
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 130);
    EXPECT_TRUE(terminal.WaitForText("spokepad: interrupted"));
    EXPECT_EQ(terminal.TerminalProblems(), "");
    EXPECT_FALSE(terminal.AltScreen());
  }
}

// The problem box at start-up, for a ride file that may not be written (its
// write bit off), waits for the problem to be fixed; Escape instead ends the
// program with the problem named and exit 1, the file as it was.
TEST(ProblemBoxAtStartUp, EscapeEndsTheProgramWithTheProblemNamed) {
  test::TempDir diary;
  const std::filesystem::path rides = diary.path() / "RIDEDATA.SP";
  { std::ofstream(rides, std::ios::binary) << std::string(22, '\0'); }
  std::filesystem::permissions(rides, std::filesystem::perms::owner_read);
  VtermTerminal::Options options;
  options.dataDir = diary.path();
  VtermTerminal terminal(options);
  ASSERT_TRUE(terminal.WaitForText("Fix problem, then press any key to continue"));
  terminal.PressEscape();
  auto status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value()) << terminal.ScreenText();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 1);
  EXPECT_TRUE(terminal.WaitForText("spokepad: can't open Ridedata.SP"));
  EXPECT_EQ(terminal.TerminalProblems(), "");
}

TEST(EndedBySignal, WhileTheTitleScreenWaitsRestoresTheTerminal) {
  VtermTerminal terminal;
  ASSERT_TRUE(terminal.WaitForText(kTitlePrompt, 5000));
  terminal.Signal(SIGTERM);
  auto status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->signaled);
  EXPECT_EQ(terminal.TerminalProblems(), "");
}

TEST(RuntimeErrorExit, RestoresTheTerminalThenReportsTheErrorAndItsCode) {
  // A ride file whose last record is cut short is a disk read error.
  VtermTerminal::Options options;
  options.files = {{"RIDEDATA.SP", std::string(23, 'x')}};
  VtermTerminal terminal(options);
  auto status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value()) << terminal.ScreenText();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 100);
  EXPECT_TRUE(terminal.WaitForText("Runtime error 100 at "));
  EXPECT_EQ(terminal.TerminalProblems(), "");
  // The message went to the shell's screen, not the program's full screen.
  EXPECT_FALSE(terminal.AltScreen());
}

}  // namespace
}  // namespace spokepad::e2e

namespace spokepad::e2e {
namespace {

// A locale of a character set other than UTF-8, built for the test in a
// folder of its own (LOCPATH), since a system may have none installed.
class Latin1Locale {
 public:
  static constexpr const char* kName = "en_US.ISO-8859-1";
  Latin1Locale() {
    const std::string command = "localedef -i en_US -f ISO-8859-1 '" +
                                (folder_.path() / kName).string() + "' >/dev/null 2>&1";
    made_ = std::system(command.c_str()) == 0;
    if (made_) setenv("LOCPATH", folder_.path().c_str(), 1);
  }
  ~Latin1Locale() { unsetenv("LOCPATH"); }
  bool made() const { return made_; }

 private:
  test::TempDir folder_;
  bool made_ = false;
};

TEST(GraphicsUnavailableExit, PrintsTheGraphicsErrorOnTheRestoredTerminalAndEndsWithOne) {
  // A terminal known not to take UTF-8 (its locale says Latin-1) and without
  // a pixel protocol can show no picture; the program says what to set.
  Latin1Locale latin1;
  if (!latin1.made()) GTEST_SKIP() << "localedef cannot build a Latin-1 locale here";
  VtermTerminal::Options options;
  options.locale = Latin1Locale::kName;
  VtermTerminal terminal(options);
  auto status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value()) << terminal.ScreenText();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 1);
  EXPECT_TRUE(terminal.WaitForText("spokepad: the terminal is set for ISO-8859-1, not UTF-8"));
  EXPECT_TRUE(terminal.WaitForText("LC_ALL=C.UTF-8"));
  EXPECT_TRUE(terminal.WaitForText("Graphics error:"));
  EXPECT_TRUE(terminal.WaitForText("Program aborted..."));
  EXPECT_EQ(terminal.Output().find(kTitlePrompt), std::string::npos);
  EXPECT_EQ(terminal.TerminalProblems(), "");
}

// The C locale names no character set: the screens are written in UTF-8 all
// the same, pictures and all.
TEST(CLocale, StartsAndShowsTheMenuInUtf8) {
  VtermTerminal::Options options;
  options.locale = "C";
  VtermTerminal terminal(options);
  ASSERT_EQ(ReachMainMenu(terminal), "");
  EXPECT_NE(terminal.Output().find("\xe2\x96\x92"), std::string::npos)
      << "the shaded background as UTF-8";
  EXPECT_EQ(terminal.Output().find("not UTF-8"), std::string::npos);
}

// A terminal that cannot be driven (TERM=dumb has no way to place the
// cursor; an unknown or missing TERM has no description) is refused with one
// line and exit code 1, before a single escape sequence (a picture probe, a
// mode) reaches it.
TEST(TerminalThatCannotBeDriven, IsRefusedWithOneLineAndNoEscapeByte) {
  struct Case {
    std::string term;  // empty: TERM unset
    std::string line;
  };
  for (const Case& c :
       {Case{"dumb", "spokepad cannot drive this terminal (TERM=dumb): it cannot place the cursor"},
        Case{"no-such-terminal", "spokepad cannot drive this terminal (TERM=no-such-terminal)"},
        Case{"", "spokepad cannot drive this terminal (TERM=unset)"}}) {
    SCOPED_TRACE("TERM=" + c.term);
    VtermTerminal::Options options;
    options.term = c.term;
    options.unsetTerm = c.term.empty();
    VtermTerminal terminal(options);
    auto status = terminal.WaitForExit();
    ASSERT_TRUE(status.has_value()) << terminal.ScreenText();
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 1);
    EXPECT_EQ(terminal.Output(), c.line + "\r\n");
  }
}

}  // namespace
}  // namespace spokepad::e2e
