/*
 * Runs a private cupsd out of a temporary folder and captures what is printed through it. The
 * constructor builds the folder, writes both configuration files, starts the scheduler, waits for
 * its socket and adds the queue with lpadmin; last, it points this process's client library at the
 * socket through CUPS_SERVER. Jobs then pass through the scheduler to a shell backend, which
 * appends them to printed.bin, where PrintedBytes reads them. The environment belongs to the whole
 * process, so with two schedulers alive the one built last is in force. Stop takes things down in
 * reverse order, for the destructor and for a constructor that fails.
 */
#include "support/cups_scheduler.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace spokepad::test {
namespace fs = std::filesystem;

namespace {

// Full paths, because Spawn uses posix_spawn, which does not search PATH.
constexpr const char* kSchedulerProgram = "/usr/sbin/cupsd";
constexpr const char* kAdminProgram = "/usr/sbin/lpadmin";
constexpr const char* kDisableProgram = "/usr/sbin/cupsdisable";
constexpr const char* kRejectProgram = "/usr/sbin/cupsreject";
constexpr const char* kSchedulerHelpers = "/usr/lib/cups/daemon";
constexpr const char* kFilters = "/usr/lib/cups/filter";
constexpr const char* kPdfPrinterDriver = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

bool IsExecutable(const char* path) {
  return ::access(path, X_OK) == 0;
}

void WriteText(const fs::path& path, const std::string& text, fs::perms perms) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a full disk shows up in the check below and not silently in the
  // destructor.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
  // Set explicitly, since the mode a new file gets depends on the umask.
  fs::permissions(path, perms);
}

// A file that cannot be opened reads as an empty string. Log and PrintedBytes rely on this, as
// their files may not exist yet.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a program with its output appended to `log`; gives its exit status.
int Spawn(const std::vector<std::string>& argv, const fs::path& log, pid_t* background) {
  // The file actions run in the child in the order they are added: standard error is duplicated
  // from descriptor 1 after that has become the log, so both streams append to one file.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  // posix_spawn wants pointers to mutable chars; they point into argv, which outlives the call.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  int err = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself and does not report through errno.
  if (err != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(err));
  // With `background` set the caller owns the process and has to reap it; the 0 returned then says
  // nothing about how the program ends.
  if (background != nullptr) {
    *background = pid;
    return 0;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A death by signal is told as a shell tells it: SIGKILL, number 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The scheduler runs its backends as this account; as root that must be an
// unprivileged one (it refuses root), otherwise it is the caller itself.
struct Accounts {
  std::string user, group, systemGroup;
};

Accounts SchedulerAccounts() {
  if (::geteuid() == 0) return {"lp", "lp", "root"};
  Accounts accounts;
  // An account without a passwd or group entry leaves its name empty.
  if (passwd* pw = ::getpwuid(::geteuid())) accounts.user = pw->pw_name;
  if (group* gr = ::getgrgid(::getegid())) accounts.group = gr->gr_name;
  accounts.systemGroup = accounts.group;
  return accounts;
}

// A backend that hands its job over unchanged: it appends the print file (or
// its standard input) to the path in its device URI. Asked with no arguments
// it names itself, as every backend does.
constexpr const char* kCaptureBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Test capture"'; exit 0; fi
out="${DEVICE_URI#capture://}"
if [ $# -ge 6 ]; then cat "$6" >> "$out"; else cat >> "$out"; fi
)";

}  // namespace

PrintClientEnvironment::PrintClientEnvironment(const std::string& server, const fs::path& home) {
  for (const char* name : {"CUPS_SERVER", "HOME", "LPDEST", "PRINTER"}) {
    const char* value = std::getenv(name);
    // An unset variable is kept as nullopt and an empty one as "", so that the destructor can tell
    // which to unset and which to set.
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  ::setenv("CUPS_SERVER", server.c_str(), 1);
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("LPDEST");
  ::unsetenv("PRINTER");
  cupsSetServer(nullptr);  // forget a server name read before
}

PrintClientEnvironment::~PrintClientEnvironment() {
  for (const auto& [name, value] : saved_) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
  // The library may still hold the socket of the scheduler that is going; this makes it look the
  // server up again in the restored environment.
  cupsSetServer(nullptr);
}

// Gives the first obstacle found, in words fit for a skip message. It starts nothing, so a
// scheduler may still fail to start after this has returned nullopt.
std::optional<std::string> CupsScheduler::WhyUnavailable(Queue queue) {
  for (const char* program : {kSchedulerProgram, kAdminProgram, kDisableProgram, kRejectProgram}) {
    if (!IsExecutable(program)) return std::string(program) + " is not installed";
  }
  if (!fs::is_directory(kSchedulerHelpers)) return std::string(kSchedulerHelpers) + " is missing";
  if (queue == Queue::PdfDriver) {
    for (const char* filter : {"texttopdf", "pdftopdf"}) {
      if (!IsExecutable((fs::path(kFilters) / filter).c_str()))
        return std::string(filter) + " is not installed (Debian package cups-filters)";
    }
    if (!fs::exists(kPdfPrinterDriver)) return std::string(kPdfPrinterDriver) + " is missing";
  }
  return std::nullopt;
}

CupsScheduler::CupsScheduler(Queue queue) {
  // mkdtemp replaces the X's in place, hence a mutable string, which afterwards holds the real
  // path.
  std::string pattern = (fs::temp_directory_path() / "spokepad-cups-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  socket_ = (root_ / "cups.sock").string();
  output_ = root_ / "printed.bin";
  for (const char* dir :
       {"spool", "tmp", "cache", "state", "log", "home", "serverbin", "serverbin/backend"}) {
    fs::create_directories(root_ / dir);
    // Mode 0755 whatever the umask: when the tests run as root, the scheduler's children under the
    // unprivileged account must still get into these folders.
    fs::permissions(root_ / dir, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  }
  // mkdtemp makes the folder 0700, which would shut that account out of everything below it.
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  // ServerBin points into this folder, so that the capture backend can be found there; the
  // scheduler's own helpers have to be linked in beside it.
  fs::create_directory_symlink(kSchedulerHelpers, root_ / "serverbin/daemon");
  // The filters are found only when they are there as the scheduler starts;
  // they run as the scheduler's unprivileged account and write their
  // temporary files where it says.
  if (queue == Queue::PdfDriver) {
    fs::create_directory_symlink(kFilters, root_ / "serverbin/filter");
    // Mode 1777, as /tmp has: the filters' account may create files here but not remove those of
    // others.
    fs::permissions(root_ / "tmp", fs::perms::all | fs::perms::sticky_bit);
  }
  // The 0700 mode matters under root: CUPS runs a backend that group and others may not execute as
  // root, and root_ can be written by its owner alone, so another account could not create
  // printed.bin there.
  WriteText(root_ / "serverbin/backend/capture", kCaptureBackend, fs::perms::owner_all);
  // A copy of the program: security profiles, where enabled, attach to the
  // packaged path and would keep it out of a temporary folder.
  fs::copy_file(kSchedulerProgram, root_ / "cupsd");
  fs::permissions(root_ / "cupsd", fs::perms::owner_all);

  Accounts accounts = SchedulerAccounts();
  std::string r = root_.string();
  // Every folder the scheduler writes to is named here, so that none falls back to the system's
  // own.
  WriteText(root_ / "cups-files.conf",
            "ServerRoot " + r + "\nRequestRoot " + r + "/spool\nTempDir " + r + "/tmp\nCacheDir " +
                r + "/cache\nStateDir " + r + "/state\nErrorLog " + r +
                "/log/error_log\nAccessLog " + r + "/log/access_log\nPageLog " + r +
                "/log/page_log\nPrintcap " + r + "/printcap\nServerBin " + r +
                "/serverbin\nDataDir /usr/share/cups\nFileDevice Yes\nUser " + accounts.user +
                "\nGroup " + accounts.group + "\nSystemGroup " + accounts.systemGroup + "\n",
            fs::perms::owner_read | fs::perms::owner_write);
  // Listening on the socket alone needs no port. With no authentication and an open policy lpadmin
  // runs without a password prompt, and a job that fails is dropped, so it neither stops the queue
  // nor is retried.
  WriteText(root_ / "cupsd.conf",
            "Listen " + socket_ +
                "\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                "ErrorPolicy abort-job\nJobRetryLimit 0\nLogLevel info\n"
                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
                "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n",
            fs::perms::owner_read | fs::perms::owner_write);

  // -f keeps the scheduler in the foreground. Without it the started process would fork and exit,
  // and pid_ would no longer be the scheduler's.
  Spawn({(root_ / "cupsd").string(), "-f", "-c", (root_ / "cupsd.conf").string(), "-s",
         (root_ / "cups-files.conf").string()},
        root_ / "log/cupsd.out", &pid_);
  // The destructor does not run for an object whose constructor throws, so the process and the
  // folder have to be cleared away here.
  try {
    WaitUntilListening();
    std::vector<std::string> add = {
        kAdminProgram, "-h", socket_, "-p", kQueueName, "-v", "capture://" + output_.string(),
        "-E"};
    if (queue == Queue::PdfDriver) {
      add.push_back("-P");
      add.push_back(kPdfPrinterDriver);
    }
    Run(add);
    // A queue can become the default only once it exists, hence a second command.
    Run({kAdminProgram, "-h", socket_, "-d", kQueueName});
  } catch (...) {
    Stop();
    throw;
  }
  environment_.emplace(socket_, root_ / "home");
}

CupsScheduler::~CupsScheduler() {
  Stop();
}

// Leaves pid_ at -1 and root_ empty, so that a second call does nothing.
void CupsScheduler::Stop() {
  environment_.reset();
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    bool gone = false;
    // Up to 300 polls 10 ms apart give the scheduler about 3 seconds to end by itself before
    // SIGKILL.
    for (int i = 0; i < 300 && !gone; ++i) {
      pid_t r = ::waitpid(pid_, &status, WNOHANG);
      // An error other than EINTR means there is no such child left to wait for, which counts as
      // gone.
      gone = r == pid_ || (r < 0 && errno != EINTR);
      if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!gone) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
  }
  if (!root_.empty()) {
    // The error code keeps a failed removal from throwing, as this also runs in the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
    root_.clear();
  }
}

// Each round first asks whether the process has died, so that a bad configuration is reported at
// once with its log and not after the full 10 seconds.
void CupsScheduler::WaitUntilListening() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // waitpid has reaped the process and its number may be given out again; -1 keeps Stop from
      // signalling a stranger.
      pid_ = -1;
      throw std::runtime_error("the test scheduler stopped at start-up:\n" + Log());
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // addr is zeroed and the last byte is never written, so the path stays terminated.
    std::strncpy(addr.sun_path, socket_.c_str(), sizeof addr.sun_path - 1);
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    if (connected) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  throw std::runtime_error("the test scheduler did not listen within 10 s:\n" + Log());
}

// Waits for the command to end. The exception carries the command line, its status and the logs,
// since lpadmin's own message often does not tell the scheduler's side.
void CupsScheduler::Run(const std::vector<std::string>& argv) const {
  if (int status = Spawn(argv, root_ / "log/commands.log", nullptr); status != 0) {
    std::string command;
    for (const std::string& arg : argv) command += arg + " ";
    throw std::runtime_error(command + "failed with " + std::to_string(status) + ":\n" + Log());
  }
}

std::string CupsScheduler::Log() const {
  return ReadText(root_ / "log/cupsd.out") + ReadText(root_ / "log/error_log") +
         ReadText(root_ / "log/commands.log");
}

std::string CupsScheduler::PrintedBytes() const {
  return ReadText(output_);
}

// Asks over a new connection each round, for jobs of every user and queue. A failed connection or
// query (-1) counts as not done and is tried again. A deadline of zero gives false without asking.
bool CupsScheduler::WaitForJobsDone(std::chrono::milliseconds deadline) const {
  auto until = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < until) {
    http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                1000, nullptr);
    if (http != nullptr) {
      cups_job_t* jobs = nullptr;
      int active = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
      // The count is -1 after a failed query, and there is then nothing to free.
      cupsFreeJobs(active > 0 ? active : 0, jobs);
      httpClose(http);
      if (active == 0) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

int CupsScheduler::JobCount() const {
  http_t* http =
      httpConnect2(socket_.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
  if (http == nullptr) return -1;
  cups_job_t* jobs = nullptr;
  // Finished jobs count too, so the number does not fall when a job completes, unlike the active
  // count in WaitForJobsDone.
  const int count = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(count > 0 ? count : 0, jobs);
  httpClose(http);
  return count;
}

void CupsScheduler::PauseQueue() const {
  Run({kDisableProgram, "-h", socket_, kQueueName});
}

void CupsScheduler::RejectJobs() const {
  Run({kRejectProgram, "-h", socket_, kQueueName});
}

void CupsScheduler::PauseQueueSaying(const std::string& message) const {
  // -r gives the reason that the scheduler shows as the printer's state message; it is passed as
  // one argument, so spaces need no quoting.
  Run({kDisableProgram, "-h", socket_, "-r", message, kQueueName});
}

void CupsScheduler::RejectJobsSaying(const std::string& message) const {
  Run({kRejectProgram, "-h", socket_, "-r", message, kQueueName});
}

void CupsScheduler::RemoveDefault() const {
  Run({kAdminProgram, "-h", socket_, "-x", kQueueName});
}

}  // namespace spokepad::test
