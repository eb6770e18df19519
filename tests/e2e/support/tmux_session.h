// Runs the built program in a tmux pane: a real terminal that keeps the
// cursor's visibility, the keypad and mouse modes and the alternate screen as
// xterm does (libvterm forgives some of these), and can say what they are.
// The program runs as a job of a shell that prints "STOPPED" when it stops
// (a line typed then brings it back), and "EXIT <code>" or "SIGNAL <n>" when
// it ends, so the pane shows what a user would see.
// Each session has its own tmux server, stopped when the session goes.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/test_rig.h"

namespace spokepad::e2e {

class TmuxSession {
 public:
  struct Options {
    std::string term = "xterm-256color";
    // More environment for the program (NAME=value).
    std::vector<std::string> environment;
    // Data files to put in the program's folder before it starts.
    std::vector<std::pair<std::string, std::string>> files;
    // A shell command run before the program (a ulimit, say).
    std::string before;
    // The program's arguments (--data-dir DIR, say).
    std::vector<std::string> arguments;
  };

  TmuxSession();
  explicit TmuxSession(Options options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const std::filesystem::path& DataDir() const { return dir_.path(); }

  // Sends the bytes as the terminal would send them for keys.
  void SendBytes(std::string_view bytes);
  // The pane's text, rows joined by newlines.
  std::string Screen() const;
  // The same with each cell's attributes and colours as SGR sequences.
  std::string Capture(bool withColours) const;
  // A tmux format (such as "#{cursor_flag}") for the pane.
  std::string Query(std::string_view format) const;
  bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) const;
  bool WaitForText(std::string_view text, int timeoutMs = 10000) const;
  // The program's process, while it runs (0 when it has ended).
  pid_t ProgramPid() const;
  // Waits for the "EXIT"/"SIGNAL" line; gives it, or empty when it never came.
  std::string WaitForEnd(int timeoutMs = 15000) const;
  // Empty when the pane is as a shell needs it: cursor shown, main screen,
  // normal cursor keys and keypad, no mouse reports, line mode with echo.
  // Otherwise says what is wrong.
  std::string TerminalProblems() const;

 private:
  std::string Tmux(const std::vector<std::string>& args) const;

  test::TempDir dir_;
  std::string socket_;
  std::string ttyPath_;
};

}  // namespace spokepad::e2e
