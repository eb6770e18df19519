// Data files that are not what their names say (a FIFO, a folder, a link to
// a device, a link loop): every command and the program in the terminal say
// which file and why, at once; none hangs, reads an empty diary or runs out
// of memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "e2e/support/command_process.h"
#include "e2e/support/vterm_terminal.h"

namespace spokepad::e2e {
namespace {

namespace fs = std::filesystem;

struct Strange {
  std::string what;
  void (*make)(const fs::path& file);
  std::string reason;  // what the command line says of it
};

const Strange kStrange[] = {
    {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     "not a regular file (a FIFO)"},
    {"a folder", [](const fs::path& p) { fs::create_directory(p); },
     "not a regular file (a folder)"},
    {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     "not a regular file (a device)"},
    {"a link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
     "Too many levels of symbolic links"},
};

const char* const kNames[] = {"RIDEDATA.SP", "BICYCLES.SP", "PRINTER.SP", "SPOKEPAD.JNL"};

CommandProcess::Options In(const fs::path& folder) {
  CommandProcess::Options options;
  options.folder = folder;
  return options;
}

TEST(StrangeDataFiles, EveryCommandNamesTheFileAndWhy) {
  for (const char* name : kNames) {
    for (const Strange& strange : kStrange) {
      SCOPED_TRACE(std::string(name) + " as " + strange.what);
      test::TempDir dir;
      const fs::path file = dir.path() / name;
      strange.make(file);
      const std::string line = "spokepad: " + file.string() + ": " + strange.reason;
      for (const std::vector<std::string>& command :
           {std::vector<std::string>{"export"}, {"report", "text"}, {"report", "summary"}}) {
        CommandOutcome outcome = RunSpokepad(command, In(dir.path()), 5000);
        EXPECT_EQ(outcome.code, 1) << command[0] << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(line), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
      }
      // The journal is the writer's: an import is refused before it reads
      // anything else.
      std::ofstream(dir.path() / "rides.csv")
          << "month,day,bike,miles,hours,minutes,start,destination,route\n"
             "1,2,Trek,3,1,0,,,\n";
      CommandOutcome import = RunSpokepad({"import", "rides.csv"}, In(dir.path()), 5000);
      EXPECT_EQ(import.code, std::string(name) == "PRINTER.SP" ? 0 : 1) << import.err;
      if (import.code != 0) {
        EXPECT_NE(import.err.find(line), std::string::npos) << import.err;
      }
      EXPECT_TRUE(fs::exists(fs::symlink_status(file)));
    }
  }
}

TEST(StrangeDataFiles, TheProgramInTheTerminalEndsWithTheRuntimeErrorOrOneLine) {
  struct Case {
    std::string name;
    std::string told;
    int code;
  };
  for (const Case& c :
       {Case{"RIDEDATA.SP", "Runtime error 5 at ", 5}, Case{"SPOKEPAD.JNL", "spokepad: ", 1}}) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path file = dir.path() / c.name;
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    VtermTerminal::Options options;
    options.dataDir = dir.path();
    VtermTerminal terminal(options);
    auto status = terminal.WaitForExit(5000);
    ASSERT_TRUE(status.has_value()) << terminal.ScreenText();
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, c.code);
    EXPECT_TRUE(terminal.WaitForText(c.told + file.string())) << terminal.ScreenText();
    EXPECT_EQ(terminal.TerminalProblems(), "");
  }
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// A diary received from someone else whose BICYCLES.SP (or ride file) is a
// link to a file of the user's outside it: an import that would save a new
// bike through it, plain or with --replace, says so in one line, changes
// nothing (exit code 1), and the file outside stays byte for byte with
// nothing beside it. A link to another file of the folder is saved through.
TEST(StrangeDataFiles, AnImportNeverWritesThroughALinkOutOfTheFolder) {
  const std::string csv =
      "month,day,bike,miles,hours,minutes,start,destination,route\r\n"
      "6,7,Cannondale,20,2,0,Home,Lake,Main Road\r\n";
  for (const char* linked : {"BICYCLES.SP", "RIDEDATA.SP"}) {
    for (bool replace : {false, true}) {
      SCOPED_TRACE(std::string(linked) + (replace ? " with --replace" : ""));
      test::TempDir dir;
      test::TempDir home;
      const fs::path outside = home.path() / ".bashrc";
      const std::string precious = std::string(linked) == "RIDEDATA.SP" ? "" : "alias ll='ls -l'\n";
      { std::ofstream(outside, std::ios::binary) << precious; }
      fs::create_symlink(outside, dir.path() / linked);
      { std::ofstream(dir.path() / "rides.csv", std::ios::binary) << csv; }
      const std::set<std::string> namesBefore = NamesIn(dir.path());
      std::vector<std::string> args{"import"};
      if (replace) args.push_back("--replace");
      args.push_back("rides.csv");
      CommandOutcome outcome = RunSpokepad(args, In(dir.path()));
      EXPECT_EQ(outcome.code, 1) << outcome.err;
      EXPECT_EQ(outcome.err, "spokepad: " + std::string(linked) + " is a link to " +
                                 outside.string() +
                                 ", outside the diary's folder; nothing was saved\n");
      EXPECT_EQ(Slurp(outside), precious);
      EXPECT_EQ(NamesIn(home.path()), std::set<std::string>{".bashrc"});
      std::set<std::string> namesAfter = NamesIn(dir.path());
      namesAfter.erase("SPOKEPAD.LCK");
      EXPECT_EQ(namesAfter, namesBefore);
    }
  }
  // Within the folder the link is the diary's.
  test::TempDir dir;
  { std::ofstream(dir.path() / "bikes.txt", std::ios::binary) << "Trek\r\n"; }
  fs::create_symlink("bikes.txt", dir.path() / "BICYCLES.SP");
  { std::ofstream(dir.path() / "rides.csv", std::ios::binary) << csv; }
  CommandOutcome outcome = RunSpokepad({"import", "rides.csv"}, In(dir.path()));
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_TRUE(fs::is_symlink(dir.path() / "BICYCLES.SP"));
  EXPECT_EQ(Slurp(dir.path() / "bikes.txt"), "Trek\r\nCannondale\r\n");
}

}  // namespace
}  // namespace spokepad::e2e

namespace spokepad::e2e {
namespace {

// Over the file-size limit (ulimit -f): the command says so with the disk
// write error 101, the file it would have replaced is whole, and no
// temporary file is left beside it.
TEST(FileSizeLimitOfCommands, IsTheDiskWriteErrorWithTheOldFileWhole) {
  test::TempDir dir;
  std::string csv = "month,day,bike,miles,hours,minutes,start,destination,route\n";
  for (int i = 1; i <= 400; ++i)
    csv += "3,4,Trek," + std::to_string(i) + ",1,5,Home,Lake,Main Road\n";
  std::ofstream(dir.path() / "rides.csv") << csv;
  ASSERT_EQ(RunSpokepad({"import", "rides.csv"}, In(dir.path())).code, 0);
  std::ofstream(dir.path() / "old.csv") << "the old export";
  auto names = [&] {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      found.insert(entry.path().filename().string());
    return found;
  };
  const std::set<std::string> before = names();
  const std::string rides = [&] {
    std::ifstream in(dir.path() / "RIDEDATA.SP", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();

  CommandProcess::Options limited = In(dir.path());
  limited.fileSizeLimit = 4096;
  CommandOutcome exported = RunSpokepad({"export", "--output", "old.csv"}, limited);
  EXPECT_EQ(exported.code, 101);
  EXPECT_EQ(exported.err, "spokepad: cannot write old.csv: File too large\n");
  std::ifstream old(dir.path() / "old.csv");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "the old export");

  CommandOutcome imported = RunSpokepad({"import", "--allow-doubles", "rides.csv"}, limited);
  EXPECT_EQ(imported.code, 101) << imported.err;
  EXPECT_NE(imported.err.find("Runtime error 101"), std::string::npos) << imported.err;
  std::ifstream now(dir.path() / "RIDEDATA.SP", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(now), {}), rides);
  EXPECT_EQ(names(), before);
}

}  // namespace
}  // namespace spokepad::e2e
