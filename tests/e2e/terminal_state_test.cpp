// What a real terminal is left with, seen by tmux (which, like xterm, keeps
// the cursor hidden after the full screen ends if no one shows it again):
// after Quit, after each ending signal, and around a stop with Ctrl-Z.
#include <gtest/gtest.h>
#include <signal.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/support/program_steps.h"
#include "e2e/support/tmux_session.h"

namespace spokepad::e2e {
namespace {

TmuxSession::Options UnderTerm(std::string term) {
  TmuxSession::Options options;
  options.term = std::move(term);
  options.environment = {"LC_ALL=C.UTF-8"};
  return options;
}

bool AtMainMenu(const TmuxSession& tmux) {
  return tmux.WaitForText(kMenuHelpHint) && tmux.WaitForText("Add Ride Data");
}

std::string ReachMainMenu(TmuxSession& tmux) {
  if (!tmux.WaitForText(kTitlePrompt)) return "no title screen:\n" + tmux.Screen();
  tmux.SendBytes(" ");
  if (!AtMainMenu(tmux)) return "no main menu:\n" + tmux.Screen();
  return {};
}

// Whether the graphic farewell's picture is up (its text farewell is gone
// and the program still runs).
bool InGraphicFarewell(const TmuxSession& tmux) {
  return tmux.WaitUntil([&] {
    return tmux.Screen().find("Thank you for using") == std::string::npos && tmux.ProgramPid() != 0;
  });
}

class QuitUnder : public ::testing::TestWithParam<const char*> {};

TEST_P(QuitUnder, LeavesTheCursorShownAndTheTerminalAsFound) {
  TmuxSession tmux(UnderTerm(GetParam()));
  ASSERT_EQ(ReachMainMenu(tmux), "");
  ASSERT_NE(tmux.TerminalProblems(), "") << "the program never changed the terminal";
  tmux.SendBytes("q");
  ASSERT_TRUE(tmux.WaitForText("Thank you for using")) << tmux.Screen();
  tmux.SendBytes(" ");
  ASSERT_TRUE(InGraphicFarewell(tmux)) << tmux.Screen();
  // The picture is up with the cursor hidden; the last key ends it.
  ASSERT_TRUE(tmux.WaitUntil([&] { return tmux.Query("#{cursor_flag}") == "0"; }));
  tmux.SendBytes(" ");
  EXPECT_EQ(tmux.WaitForEnd(), "EXIT 0") << tmux.Screen();
  EXPECT_EQ(tmux.TerminalProblems(), "");
}

INSTANTIATE_TEST_SUITE_P(Terminals, QuitUnder,
                         ::testing::Values("xterm-256color", "xterm", "tmux-256color",
                                           "screen-256color", "rxvt-unicode-256color", "linux"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c; ++c) {
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

class SignalAtTheMainMenu : public ::testing::TestWithParam<int> {};

TEST_P(SignalAtTheMainMenu, RestoresTheTerminalThenEndsByThatSignal) {
  TmuxSession tmux(UnderTerm("xterm-256color"));
  ASSERT_EQ(ReachMainMenu(tmux), "");
  const pid_t pid = tmux.ProgramPid();
  ASSERT_NE(pid, 0);
  ASSERT_EQ(kill(pid, GetParam()), 0);
  EXPECT_EQ(tmux.WaitForEnd(), "SIGNAL " + std::to_string(GetParam())) << tmux.Screen();
  EXPECT_EQ(tmux.TerminalProblems(), "");
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, SignalAtTheMainMenu,
                         ::testing::Values(SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU,
                                           SIGVTALRM, SIGPROF, SIGTERM, SIGRTMIN + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           const char* name = sigabbrev_np(info.param);
                           return name ? std::string(name) : "RT" + std::to_string(info.param);
                         });

TEST(SignalInTheGraphicFarewell, ShowsTheCursorThePictureHid) {
  TmuxSession tmux(UnderTerm("xterm-256color"));
  ASSERT_EQ(ReachMainMenu(tmux), "");
  tmux.SendBytes("q");
  ASSERT_TRUE(tmux.WaitForText("Thank you for using")) << tmux.Screen();
  tmux.SendBytes(" ");
  ASSERT_TRUE(InGraphicFarewell(tmux)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitUntil([&] { return tmux.Query("#{cursor_flag}") == "0"; }));
  ASSERT_EQ(kill(tmux.ProgramPid(), SIGUSR1), 0);
  EXPECT_EQ(tmux.WaitForEnd(), "SIGNAL " + std::to_string(SIGUSR1)) << tmux.Screen();
  EXPECT_EQ(tmux.TerminalProblems(), "");
}

// Stops the program the way `how` says and waits for the shell to say so.
struct StopWay {
  const char* name;
  bool byKey;  // Ctrl-Z typed, else SIGTSTP sent
};

class StopAndContinue : public ::testing::TestWithParam<StopWay> {};

TEST_P(StopAndContinue, GivesTheShellItsTerminalThenTakesItBackWithKeysWorking) {
  TmuxSession tmux(UnderTerm("xterm-256color"));
  ASSERT_EQ(ReachMainMenu(tmux), "");
  if (GetParam().byKey) {
    tmux.SendBytes("\x1a");
  } else {
    ASSERT_EQ(kill(tmux.ProgramPid(), SIGTSTP), 0);
  }
  ASSERT_TRUE(tmux.WaitForText("STOPPED")) << tmux.Screen();
  EXPECT_EQ(tmux.TerminalProblems(), "");

  // The shell reads a line with echo, then brings the program back.
  tmux.SendBytes("fg\r");
  ASSERT_TRUE(tmux.WaitUntil([&] { return tmux.Query("#{alternate_on}") == "1"; }))
      << tmux.Screen();
  ASSERT_TRUE(AtMainMenu(tmux)) << "the screen was not drawn again:\n" << tmux.Screen();
  EXPECT_EQ(tmux.Query("#{cursor_flag}"), "0");
  EXPECT_EQ(tmux.Query("#{mouse_standard_flag}"), "1");
  // Down in the terminal's normal cursor mode moves the highlight; it opens
  // nothing.
  tmux.SendBytes("\x1b[B");
  ASSERT_TRUE(tmux.WaitUntil([&] {
    std::string screen = tmux.Screen();
    return screen.find("►  Edit Ride Data") != std::string::npos;
  })) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("ADD NEW RIDE"), std::string::npos);
  EXPECT_NE(tmux.ProgramPid(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, StopAndContinue,
                         ::testing::Values(StopWay{"CtrlZ", true}, StopWay{"SIGTSTP", false}),
                         [](const ::testing::TestParamInfo<StopWay>& info) {
                           return std::string(info.param.name);
                         });

TEST(StopAndContinue, InTheGraphicFarewellShowsThePictureAgain) {
  TmuxSession tmux(UnderTerm("xterm-256color"));
  ASSERT_EQ(ReachMainMenu(tmux), "");
  tmux.SendBytes("q");
  ASSERT_TRUE(tmux.WaitForText("Thank you for using")) << tmux.Screen();
  tmux.SendBytes(" ");
  ASSERT_TRUE(InGraphicFarewell(tmux)) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitUntil([&] { return tmux.Query("#{cursor_flag}") == "0"; }));
  const std::string picture = tmux.Screen();
  tmux.SendBytes("\x1a");
  ASSERT_TRUE(tmux.WaitForText("STOPPED")) << tmux.Screen();
  EXPECT_EQ(tmux.TerminalProblems(), "");
  tmux.SendBytes("\r");
  ASSERT_TRUE(tmux.WaitUntil([&] { return tmux.Screen() == picture; }))
      << "the picture was not drawn again:\n"
      << tmux.Screen();
  EXPECT_EQ(tmux.Query("#{cursor_flag}"), "0");
  tmux.SendBytes(" ");
  EXPECT_EQ(tmux.WaitForEnd(), "EXIT 0") << tmux.Screen();
  EXPECT_EQ(tmux.TerminalProblems(), "");
}

}  // namespace
}  // namespace spokepad::e2e

namespace spokepad::e2e {
namespace {

// The main screen's colours as tmux holds them (capture-pane -e gives its
// cells' colours as SGR sequences): the PC's green menu and blue highlight.
struct ColourCase {
  const char* name;
  std::vector<std::string> environment;
  std::string green;  // the menu's background
  std::string blue;   // the highlight's background
};

class MainScreenColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(MainScreenColours, AreThePcsOwnWhereTheTerminalShowsThem) {
  TmuxSession::Options options = UnderTerm("xterm-256color");
  for (const std::string& e : GetParam().environment) options.environment.push_back(e);
  TmuxSession tmux(options);
  ASSERT_EQ(ReachMainMenu(tmux), "");
  const std::string cells = tmux.Capture(true);
  EXPECT_NE(cells.find(GetParam().green), std::string::npos) << cells;
  EXPECT_NE(cells.find(GetParam().blue), std::string::npos) << cells;
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, MainScreenColours,
    ::testing::Values(
        ColourCase{"Palette256", {}, "48;5;34", "48;5;19"},
        ColourCase{"TrueColour", {"COLORTERM=truecolor"}, "48;2;0;170;0", "48;2;0;0;170"},
        ColourCase{
            "TerminalsOwn", {"COLORTERM=truecolor", "SPOKEPAD_TERMINAL_COLOURS=1"}, "42m", "44m"}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spokepad::e2e
