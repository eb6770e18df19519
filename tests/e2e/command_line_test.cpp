// The built program run as a command, without a terminal: options, export,
// import, reports and charts in a temporary data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "build_config.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;

// The code stays -1 when the pipes cannot be made or the program is ended by a signal, so neither
// can pass for a real exit code, which is 0 to 255.
struct Outcome {
  int code = -1;
  std::string out, err;
};

// Runs the program with `args` in `folder`, `input` on its standard input.
Outcome Spokepad(const std::vector<std::string>& args, const fs::path& folder,
                 const std::string& input = "") {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
  // A program that ends before it has read all its input (a refused
  // command) closes the pipe under the write below: that is its answer, not
  // a reason for the test to die of SIGPIPE. The program itself keeps the
  // usual disposition.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  const pid_t pid = fork();
  if (pid == 0) {
    sigaction(SIGPIPE, &previous, nullptr);
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (chdir(folder.c_str()) != 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>(SPOKEPAD_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(SPOKEPAD_BINARY, argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // Input and output both through poll, so a large input cannot block us.
  size_t written = 0;
  if (input.empty()) close(in[1]);
  Outcome outcome;
  std::vector<pollfd> fds{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  bool inputOpen = !input.empty();
  int open = 2;
  while (open > 0) {
    std::vector<pollfd> waiting = fds;
    if (inputOpen) waiting.push_back({in[1], POLLOUT, 0});
    if (poll(waiting.data(), waiting.size(), 30000) <= 0) break;
    for (size_t i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(waiting[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[65536];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      } else {
        (i == 0 ? outcome.out : outcome.err).append(buffer, static_cast<size_t>(n));
      }
    }
    if (inputOpen && (waiting[2].revents & (POLLOUT | POLLERR))) {
      ssize_t n = write(in[1], input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      if (n <= 0 || written == input.size()) {
        close(in[1]);
        inputOpen = false;
      }
    }
  }
  if (inputOpen) close(in[1]);
  sigaction(SIGPIPE, &previous, nullptr);
  int status = 0;
  waitpid(pid, &status, 0);
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// A file that cannot be opened gives an empty string. Binary mode keeps line ends and record bytes
// as they are on disk.
std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // Directory order is unspecified; the map orders entries by name, so two snapshots can be
  // compared with ==.
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = Slurp(entry.path());
  return files;
}

// Replaces an existing file. The temporary stream closes at the end of the statement, so the bytes
// are there before the next program run.
void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Must stay above kDiaryCsv, which is built from it when the constants are initialised in order of
// definition.
const std::string kHeader = "month,day,bike,miles,hours,minutes,start,destination,route\r\n";

// Rides in date order with names that need quoting, a PC accent, an empty
// place, miles of many digits.
const std::string kDiaryCsv =
    kHeader +
    "1,3,Trek,12.3,1,5,Home,Lake,Main Road\r\n"
    "2,29,\"Schwinn, old\",0.1,0,30,Caf\xC3\xA9,,\"the \"\"big\"\" hill\"\r\n"
    "2,29,Trek,12.34,2,0,Home,Lake,Main Road\r\n"
    "7,5,Trek,99999,23,59,,Office,\r\n"
    "12,31,\"Schwinn, old\",3.1415926535,0,1,Home,Caf\xC3\xA9,Main Road\r\n";

TEST(CommandLineProgram, HelpVersionAndAnUnknownOption) {
  test::TempDir dir;
  Outcome help = Spokepad({"--help"}, dir.path());
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("Usage: spokepad", 0), 0u);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(Spokepad({"-h"}, dir.path()).out, help.out);

  Outcome version = Spokepad({"--version"}, dir.path());
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "spokepad " + std::string(kVersion) + "\n");
  EXPECT_EQ(Spokepad({"-V"}, dir.path()).out, version.out);

  Outcome unknown = Spokepad({"--colour=pink"}, dir.path());
  EXPECT_EQ(unknown.code, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "spokepad: unknown option '--colour'\nTry 'spokepad --help'.\n");
  Outcome missing = Spokepad({"export", "--output"}, dir.path());
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')),
            "spokepad: option '--output' needs an argument");
  EXPECT_TRUE(FolderContents(dir.path()).empty());
}

// A usage error is the line that says what is wrong and the line that says
// where the usage is, so that the first stays in sight; nothing is written.
TEST(CommandLineProgram, AUsageErrorIsTwoLines) {
  test::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    std::string first;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "spokepad: unknown option '--frobnicate'"},
      {{"chart", "7", "--output", "c.png"}, "spokepad: chart number '7' is not 1 to 6"},
      {{"--data-dir"}, "spokepad: option '--data-dir' needs an argument"},
      {{"import"}, "spokepad: import needs a FILE (- for standard input)"},
      {{"frobnicate"}, "spokepad: unknown command 'frobnicate'"},
      {{"export", "--time", "Jan"}, "spokepad: option '--time' does not go with export"},
  };
  for (const Case& c : cases) {
    Outcome outcome = Spokepad(c.args, dir.path());
    EXPECT_EQ(outcome.code, 2) << c.first;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.first + "\nTry 'spokepad --help'.\n");
  }
  EXPECT_TRUE(FolderContents(dir.path()).empty());
}

// An import into a current directory that holds no diary yet (run in the
// home folder by mistake, say) says that a new diary starts there; the next
// does not, and neither does one into a folder named with --data-dir.
TEST(CommandLineProgram, AnImportThatStartsANewDiarySaysWhere) {
  test::TempDir dir;
  Write(dir.path() / "rides.csv", kDiaryCsv);
  Outcome first = Spokepad({"import", "rides.csv"}, dir.path());
  EXPECT_EQ(first.code, 0);
  const std::string newDiary = "spokepad: '" + dir.path().string() +
                               "' held no diary: this import started a new one there\n";
  EXPECT_NE(first.err.find(newDiary), std::string::npos) << first.err;
  Outcome again = Spokepad({"import", "--allow-doubles", "rides.csv"}, dir.path());
  EXPECT_EQ(again.code, 0);
  EXPECT_EQ(again.err.find("held no diary"), std::string::npos) << again.err;
  test::TempDir named;
  Outcome chosen =
      Spokepad({"import", "--data-dir", named.path().string(), "rides.csv"}, dir.path());
  EXPECT_EQ(chosen.code, 0);
  EXPECT_EQ(chosen.err, "5 rides imported\n");
  // An import that writes nothing starts no diary, and says nothing of one.
  test::TempDir empty;
  Write(empty.path() / "bad.csv", "no,such,columns\r\n");
  Outcome refused = Spokepad({"import", "bad.csv"}, empty.path());
  EXPECT_NE(refused.code, 0);
  EXPECT_EQ(refused.err.find("held no diary"), std::string::npos) << refused.err;
}

TEST(CommandLineProgram, ADataFolderThatDoesNotExistIsOneLine) {
  test::TempDir dir;
  for (std::vector<std::string> args : {std::vector<std::string>{"--data-dir", "nowhere"},
                                        {"export", "--data-dir", "nowhere"},
                                        {"import", "-", "--data-dir", "nowhere"}}) {
    // The diary is passed to all three forms, though only the import names standard input with
    // "-".
    Outcome outcome = Spokepad(args, dir.path(), kDiaryCsv);
    EXPECT_NE(outcome.code, 0);
    EXPECT_EQ(outcome.err, "spokepad: data folder 'nowhere' does not exist\n");
  }
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
}

TEST(CommandLineProgram, ExportImportExportGivesTheSameCsv) {
  test::TempDir dir;
  fs::create_directory(dir.path() / "first");
  fs::create_directory(dir.path() / "second");
  Write(dir.path() / "rides.csv", kDiaryCsv);

  Outcome imported = Spokepad({"import", "--data-dir", "first", "rides.csv"}, dir.path());
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(imported.err, "5 rides imported\n");
  EXPECT_EQ(Slurp(dir.path() / "first" / "BICYCLES.SP"), "Trek\r\nSchwinn, old\r\n");
  // Names are stored once, in order of first use, and the ride with an empty start adds none. The
  // two UTF-8 bytes C3 A9 become the single byte 82 on disk.
  EXPECT_EQ(Slurp(dir.path() / "first" / "sp_start.sp"), "Home\r\nCaf\x82\r\n");
  // Each ride takes 22 bytes, so five make 110.
  EXPECT_EQ(Slurp(dir.path() / "first" / "RIDEDATA.SP").size(), 5u * 22u);

  Outcome exported = Spokepad({"export", "--data-dir", "first"}, dir.path());
  ASSERT_EQ(exported.code, 0) << exported.err;
  EXPECT_EQ(exported.out, kDiaryCsv);

  // Through standard input and an output file this time.
  Outcome again = Spokepad({"import", "-", "--data-dir", "second"}, dir.path(), exported.out);
  ASSERT_EQ(again.code, 0) << again.err;
  ASSERT_EQ(Spokepad({"export", "--data-dir", "second", "--output", "back.csv"}, dir.path()).code,
            0);
  EXPECT_EQ(Slurp(dir.path() / "back.csv"), kDiaryCsv);
  // Compares whole folders, so a file left behind by just one of the two import routes would fail
  // here too.
  EXPECT_EQ(FolderContents(dir.path() / "first"), FolderContents(dir.path() / "second"));
}

// A diary written in miles, exported in kilometres and imported with
// SPOKEPAD_UNITS=km into another folder, has the same ride file byte for
// byte; its reports in kilometres read km/h and the day first with dm, and
// the diary is left as it was.
TEST(CommandLineProgram, KilometresThroughExportAndImportKeepTheRideFile) {
  test::TempDir miles, kilometres;
  Write(miles.path() / "rides.csv", kDiaryCsv);
  ASSERT_EQ(Spokepad({"import", "rides.csv"}, miles.path()).code, 0);
  const std::map<std::string, std::string> before = FolderContents(miles.path());

  Outcome exported = Spokepad({"export", "--units", "km"}, miles.path());
  ASSERT_EQ(exported.code, 0) << exported.err;
  EXPECT_EQ(exported.out.substr(0, exported.out.find('\n') + 1),
            "month,day,bike,km,hours,minutes,start,destination,route\r\n");
  Write(kilometres.path() / "rides.csv", exported.out);
  setenv("SPOKEPAD_UNITS", "km", 1);
  Outcome imported = Spokepad({"import", "rides.csv"}, kilometres.path());
  Outcome report = Spokepad({"report", "text", "--dates", "dm"}, miles.path());
  Outcome refused = Spokepad({"report", "text", "--units", "miles"}, miles.path());
  unsetenv("SPOKEPAD_UNITS");
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(Slurp(kilometres.path() / "RIDEDATA.SP"), Slurp(miles.path() / "RIDEDATA.SP"));

  // 12.3 miles in 1:05 on 3 January: 19.8 km at 18.27 km/h.
  ASSERT_EQ(report.code, 0) << report.err;
  EXPECT_NE(report.out.find(" Date   Km  Hr/Mn  Speed   Hours      Km  Average"), std::string::npos)
      << report.out;
  EXPECT_NE(report.out.find(" 3/ 1  19.8  1: 5  18.27    1.08    19.8    18.27"), std::string::npos)
      << report.out;
  EXPECT_EQ(refused.code, 2);
  EXPECT_NE(refused.err.find("--units 'miles' is not km or mi"), std::string::npos) << refused.err;
  EXPECT_EQ(FolderContents(miles.path()), before);
}

TEST(CommandLineProgram, ImportAddsToADiaryAndSortsItByDate) {
  test::TempDir dir;
  Write(dir.path() / "rides.csv", kDiaryCsv);
  // Without --data-dir the current folder, here the temporary one, holds the diary.
  ASSERT_EQ(Spokepad({"import", "rides.csv"}, dir.path()).code, 0);
  Write(dir.path() / "more.csv",
        "route,month,day,bike,miles,hours,minutes,start,destination\n"
        "Main Road,2,29,Cannondale,5,0,20,Home,Lake\n");
  Outcome more = Spokepad({"import", "more.csv"}, dir.path());
  ASSERT_EQ(more.code, 0) << more.err;
  EXPECT_EQ(more.err, "1 ride imported\n");
  Outcome exported = Spokepad({"export"}, dir.path());
  // After the two rides already on 29 February.
  EXPECT_NE(exported.out.find("2,29,Trek,12.34,2,0,Home,Lake,Main Road\r\n"
                              "2,29,Cannondale,5,0,20,Home,Lake,Main Road\r\n"),
            std::string::npos)
      << exported.out;
}

TEST(CommandLineProgram, BadRowsAreAllNamedAndNothingChanges) {
  test::TempDir dir;
  Write(dir.path() / "rides.csv", kDiaryCsv);
  ASSERT_EQ(Spokepad({"import", "rides.csv"}, dir.path()).code, 0);
  Write(dir.path() / "bad.csv", "\xEF\xBB\xBF" + kHeader + "3,1,NewBike,4,1,0,Somewhere,,\r\n" +
                                    "\r\n" + "4,31,Trek,4,1,0,,,\r\n" +
                                    "5,1,Trek,\"4,5\",1,0,,,\r\n" + "5,2,Trek,4,1,0,\"open,,\r\n");
  // Taken after bad.csv is written, so that the file itself is no difference.
  const auto before = FolderContents(dir.path());
  Outcome bad = Spokepad({"import", "bad.csv"}, dir.path());
  EXPECT_EQ(bad.code, 65);
  EXPECT_EQ(bad.err,
            "bad.csv:4: day 31 does not exist in month 4\n"
            "bad.csv:5: miles '4,5' is not a decimal number such as 12.3\n"
            "bad.csv:6: a quoted field is not closed\n");
  EXPECT_EQ(FolderContents(dir.path()), before);

  Outcome header = Spokepad({"import", "-"}, dir.path(), "month,day\n1,1\n");
  EXPECT_EQ(header.code, 65);
  EXPECT_EQ(header.err.substr(0, header.err.find('\n')), "-:1: missing column bike");
  EXPECT_EQ(FolderContents(dir.path()), before);
}

TEST(CommandLineProgram, ReportsAndAChart) {
  test::TempDir dir;
  Write(dir.path() / "rides.csv", kDiaryCsv);
  ASSERT_EQ(Spokepad({"import", "rides.csv"}, dir.path()).code, 0);
  const auto before = FolderContents(dir.path());

  // Half an hour shows as 0:30 and 0.50, and 0.1 miles / 0.5 hours gives the speed 0.20.
  Outcome text = Spokepad({"report", "text", "--bike", "Schwinn, old"}, dir.path());
  EXPECT_EQ(text.code, 0) << text.err;
  EXPECT_NE(text.out.find("Report for Entire Year for "), std::string::npos);
  EXPECT_NE(text.out.find(" 2/29   0.1  0:30   0.20    0.50     0.1     0.20 Caf\xC3\xA9 "),
            std::string::npos)
      << text.out;
  EXPECT_EQ(text.out.find("Trek"), std::string::npos);
  EXPECT_EQ(Spokepad({"report", "text", "--bike", "Raleigh"}, dir.path()).code, 2);

  Outcome summary = Spokepad({"report", "summary", "--time", "Feb"}, dir.path());
  EXPECT_EQ(summary.code, 0);
  EXPECT_NE(summary.out.find("Totals for Schwinn, old\n"), std::string::npos);
  // Both rides dated 2/29 count, out of the five in the diary.
  EXPECT_NE(summary.out.find("Total Rides Made during Feb         2\n"), std::string::npos);

  Outcome chart = Spokepad({"chart", "6", "--output", "speed.png"}, dir.path());
  EXPECT_EQ(chart.code, 0) << chart.err;
  const std::string png = Slurp(dir.path() / "speed.png");
  // Stops the test before the substrings below read past a short file. The size bytes at 16 to 23
  // are 0x0280 = 640 and 0x01E0 = 480.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Width and height in the header chunk, big-endian.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xE0", 8));
  // The chart is the one file these commands should add; with it gone, the folder must match the
  // earlier snapshot.
  fs::remove(dir.path() / "speed.png");
  EXPECT_EQ(FolderContents(dir.path()), before);
}

// Whether a program's standard error could move the terminal that shows it:
// an escape, another C0 control than the line feed, a C1 control or a
// direction change.
bool CouldDriveATerminal(const std::string& err) {
  for (size_t i = 0; i < err.size(); ++i) {
    const auto byte = static_cast<unsigned char>(err[i]);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < err.size() && static_cast<unsigned char>(err[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(err[i + 1]) < 0xA0)
      return true;
  }
  return err.find("\xE2\x80\xAE") != std::string::npos;
}

// File names and arguments made to retitle the window and clear the screen,
// or to turn the line around, reach standard error as visible escapes.
TEST(CommandLineProgram, NamesFromOutsideReachStandardErrorAsEscapes) {
  test::TempDir dir;
  Write(dir.path() / "rides.csv", kDiaryCsv);
  ASSERT_EQ(Spokepad({"import", "rides.csv"}, dir.path()).code, 0);
  const std::string retitle = "\x1B]2;owned\x07\x1B[2J";
  const std::string shownRetitle = "\\x1B]2;owned\\x07\\x1B[2J";
  const std::string reversed = "rides\xE2\x80\xAEvsc.gpx";
  const std::string shownReversed = "rides\\u202Evsc.gpx";
  Write(dir.path() / (retitle + ".csv"), kHeader + "4,31,Trek" + retitle + ",4,1,0,,,\r\n");
  Write(dir.path() / reversed, "<gpx><trk>\n</gpx>\n");

  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"import", retitle + ".csv"},
       shownRetitle + ".csv:2: day 31 does not exist in month 4; bike name 'Trek" + shownRetitle +
           "' holds U+001B, which the PC character set lacks\n"},
      {{"import", retitle}, shownRetitle + ": cannot be opened: No such file or directory\n"},
      {{"import", reversed}, shownReversed + ":2: not well-formed XML: mismatched tag\n"},
      {{"report", "text", "--bike", retitle},
       "spokepad: unknown bike '" + shownRetitle +
           "'; the diary's bikes: 'Trek', 'Schwinn, old' (or All Bikes)\n"},
      {{"report", "summary", "--time", reversed},
       "spokepad: unknown time '" + shownReversed +
           "' (Jan, Feb, Mar, Apr, May, Jun, Jul, Aug, Sep, Oct, Nov, Dec or Year)\n"},
      {{"export", "--data-dir", retitle},
       "spokepad: data folder '" + shownRetitle + "' does not exist\n"},
      {{"export", "--output", "nowhere/" + reversed},
       "spokepad: cannot write nowhere/" + shownReversed + ": No such file or directory\n"},
  };
  for (const Case& c : cases) {
    Outcome outcome = Spokepad(c.args, dir.path());
    EXPECT_NE(outcome.code, 0) << c.err;
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_FALSE(CouldDriveATerminal(outcome.err)) << outcome.err;
  }
  // A usage error names the word as typed, escaped, before the usage.
  Outcome usage = Spokepad({"report", retitle}, dir.path());
  EXPECT_EQ(usage.code, 2);
  EXPECT_EQ(usage.err.substr(0, usage.err.find('\n')),
            "spokepad: unknown report '" + shownRetitle + "' (text, summary or seasons)");
  EXPECT_FALSE(CouldDriveATerminal(usage.err)) << usage.err;
}

// An output that is no regular file takes the bytes as they are: a pipe
// through /dev/stdout, a pipe handed down as /dev/fd/N (a shell's process
// substitution), and a full device says why it could not.
TEST(CommandLineProgram, AnOutputThatIsNoFileIsWrittenStraightThrough) {
  test::TempDir dir;
  Write(dir.path() / "rides.csv", kDiaryCsv);
  ASSERT_EQ(Spokepad({"import", "rides.csv"}, dir.path()).code, 0);
  const auto before = FolderContents(dir.path());

  Outcome toStdout = Spokepad({"export", "--output", "/dev/stdout"}, dir.path());
  EXPECT_EQ(toStdout.code, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out, kDiaryCsv);

  int handed[2];
  ASSERT_EQ(pipe(handed), 0);
  Outcome toFd =
      Spokepad({"export", "--output", "/dev/fd/" + std::to_string(handed[1])}, dir.path());
  close(handed[1]);
  std::string piped;
  char buffer[4096];
  for (ssize_t n; (n = read(handed[0], buffer, sizeof buffer)) > 0;)
    piped.append(buffer, static_cast<size_t>(n));
  close(handed[0]);
  EXPECT_EQ(toFd.code, 0) << toFd.err;
  EXPECT_EQ(piped, kDiaryCsv);

  Outcome full = Spokepad({"export", "--output", "/dev/full"}, dir.path());
  EXPECT_EQ(full.code, 1);
  EXPECT_EQ(full.err, "spokepad: cannot write /dev/full: No space left on device\n");
  EXPECT_EQ(FolderContents(dir.path()), before);
}

// What the program says on standard error when its standard output is
// `device`, with its exit code.
Outcome SpokepadWritingTo(const char* device, const std::vector<std::string>& args,
                          const fs::path& folder) {
  int err[2];
  if (pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(device, O_WRONLY);
    if (out < 0 || dup2(out, 1) < 0 || dup2(err[1], 2) < 0 || chdir(folder.c_str()) != 0)
      _exit(127);
    std::vector<char*> argv{const_cast<char*>(SPOKEPAD_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(SPOKEPAD_BINARY, argv.data());
    _exit(127);
  }
  close(err[1]);
  Outcome outcome;
  char buffer[4096];
  pollfd waiting{err[0], POLLIN, 0};
  while (poll(&waiting, 1, 15000) > 0) {
    const ssize_t n = read(err[0], buffer, sizeof buffer);
    if (n <= 0) break;
    outcome.err.append(buffer, static_cast<size_t>(n));
  }
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// Standard output on a full device fails every command that writes it, with
// the system's reason.
TEST(CommandLineProgram, AFullStandardOutputSaysWhy) {
  test::TempDir dir;
  Write(dir.path() / "rides.csv", kDiaryCsv);
  ASSERT_EQ(Spokepad({"import", "rides.csv"}, dir.path()).code, 0);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"export"}, {"report", "text"}, {"--help"}}) {
    Outcome outcome = SpokepadWritingTo("/dev/full", args, dir.path());
    EXPECT_EQ(outcome.code, 1) << args[0];
    EXPECT_EQ(outcome.err, "spokepad: cannot write standard output: No space left on device\n")
        << args[0];
  }
}

// A data folder path the system refuses says why: too long, and past which
// limit, or the system's own reason; only a name that leads nowhere is a
// folder that does not exist.
TEST(CommandLineProgram, ADataFolderTheSystemRefusesSaysWhy) {
  test::TempDir dir;
  const std::string longPath = std::string(5000, 'a');
  Outcome path = Spokepad({"export", "--data-dir", longPath}, dir.path());
  EXPECT_EQ(path.code, 1);
  EXPECT_EQ(path.err, "spokepad: data folder '" + std::string(60, 'a') +
                          "\u2026': its path of 5000 bytes is too long; the system takes paths "
                          "shorter than PATH_MAX (4096 bytes)\n");
  Outcome name = Spokepad({"export", "--data-dir", "./" + std::string(300, 'b')}, dir.path());
  EXPECT_EQ(name.code, 1);
  EXPECT_EQ(name.err, "spokepad: data folder './" + std::string(58, 'b') +
                          "\u2026': a name in its path is too long; the system takes names of at "
                          "most NAME_MAX (255 bytes)\n");
  fs::create_symlink("loop", dir.path() / "loop");
  Outcome loop = Spokepad({"export", "--data-dir", "loop"}, dir.path());
  EXPECT_EQ(loop.code, 1);
  EXPECT_EQ(loop.err,
            "spokepad: data folder 'loop' cannot be reached: Too many levels of symbolic links\n");
}

}  // namespace
}  // namespace spokepad
