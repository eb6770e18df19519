// Runs the built program in a real xterm on an X server of its own (Xvfb),
// so that what xterm makes of the program's bytes (its window title, the
// text on its screen) can be read back as a user would see it.
// xterm runs with -hold: after the program has ended its window stays, with
// the title it has then and "EXIT <code>" on its screen. xterm logs every byte
// it receives to a file, which tells what the program sent.
// The X server and xterm are this window's own, stopped by pid when it goes.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_rig.h"

namespace spokepad::e2e {

class XtermWindow {
 public:
  static constexpr int kRows = 25;

  // Empty when Xvfb, xterm, xprop and xdotool are all there; otherwise which
  // is missing.
  static std::string MissingTools();

  // Starts xterm with `title` as its window title (-T).
  explicit XtermWindow(const std::string& title);
  ~XtermWindow();
  XtermWindow(const XtermWindow&) = delete;
  XtermWindow& operator=(const XtermWindow&) = delete;

  const std::filesystem::path& DataDir() const { return diary_.path(); }
  // Empty once xterm's window is there; otherwise why there is none (xterm
  // could not start on this machine, which says nothing of the program: the
  // window is made before the program is started in it).
  const std::string& NoWindow() const { return noWindow_; }
  // Empty once xterm's window is there and has the focus; otherwise what
  // failed.
  const std::string& StartProblem() const { return problem_; }

  // The window's title as the window manager reads it (_NET_WM_NAME).
  std::string Title() const;
  // Every title Title() has read, in order, each change once.
  const std::vector<std::string>& TitlesSeen() const { return titlesSeen_; }
  // xterm's screen as text, rows joined by newlines (empty when it could not
  // be had in time).
  std::string Screen() const;
  // Every byte xterm has received from the program so far.
  std::string Received() const;
  // Types the text at xterm's window, as its keys.
  void Type(std::string_view text) const;

  bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) const;
  bool WaitForText(std::string_view text, int timeoutMs = 10000) const;
  bool WaitForTitle(std::string_view title, int timeoutMs = 10000) const;

 private:
  // Runs an X client (xprop, xdotool) against this server; gives its output.
  std::string RunX(const std::vector<std::string>& argv) const;
  void StartServer();
  void StartXterm(const std::string& title);

  test::TempDir diary_;
  test::TempDir work_;
  std::string display_;
  pid_t server_ = 0;
  pid_t xterm_ = 0;
  std::string window_;
  std::string noWindow_;
  std::string problem_;
  mutable std::vector<std::string> titlesSeen_;
};

}  // namespace spokepad::e2e
