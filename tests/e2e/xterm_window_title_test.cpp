// In a real xterm: while the program runs the window's title names the diary,
// and afterwards it is the title xterm was started with again. The picture
// probe's queries reach xterm (which cannot show pictures of either kind) and
// none of them, nor any answer, ever shows as the title or as text on the
// screen.
#include <gtest/gtest.h>

#include <string>

#include "e2e/support/program_steps.h"
#include "e2e/support/xterm_window.h"

namespace spokepad::e2e {
namespace {

// Pieces of the probe's queries and of answers echoed back as text.
constexpr const char* kStrayTexts[] = {"Gi=", "a=q", "AAAA", "[16t", "[?2;1;0S", "^["};

std::string StrayTextIn(const std::string& text) {
  for (const char* stray : kStrayTexts) {
    if (text.find(stray) != std::string::npos) return stray;
  }
  return "";
}

TEST(WindowTitle, AnXtermWindowShowsTheDiaryAndGetsItsOwnTitleBack) {
  if (const std::string missing = XtermWindow::MissingTools(); !missing.empty()) {
    GTEST_SKIP() << "needs an X server and xterm to run in; not installed: " << missing;
  }
  const std::string known = "Rides on the desk";
  XtermWindow window(known);
  if (!window.NoWindow().empty()) GTEST_SKIP() << window.NoWindow();
  ASSERT_EQ(window.StartProblem(), "");
  const std::string ours = "SPOKEPAD - " + window.DataDir().string();

  ASSERT_TRUE(window.WaitForText(kTitlePrompt)) << window.Screen();
  EXPECT_TRUE(window.WaitForTitle(ours)) << window.Title();
  EXPECT_EQ(StrayTextIn(window.Screen()), "") << window.Screen();
  window.Type(" ");
  ASSERT_TRUE(window.WaitForText(kMainBanner)) << window.Screen();
  EXPECT_EQ(window.Title(), ours);
  EXPECT_EQ(StrayTextIn(window.Screen()), "") << window.Screen();

  window.Type("q");
  ASSERT_TRUE(window.WaitForText("Thank you for using")) << window.Screen();
  window.Type(" ");
  ASSERT_TRUE(window.WaitForText("Thanks for using")) << window.Screen();
  window.Type(" ");
  ASSERT_TRUE(window.WaitForText("EXIT 0")) << window.Screen();
  EXPECT_TRUE(window.WaitForTitle(known)) << window.Title();
  // The shell's screen, back from the full screen: nothing the terminal
  // answered was left for it to echo.
  EXPECT_EQ(StrayTextIn(window.Screen()), "") << window.Screen();

  for (const std::string& title : window.TitlesSeen()) {
    EXPECT_TRUE(title == known || title == ours) << title;
  }
  // The queries did go to xterm, so the above is what it made of them.
  EXPECT_NE(window.Received().find("\x1b_Gi=31,s=1,v=1,a=q"), std::string::npos);
}

}  // namespace
}  // namespace spokepad::e2e
