/*
 * Runs the program in an 80 by 25 pane of a tmux server that belongs to this object alone. The
 * constructor starts a shell script there that runs the program as a job and prints STOPPED, EXIT
 * or SIGNAL on the screen, where WaitForEnd finds the last two. Keys, screen text and terminal
 * flags go through the tmux client, started anew for each request; the process id and the line
 * mode come from /proc and the terminal device.
 */
#include "e2e/support/tmux_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "e2e/support/polling_and_quoting.h"

namespace spokepad::e2e {
namespace {

// Runs a program with arguments, without a shell, and gives its output.
std::string Run(const std::vector<std::string>& argv) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, STDIN_FILENO);
    dup2(devnull, STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  // The parent's copy of the write end must be closed, or read would never see the end of the
  // output. Reading comes before waitpid, since a child with more output than the pipe holds would
  // otherwise block for good.
  close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  // The exit status is not passed on: a program that could not be started just gives an empty
  // text.
  int status = 0;
  waitpid(pid, &status, 0);
  return text;
}

}  // namespace

TmuxSession::TmuxSession() : TmuxSession(Options{}) {}

TmuxSession::TmuxSession(Options options) {
  static std::atomic<int> sessions{0};
  // The process id keeps test programs running side by side apart, the counter the sessions within
  // one of them.
  socket_ = "spokepad-test-" + std::to_string(getpid()) + "-" + std::to_string(sessions++);
  for (const auto& [name, bytes] : options.files) {
    std::ofstream(dir_.path() / name, std::ios::binary) << bytes;
  }
  std::string env = "TERM=" + options.term;
  for (const std::string& e : options.environment) env += " " + ShellQuoted(e);
  // Job control as in an interactive shell: the program runs as its own job
  // in the foreground; when it stops the shell says so, waits for a line and
  // brings it back with fg.
  std::string script = "set -m; ";
  if (!options.before.empty()) script += options.before + "; ";
  std::string arguments;
  for (const std::string& argument : options.arguments) arguments += " " + ShellQuoted(argument);
  // 148 is 128 + 20, a stop by SIGTSTP on Linux, and each line read then brings the job back.
  // Other statuses end the loop: 5 prints "EXIT 5", 137 prints "SIGNAL 9". The final sleep keeps
  // the pane open so that the last screen can still be read.
  script += "tty > tty.txt; env " + env + " " + ShellQuoted(SPOKEPAD_BINARY) + arguments +
            "; s=$?; while [ $s -eq 148 ]; do echo STOPPED; read -r line; fg >/dev/null; s=$?;"
            " done; if [ $s -gt 128 ]; then echo SIGNAL $((s-128)); else echo EXIT $s; fi;"
            " exec sleep 600";
  // The empty configuration keeps the user's own tmux settings out. The script is quoted as a
  // whole although words in it are quoted already, because one more shell reads it first.
  Tmux({"-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "-c", dir_.path().string(),
        "bash --norc --noprofile -c " + ShellQuoted(script)});
  // Every key goes to the program as it is sent.
  Tmux({"set-option", "-g", "escape-time", "0"});
  // The file may not exist yet or still be empty; both leave ttyPath_ empty and the question is
  // asked again. Its arrival shows that the shell runs, not that the program has drawn anything.
  WaitUntil([&] {
    std::ifstream file(dir_.path() / "tty.txt");
    std::getline(file, ttyPath_);
    return !ttyPath_.empty();
  });
}

TmuxSession::~TmuxSession() {
  Tmux({"kill-server"});
}

std::string TmuxSession::Tmux(const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {"tmux", "-L", socket_};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv);
}

void TmuxSession::SendBytes(std::string_view bytes) {
  std::vector<std::string> args = {"send-keys", "-H"};
  char hex[3];
  for (char c : bytes) {
    // Two digits and the closing zero fill the buffer. Without the cast a negative char such as
    // 0xC3 would be widened to ffffffc3 and cut to "ff".
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
    args.emplace_back(hex);
  }
  Tmux(args);
}

std::string TmuxSession::Screen() const {
  return Tmux({"capture-pane", "-p"});
}

std::string TmuxSession::Capture(bool withColours) const {
  if (!withColours) return Screen();
  return Tmux({"capture-pane", "-p", "-e"});
}

std::string TmuxSession::Query(std::string_view format) const {
  return WithoutTrailingBlanks(Tmux({"display-message", "-p", std::string(format)}));
}

bool TmuxSession::WaitUntil(const std::function<bool()>& done, int timeoutMs) const {
  return PollUntil(done, timeoutMs, 20);
}

bool TmuxSession::WaitForText(std::string_view text, int timeoutMs) const {
  // The screen comes as rows with newlines between them, so a text that runs over two rows is not
  // found.
  return WaitUntil([&] { return Screen().find(text) != std::string::npos; }, timeoutMs);
}

pid_t TmuxSession::ProgramPid() const {
  const std::string shell = Query("#{pane_pid}");
  std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
  // Only the first child listed is read; a missing or empty list leaves 0, which means no program.
  pid_t pid = 0;
  children >> pid;
  if (pid == 0) return 0;
  // The program runs under env, which becomes it; sleep is the shell's wait.
  // While stopped, the shell itself may have a child (none: read and fg are
  // built in).
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name == "sleep" ? 0 : pid;
}

std::string TmuxSession::WaitForEnd(int timeoutMs) const {
  std::string line;
  WaitUntil(
      [&] {
        std::istringstream rows(Screen());
        std::string row;
        while (std::getline(rows, row)) {
          // Only a row that begins with the word counts, not one that has it further on. When the
          // limit passes first, line stays empty.
          if (row.rfind("EXIT ", 0) == 0 || row.rfind("SIGNAL ", 0) == 0) {
            line = WithoutTrailingBlanks(row);
            return true;
          }
        }
        return false;
      },
      timeoutMs);
  return line;
}

std::string TmuxSession::TerminalProblems() const {
  std::string problems;
  if (Query("#{cursor_flag}") != "1") problems += "the cursor is hidden; ";
  if (Query("#{alternate_on}") != "0") problems += "still on the alternate screen; ";
  if (Query("#{keypad_cursor_flag}") != "0") problems += "cursor keys left in application mode; ";
  // The three flags are read as one string, so any mouse mode still on, as in "010", differs from
  // "000".
  if (Query("#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}") != "000") {
    problems += "mouse reports are still on; ";
  }
  // O_NOCTTY keeps this terminal from becoming the test's own controlling terminal.
  int fd = open(ttyPath_.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  termios mode{};
  // The mode bits are judged only when they were really read; the zeroed structure would otherwise
  // report each of them as off.
  if (fd < 0 || tcgetattr(fd, &mode) != 0) {
    problems += "the terminal's mode cannot be read; ";
  } else {
    if (!(mode.c_lflag & ICANON)) problems += "not in line mode (ICANON off); ";
    if (!(mode.c_lflag & ECHO)) problems += "echo is off; ";
    if (!(mode.c_lflag & ISIG)) problems += "signal keys are off (ISIG); ";
    if (!(mode.c_iflag & ICRNL)) problems += "Enter is not turned into newline (ICRNL off); ";
  }
  if (fd >= 0) close(fd);
  return problems;
}

}  // namespace spokepad::e2e
