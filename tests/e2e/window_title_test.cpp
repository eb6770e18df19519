// The window title names the diary while the program runs, and the
// terminal's own title is put back at the end; the default data folder can
// come from SPOKEPAD_DATA_DIR.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/support/command_process.h"
#include "e2e/support/program_steps.h"
#include "e2e/support/tmux_session.h"
#include "e2e/support/vterm_terminal.h"

namespace spokepad::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPushTitle = "\x1b[22;0t";
constexpr const char* kPopTitle = "\x1b[23;0t";

TEST(WindowTitle, NamesTheDiaryWhileTheProgramRunsAndIsPutBackAtTheEnd) {
  VtermTerminal terminal;
  ASSERT_EQ(ReachMainMenu(terminal), "");
  const std::string title =
      std::string(kPushTitle) + "\x1b]2;SPOKEPAD - " + terminal.DataDir().string() + "\x1b\\";
  const size_t shown = terminal.Output().find(title);
  ASSERT_NE(shown, std::string::npos);
  // Before anything is drawn of the title screen.
  EXPECT_LT(shown, terminal.Output().find(kTitlePrompt));
  ASSERT_EQ(QuitFromMainMenu(terminal), "");
  ASSERT_TRUE(terminal.WaitFor("the title put back", [&] {
    return terminal.Output().find(kPopTitle) != std::string::npos;
  }));
  // Popped once, after the full screen is left (whose own sequence, in
  // xterm's description, saves and restores the title around it too).
  const std::string& out = terminal.Output();
  const size_t popped = out.find(kPopTitle);
  ASSERT_NE(popped, std::string::npos);
  EXPECT_EQ(out.find(kPopTitle, popped + 1), std::string::npos);
  EXPECT_GT(popped, out.rfind("\x1b[?1049l"));
}

TEST(WindowTitle, InsideTmuxTheTitleIsLeftAlone) {
  VtermTerminal::Options options;
  options.environment = {"TMUX=/tmp/tmux-0/default,1,0"};
  VtermTerminal terminal(options);
  ASSERT_EQ(ReachMainMenu(terminal), "");
  ASSERT_EQ(QuitFromMainMenu(terminal), "");
  EXPECT_EQ(terminal.Output().find(kPushTitle), std::string::npos);
  EXPECT_EQ(terminal.Output().find("\x1b]2;"), std::string::npos);
}

TEST(DefaultDataFolder, ComesFromTheEnvironmentUnlessGiven) {
  test::TempDir diary, elsewhere, given;
  std::ofstream(diary.path() / "BICYCLES.SP", std::ios::binary) << "Trek\r\n";
  std::ofstream(diary.path() / "RIDEDATA.SP", std::ios::binary) << std::string(
      "\x03\x00\x01\x00\x04\x00\x01\x00\x00\x00\x01\x00\x01\x00\x01\x00"
      "\x84\x00\x00\x00\x00\x20",
      22);
  CommandProcess::Options options;
  options.folder = elsewhere.path();
  options.environment = {"SPOKEPAD_DATA_DIR=" + diary.path().string()};
  CommandOutcome fromEnvironment = RunSpokepad({"export"}, options);
  EXPECT_EQ(fromEnvironment.code, 0) << fromEnvironment.err;
  EXPECT_NE(fromEnvironment.out.find("3,4,Trek,10,1,0"), std::string::npos) << fromEnvironment.out;
  CommandOutcome overridden = RunSpokepad({"export", "--data-dir", given.path().string()}, options);
  EXPECT_EQ(overridden.out, "month,day,bike,miles,hours,minutes,start,destination,route\r\n");
  options.environment = {"SPOKEPAD_DATA_DIR=" + (elsewhere.path() / "none").string()};
  CommandOutcome missing = RunSpokepad({"export"}, options);
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "spokepad: data folder '" + (elsewhere.path() / "none").string() +
                             "' does not exist\n");
}

}  // namespace
}  // namespace spokepad::e2e

namespace spokepad::e2e {
namespace {

// In a real tmux pane, whose title tmux starts as the host's name: after the
// program has started, shown its menu and ended, the title is still that,
// whether the program knows it runs in tmux (TMUX set) or only TERM says so
// (TMUX dropped on the way, as by su).
TEST(WindowTitle, ATmuxPaneKeepsItsTitleThroughTheProgram) {
  struct Case {
    const char* how;
    std::string term;
    std::string before;
  };
  for (const Case& c :
       {Case{"TMUX set", "xterm-256color", ""}, Case{"TMUX dropped", "tmux-256color", "unset TMUX"},
        Case{"TMUX dropped under screen's TERM", "screen", "unset TMUX"}}) {
    SCOPED_TRACE(c.how);
    TmuxSession::Options options;
    options.term = c.term;
    options.before = c.before;
    TmuxSession session(options);
    const std::string title = session.Query("#{host}");
    ASSERT_TRUE(session.WaitForText(kTitlePrompt)) << session.Screen();
    EXPECT_EQ(session.Query("#{pane_title}"), title);
    session.SendBytes(" ");
    ASSERT_TRUE(session.WaitForText(kMainBanner)) << session.Screen();
    session.SendBytes("q");
    ASSERT_TRUE(session.WaitForText("Thank you for using")) << session.Screen();
    session.SendBytes(" ");
    ASSERT_TRUE(session.WaitForText("Thanks for using")) << session.Screen();
    session.SendBytes(" ");
    EXPECT_EQ(session.WaitForEnd(), "EXIT 0") << session.Screen();
    EXPECT_EQ(session.Query("#{pane_title}"), title);
  }
}

}  // namespace
}  // namespace spokepad::e2e
