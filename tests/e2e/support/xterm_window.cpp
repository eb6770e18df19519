/*
 * Runs the program in a real xterm on an X server of its own and looks at it from outside with X
 * command-line tools. The constructor starts Xvfb, learns its display number, starts xterm there
 * and gives its window the focus; what goes wrong is kept as text in problem_ or noWindow_ and not
 * thrown. Keys, titles and focus go through RunX, which needs display_ and so a started server.
 * The screen's text comes from a file that xterm writes when F12 is pressed, and the raw output
 * from xterm's log.
 */
#include "e2e/support/xterm_window.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/support/polling_and_quoting.h"

namespace spokepad::e2e {
namespace {

namespace fs = std::filesystem;

// An unset PATH falls back to the usual system folders.
bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path == nullptr ? "/usr/bin:/bin" : path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (access((fs::path(folder) / name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// A file that is missing or cannot be opened gives an empty string.
std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts argv with exactly this environment, in `folder`, its output to
// `outFd` and its errors to `errFd` (each /dev/null when negative).
pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const fs::path& folder, int outFd, int errFd = -1) {
  // Copies, because exec wants pointers to writable strings; they stay in place until the child
  // has become the command.
  std::vector<std::string> words = argv, variables = environment;
  std::vector<char*> args, envp;
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid = fork();
  // The parent returns here, with -1 when the fork failed.
  if (pid != 0) return pid;
  int devnull = open("/dev/null", O_RDWR);
  dup2(devnull, STDIN_FILENO);
  dup2(outFd >= 0 ? outFd : devnull, STDOUT_FILENO);
  // dup2 clears close-on-exec on the copy, so a file opened with O_CLOEXEC still serves as the
  // command's error stream.
  dup2(errFd >= 0 ? errFd : devnull, STDERR_FILENO);
  if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
  // The command is looked up on this process's own PATH, the one OnPath searches, and not on the
  // PATH in `environment`.
  execvpe(args[0], args.data(), envp.data());
  _exit(127);
}

void Stop(pid_t pid) {
  // The test matters beyond "not started": kill with 0 would signal the tests' own process group,
  // and with -1 every process it may signal.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  const int64_t end = NowMs() + 5000;
  int status = 0;
  // SIGTERM gets five seconds to work, then SIGKILL follows. Each way out of a normal stop
  // collects the child.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (NowMs() >= end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

std::string XtermWindow::MissingTools() {
  std::string missing;
  for (const char* tool : {"Xvfb", "xterm", "xprop", "xdotool"}) {
    if (!OnPath(tool)) missing += std::string(missing.empty() ? "" : ", ") + tool;
  }
  return missing;
}

XtermWindow::XtermWindow(const std::string& title) {
  StartServer();
  if (problem_.empty()) StartXterm(title);
}

XtermWindow::~XtermWindow() {
  // xterm first, while the server it is a client of still runs.
  Stop(xterm_);
  Stop(server_);
}

void XtermWindow::StartServer() {
  // Xvfb picks a display number no other server has and writes it to the
  // pipe once it takes connections.
  int ready[2];
  if (pipe(ready) != 0) {
    problem_ = "pipe failed";
    return;
  }
  // -noreset: by default the server starts over when its last client
  // leaves, and refuses connections meanwhile; a window lookup that came and
  // went before xterm connected then left xterm with "Can't open display".
  server_ = Start({"Xvfb", "-displayfd", std::to_string(ready[1]), "-nolisten", "tcp", "-noreset",
                   "-screen", "0", "1024x768x24"},
                  {"PATH=/usr/bin:/bin"}, {}, -1);
  // With this copy open, a server that died early would not show as end of file, and the loop
  // would wait its full 15 seconds.
  close(ready[1]);
  std::string number;
  const int64_t end = NowMs() + 15000;
  pollfd wait{ready[0], POLLIN, 0};
  // The number can come in pieces; the newline shows that it is whole, so the "9" of "99" is not
  // taken for a display.
  while (number.find('\n') == std::string::npos && NowMs() < end) {
    if (poll(&wait, 1, static_cast<int>(end - NowMs())) <= 0) break;
    char buffer[32];
    ssize_t n = read(ready[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<size_t>(n));
  }
  close(ready[0]);
  if (number.find('\n') == std::string::npos) {
    problem_ = "Xvfb did not say which display it took";
    return;
  }
  display_ = ":" + WithoutTrailingBlanks(number);
}

void XtermWindow::StartXterm(const std::string& title) {
  const fs::path log = work_.path() / "received.log";
  const fs::path errorLog = work_.path() / "xterm-errors.log";
  // Kept in a file so that the message in noWindow_ can quote it.
  const int errors = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // The same shell prints the program's exit status on the screen after it. Both paths are quoted
  // because the shell splits the line into words.
  const std::string script = ShellQuoted(SPOKEPAD_BINARY) + " --data-dir " +
                             ShellQuoted(diary_.path().string()) + "; echo EXIT $?";
  // -hold keeps the window open after the shell ends, so the last screen and the EXIT line can
  // still be read. -l with -lf writes the log that Received reads.
  const std::vector<std::string> argv = {
      "xterm", "-geometry", "80x" + std::to_string(kRows), "-T", title, "-hold", "-l", "-lf",
      log.string(),
      // A key of xterm's own writes its screen, as text, to a file.
      "-xrm", "XTerm*VT100.translations: #override <Key>F12: print-immediate()", "-xrm",
      "XTerm*printFileImmediate: " + (work_.path() / "screen").string(), "-xrm",
      "XTerm*printOptsImmediate: 1", "-e", "sh", "-c", script};
  // HOME is the work folder, so the user's own X settings there do not change how xterm behaves.
  xterm_ = Start(argv,
                 {"PATH=/usr/bin:/bin", "HOME=" + work_.path().string(), "DISPLAY=" + display_,
                  "LANG=C.UTF-8", "LC_ALL=C.UTF-8"},
                 diary_.path(), -1, errors);
  if (errors >= 0) close(errors);
  std::string ended;
  if (!WaitUntil(
          [&] {
            int status = 0;
            if (waitpid(xterm_, &status, WNOHANG) == xterm_) {
              // The process is collected here, so the id is cleared and the destructor's Stop
              // leaves it alone. Returning true ends the wait early; `ended` then tells this from
              // a found window.
              xterm_ = 0;
              ended = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                        : "signal " + std::to_string(WTERMSIG(status));
              return true;
            }
            window_ =
                WithoutTrailingBlanks(RunX({"xdotool", "search", "--pid", std::to_string(xterm_)}));
            // The search may list no window yet, or several, one to a line; a single id is needed
            // for the later commands.
            return !window_.empty() && window_.find('\n') == std::string::npos;
          },
          // A loaded machine can take long to start an X client.
          30000) ||
      !ended.empty()) {
    noWindow_ = (ended.empty() ? "xterm opened no window in 30 s"
                               : "xterm ended before it opened a window (" + ended + ")") +
                "; what xterm said: \"" + WithoutTrailingBlanks(FileText(errorLog)) +
                "\"; the server's windows:\n" + RunX({"xwininfo", "-root", "-children"});
    return;
  }
  // Without a window manager, keys go to the window that has the focus;
  // it can be given once xterm has mapped the window.
  if (!WaitUntil([&] {
        // Asked again at each try, since a request made before the window is mapped fails; the
        // next line checks that it worked.
        RunX({"xdotool", "windowfocus", window_});
        return WithoutTrailingBlanks(RunX({"xdotool", "getwindowfocus"})) == window_;
      })) {
    problem_ = "xterm's window did not take the focus";
  }
}

// Gives what the command printed. Its errors and exit status are dropped, so a failed command
// looks like one that printed nothing.
std::string XtermWindow::RunX(const std::vector<std::string>& argv) const {
  int out[2];
  if (pipe(out) != 0) return "";
  pid_t pid = Start(argv, {"PATH=/usr/bin:/bin", "DISPLAY=" + display_}, {}, out[1]);
  // While this copy is open, the read below would not come to an end.
  close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  // Waited for after the reading: a command that prints more than the pipe holds would otherwise
  // block and not exit.
  waitpid(pid, &status, 0);
  return text;
}

std::string XtermWindow::Title() const {
  // _NET_WM_NAME(UTF8_STRING) = "the title"
  const std::string line = RunX({"xprop", "-id", window_, "_NET_WM_NAME"});
  const size_t open = line.find("= \"");
  // The last quote is taken, so quotes inside the title stay in it. `open` is at the "=", the
  // opening quote at open + 2 and the text at open + 3.
  const size_t close = line.rfind('"');
  if (open == std::string::npos || close <= open + 2) return "";
  std::string title = line.substr(open + 3, close - open - 3);
  // Repeats in a row are stored once. Titles are noticed when this is called, so one that came and
  // went between two calls is missing.
  if (titlesSeen_.empty() || titlesSeen_.back() != title) titlesSeen_.push_back(title);
  return title;
}

std::string XtermWindow::Screen() const {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(work_.path())) {
    // An old file would already hold enough rows and be taken for the new screen. The names are
    // matched by their start because xterm adds a suffix.
    if (entry.path().filename().string().rfind("screen", 0) == 0) fs::remove(entry.path(), ignored);
  }
  // The key goes to the window with the focus, which StartXterm gave to xterm.
  RunX({"xdotool", "key", "F12"});
  std::string text;
  // The file is whole once it holds every row.
  WaitUntil(
      [&] {
        for (const auto& entry : fs::directory_iterator(work_.path())) {
          if (entry.path().filename().string().rfind("screen", 0) != 0) continue;
          text = FileText(entry.path());
          return std::count(text.begin(), text.end(), '\n') >= kRows;
        }
        return false;
      },
      5000);
  // When the time runs out this is what was read last, perhaps a part of the screen or nothing.
  return text;
}

std::string XtermWindow::Received() const {
  return FileText(work_.path() / "received.log");
}

void XtermWindow::Type(std::string_view text) const {
  // The delay is in milliseconds between keys; they go to the focused window.
  RunX({"xdotool", "type", "--delay", "20", std::string(text)});
}

bool XtermWindow::WaitUntil(const std::function<bool()>& done, int timeoutMs) const {
  return PollUntil(done, timeoutMs, 50);
}

bool XtermWindow::WaitForText(std::string_view text, int timeoutMs) const {
  // Each look presses F12 again and may itself wait up to five seconds for the file.
  return WaitUntil([&] { return Screen().find(text) != std::string::npos; }, timeoutMs);
}

bool XtermWindow::WaitForTitle(std::string_view title, int timeoutMs) const {
  // The whole title must match, unlike WaitForText, which accepts a part.
  return WaitUntil([&] { return Title() == title; }, timeoutMs);
}

}  // namespace spokepad::e2e
