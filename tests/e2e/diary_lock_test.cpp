// One writer at a time, with real processes on one diary: a second terminal
// session and an import beside an open one are refused and change nothing;
// imports stopped at each step of their save while other commands run lose
// nothing and never see half a save; readers beside the open program's list
// edit see the diary old or new, never mixed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/command_process.h"
#include "e2e/support/program_steps.h"
#include "e2e/support/tmux_session.h"
#include "e2e/support/vterm_terminal.h"

namespace spokepad::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kHeader = "month,day,bike,miles,hours,minutes,start,destination,route\r\n";
const std::string kDiaryCsv = kHeader +
                              "3,1,Trek,10,1,0,Home,Lake,Main Road\r\n"
                              "5,2,Brompton,4.5,0,30,Office,Home,Canal\r\n";

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every file in the folder with its bytes.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = Slurp(entry.path());
  }
  return files;
}

CommandProcess::Options In(const fs::path& folder) {
  CommandProcess::Options options;
  options.folder = folder;
  return options;
}

// The diary's rides as exported, one line each, sorted (the order of rides
// of one date depends on which import came first).
std::vector<std::string> SortedLines(const std::string& csv) {
  std::vector<std::string> lines;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Whether process `pid` is blocked waiting for a lock on a file (in
// fcntl(F_OFD_SETLKW)), as /proc tells.
bool WaitsForALock(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  std::string fd, command;
  file >> number >> fd >> command;
  return number == SYS_fcntl && command == "0x" + [] {
    std::ostringstream hex;
    hex << std::hex << F_OFD_SETLKW;
    return hex.str();
  }();
}

// From the main menu, the list editor on the bike list: the first name kept
// as it is, the second (Brompton) moved to the top, so that every ride's
// bike number changes with it. Empty, or what did not come.
std::string MoveTheSecondBikeToTheTop(VtermTerminal& session) {
  session.Type("b");
  if (!session.WaitForText("Choose Item to Edit")) return "the first pick list";
  session.SendKeys(xterm::kEnter);
  if (!session.WaitForText("Trek")) return "the field with the first name";
  session.SendKeys(xterm::kEnter);
  if (!session.WaitForText("Move which one to top of list?")) return "the second pick list";
  session.SendKeys(xterm::kDown);
  session.SendKeys(xterm::kEnter);
  return "";
}

// A folder holding a diary made by importing kDiaryCsv.
void MakeDiary(const fs::path& folder) {
  Write(folder / "start.csv", kDiaryCsv);
  CommandOutcome made = RunSpokepad({"import", "start.csv"}, In(folder));
  ASSERT_EQ(made.code, 0) << made.err;
  fs::remove(folder / "start.csv");
}

TEST(OneWriter, ASecondTerminalSessionIsRefusedWithoutTouchingItsTerminal) {
  TmuxSession first;
  ASSERT_TRUE(first.WaitForText(kTitlePrompt)) << first.Screen();
  first.SendBytes(" ");
  ASSERT_TRUE(first.WaitForText(kMainBanner)) << first.Screen();
  const pid_t firstPid = first.ProgramPid();
  ASSERT_GT(firstPid, 0);
  const std::string line = "spokepad: the diary in " + first.DataDir().string() +
                           " is open elsewhere (process " + std::to_string(firstPid) + ")";

  // In tmux, as a user would see it: the one line, exit code 75, the pane
  // as a shell needs it.
  TmuxSession::Options sameFolder;
  sameFolder.arguments = {"--data-dir", first.DataDir().string()};
  TmuxSession second(sameFolder);
  EXPECT_EQ(second.WaitForEnd(), "EXIT 75") << second.Screen();
  std::string shown = second.Screen();
  std::erase(shown, '\n');  // the line is wider than the pane
  EXPECT_NE(shown.find(line), std::string::npos) << second.Screen();
  EXPECT_EQ(second.TerminalProblems(), "");

  // Byte for byte: nothing but that line reaches the second terminal.
  VtermTerminal::Options options;
  options.dataDir = first.DataDir();
  VtermTerminal third(options);
  auto status = third.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 75);
  EXPECT_EQ(third.Output(), line + "\r\n");

  // The first session goes on as if nothing had happened: into the form and
  // out again, then Quit.
  first.SendBytes("\r");
  ASSERT_TRUE(first.WaitForText(" ADD NEW RIDE ")) << first.Screen();
  first.SendBytes("\x1b");
  ASSERT_TRUE(first.WaitForText(kMainBanner)) << first.Screen();
  first.SendBytes("q");
  ASSERT_TRUE(first.WaitForText("Thank you for using")) << first.Screen();
  first.SendBytes(" ");
  ASSERT_TRUE(
      first.WaitUntil([&] { return first.Screen().find("SPOKEPAD") == std::string::npos; }));
  first.SendBytes(" ");
  EXPECT_EQ(first.WaitForEnd(), "EXIT 0") << first.Screen();
}

TEST(OneWriter, AnImportBesideAnOpenSessionIsRefusedOrWaitsForIt) {
  test::TempDir dir;
  MakeDiary(dir.path());
  VtermTerminal::Options options;
  options.dataDir = dir.path();
  VtermTerminal session(options);
  ASSERT_EQ(ReachMainMenu(session), "");
  Write(dir.path() / "more.csv", kHeader + "6,7,Trek,20,2,0,Home,Lake,Main Road\r\n");
  const auto before = FolderContents(dir.path());

  CommandOutcome refused = RunSpokepad({"import", "more.csv"}, In(dir.path()));
  EXPECT_EQ(refused.code, 75);
  EXPECT_EQ(refused.err, "spokepad: the diary in " + dir.path().string() +
                             " is open elsewhere (process " + std::to_string(session.Pid()) +
                             "); nothing was imported\n");
  EXPECT_EQ(FolderContents(dir.path()), before);

  // Readers go on beside the writer.
  CommandOutcome exported = RunSpokepad({"export"}, In(dir.path()));
  EXPECT_EQ(exported.code, 0) << exported.err;
  EXPECT_EQ(SortedLines(exported.out), SortedLines(kDiaryCsv));
  CommandOutcome summary = RunSpokepad({"report", "summary"}, In(dir.path()));
  EXPECT_EQ(summary.code, 0) << summary.err;

  // --wait waits for the session to end, then imports.
  CommandProcess waiting({"import", "--wait", "more.csv"}, In(dir.path()));
  ASSERT_TRUE(session.WaitFor("the import to say it waits", [&] {
    return waiting.ErrorSoFar().find("waiting until it is closed") != std::string::npos;
  }));
  EXPECT_EQ(waiting.ErrorSoFar(),
            "spokepad: the diary in " + dir.path().string() + " is open elsewhere (process " +
                std::to_string(session.Pid()) + "); waiting until it is closed\n");
  EXPECT_EQ(FolderContents(dir.path()), before);
  ASSERT_EQ(QuitFromMainMenu(session), "");
  std::optional<CommandOutcome> imported = waiting.WaitForExit();
  ASSERT_TRUE(imported.has_value());
  EXPECT_EQ(imported->code, 0) << imported->err;
  EXPECT_NE(RunSpokepad({"export"}, In(dir.path())).out.find("6,7,Trek,20,2,0,Home,Lake,Main Road"),
            std::string::npos);
}

// An import stopped before each call of its save in turn; meanwhile an
// export reads, a second import gives up and a third waits. Every command
// that says it succeeded has its rides, the export sees the diary before or
// after, never between, and nothing is lost.
TEST(OneWriter, AnImportStoppedAtEachStepOfItsSaveLosesNothingToTheOthers) {
  // A new bike: the list and the ride file are saved together.
  const std::string firstRide = "6,7,Cannondale,20,2,0,Home,Lake,Main Road";
  const std::string waitingRide = "8,9,Brompton,3,0,15,Office,Home,Canal";
  int steps = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("stopped before save call " + std::to_string(step));
    test::TempDir dir;
    MakeDiary(dir.path());
    const std::string oldCsv = RunSpokepad({"export"}, In(dir.path())).out;
    Write(dir.path() / "first.csv", kHeader + firstRide + "\r\n");
    Write(dir.path() / "second.csv", kHeader + "9,9,Trek,1,0,5,Home,Lake,Main Road\r\n");
    Write(dir.path() / "third.csv", kHeader + waitingRide + "\r\n");

    CommandProcess::Options stopping = In(dir.path());
    stopping.stopBefore = "save:" + std::to_string(step);
    CommandProcess first({"import", "first.csv"}, stopping);
    if (!first.WaitUntilStopped()) {
      std::optional<CommandOutcome> done = first.WaitForExit();
      ASSERT_TRUE(done.has_value());
      ASSERT_EQ(done->code, 0) << done->err;
      break;
    }
    ++steps;
    const auto whileStopped = FolderContents(dir.path());
    CommandProcess reader({"export"}, In(dir.path()));
    CommandOutcome second = RunSpokepad({"import", "second.csv"}, In(dir.path()));
    EXPECT_EQ(second.code, 75) << second.err;
    CommandProcess third({"import", "--wait", "third.csv"}, In(dir.path()));
    ASSERT_TRUE(ProcessIsStopped(first.Pid()));
    // Nothing of the stopped import's files was removed or finished under
    // it by the others.
    EXPECT_EQ(FolderContents(dir.path()), whileStopped);

    first.Continue();
    std::optional<CommandOutcome> firstDone = first.WaitForExit();
    std::optional<CommandOutcome> thirdDone = third.WaitForExit();
    std::optional<CommandOutcome> read = reader.WaitForExit();
    ASSERT_TRUE(firstDone && thirdDone && read);
    EXPECT_EQ(firstDone->code, 0) << firstDone->err;
    EXPECT_EQ(thirdDone->code, 0) << thirdDone->err;
    EXPECT_EQ(read->code, 0) << read->err;
    const std::string withFirst = oldCsv + firstRide + "\r\n";
    const std::string withBoth = withFirst + waitingRide + "\r\n";
    // The reader may get to the files only after the waiting import is done
    // (a busy machine starts it late): any whole diary, never a mix.
    EXPECT_TRUE(SortedLines(read->out) == SortedLines(oldCsv) ||
                SortedLines(read->out) == SortedLines(withFirst) ||
                SortedLines(read->out) == SortedLines(withBoth))
        << read->out;
    const std::string finalCsv = RunSpokepad({"export"}, In(dir.path())).out;
    EXPECT_EQ(SortedLines(finalCsv), SortedLines(withBoth));
    if (HasFailure()) break;
  }
  // Temporary files, the old files' second names, the journal, the renames,
  // the flushes and the clean-up: every one of them was a stop.
  EXPECT_GE(steps, 8);
}

// The open program's list edit stopped between its two renames (the new
// bike list in place, the ride file still old): a reader beside it waits for
// the save and then sees it whole. Stopped before the save has begun, the
// reader does not wait and sees the old diary.
TEST(OneWriter, ReadersBesideAListEditSeeTheDiaryOldOrNewNeverMixed) {
  struct Case {
    std::string stopBefore;
    bool readerSeesNew;  // the reader waits for the save to finish
  };
  for (const Case& c : {Case{"mkostemp:1", false}, Case{"rename:3", true}}) {
    SCOPED_TRACE(c.stopBefore);
    test::TempDir dir;
    MakeDiary(dir.path());
    const std::string oldCsv = RunSpokepad({"export"}, In(dir.path())).out;
    VtermTerminal::Options options;
    options.dataDir = dir.path();
    options.environment = {std::string("LD_PRELOAD=") + SPOKEPAD_STOP_SHIM,
                           "SPOKEPAD_STOP_BEFORE=" + c.stopBefore,
                           "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
    VtermTerminal session(options);
    ASSERT_EQ(ReachMainMenu(session), "");
    ASSERT_EQ(MoveTheSecondBikeToTheTop(session), "");
    ASSERT_TRUE(session.WaitFor("the program to stop in its save",
                                [&] { return ProcessIsStopped(session.Pid()); }));
    // Stopped between the renames, the disk holds the new list beside the
    // old rides: read as it stands, every ride would name the other bike.
    if (c.readerSeesNew) {
      EXPECT_EQ(Slurp(dir.path() / "BICYCLES.SP").rfind("Brompton", 0), 0u);
    }

    CommandProcess reader({"export"}, In(dir.path()));
    if (!c.readerSeesNew) {
      std::optional<CommandOutcome> read = reader.WaitForExit();
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(read->out, oldCsv);
    }
    kill(session.Pid(), SIGCONT);
    ASSERT_TRUE(session.WaitFor("the main menu after the edit", [&] {
      return MainMenuShown(session);
    })) << session.ScreenText();
    std::optional<CommandOutcome> read = reader.WaitForExit();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->code, 0) << read->err;
    // The rides keep their names through the move, so the diary exports
    // the same before and after; only a mixed read would differ.
    EXPECT_EQ(Slurp(dir.path() / "BICYCLES.SP").rfind("Brompton", 0), 0u);
    EXPECT_EQ(RunSpokepad({"export"}, In(dir.path())).out, oldCsv);
    EXPECT_EQ(read->out, oldCsv);
    ASSERT_EQ(QuitFromMainMenu(session), "");
  }
}

// SIGINT (Ctrl-C with the terminal's signals on) arriving in the middle of a
// save of several files: the save finishes first, and the program ends at
// its next key wait with the terminal back and exit 130, no journal left and
// the diary whole.
TEST(OneWriter, AnInterruptInTheMiddleOfASaveLetsItFinishFirst) {
  test::TempDir dir;
  MakeDiary(dir.path());
  const std::string oldCsv = RunSpokepad({"export"}, In(dir.path())).out;
  VtermTerminal::Options options;
  options.dataDir = dir.path();
  options.environment = {std::string("LD_PRELOAD=") + SPOKEPAD_STOP_SHIM,
                         "SPOKEPAD_STOP_BEFORE=rename:2",
                         "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
  VtermTerminal session(options);
  ASSERT_EQ(ReachMainMenu(session), "");
  ASSERT_EQ(MoveTheSecondBikeToTheTop(session), "");
  ASSERT_TRUE(session.WaitFor("the program to stop in its save",
                              [&] { return ProcessIsStopped(session.Pid()); }));
  // Pending while the process is stopped, delivered as it goes on.
  kill(session.Pid(), SIGINT);
  kill(session.Pid(), SIGCONT);
  std::optional<ExitStatus> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.ScreenText();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 130);
  // The stop made the program take the full screen again as it went on,
  // which libvterm saves the hidden cursor with; the main screen and the
  // line on it are what the program itself leaves.
  EXPECT_FALSE(session.AltScreen());
  EXPECT_TRUE(session.WaitForText("spokepad: interrupted"));
  EXPECT_FALSE(fs::exists(dir.path() / "SPOKEPAD.JNL"));
  EXPECT_EQ(Slurp(dir.path() / "BICYCLES.SP").rfind("Brompton", 0), 0u);
  EXPECT_EQ(RunSpokepad({"export"}, In(dir.path())).out, oldCsv);
}

// A reader stopped between two of the files it reads (the ride file read,
// the bike list not yet) while the open program moves a bike to the top of
// its list: the program's save waits until the reader has read, so the
// reader sees the old diary whole, not the old rides under the new names.
TEST(OneWriter, ASaveWaitsForAReaderInTheMiddleOfItsReading) {
  test::TempDir dir;
  MakeDiary(dir.path());
  const std::string oldCsv = RunSpokepad({"export"}, In(dir.path())).out;
  VtermTerminal::Options options;
  options.dataDir = dir.path();
  VtermTerminal session(options);
  ASSERT_EQ(ReachMainMenu(session), "");

  // Its opens: the lock file, the ride file, then the bike list.
  CommandProcess::Options stopping = In(dir.path());
  stopping.stopBefore = "open:3";
  CommandProcess reader({"export"}, stopping);
  ASSERT_TRUE(reader.WaitUntilStopped());

  ASSERT_EQ(MoveTheSecondBikeToTheTop(session), "");
  // The save has written its new files and waits for the reader to let go
  // of the lock (had it not waited, it would be done and the main menu back).
  ASSERT_TRUE(session.WaitFor("the save waiting for its lock, or done", [&] {
    return WaitsForALock(session.Pid()) || MainMenuShown(session);
  }));

  reader.Continue();
  std::optional<CommandOutcome> read = reader.WaitForExit();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->code, 0) << read->err;
  EXPECT_EQ(read->out, oldCsv);
  ASSERT_TRUE(session.WaitFor("the main menu after the edit", [&] {
    return MainMenuShown(session);
  })) << session.ScreenText();
  EXPECT_EQ(Slurp(dir.path() / "BICYCLES.SP").rfind("Brompton", 0), 0u);
  EXPECT_EQ(RunSpokepad({"export"}, In(dir.path())).out, oldCsv);
  ASSERT_EQ(QuitFromMainMenu(session), "");
}

// The lock file removed, or replaced by another file, under the open
// program: a second writer is still kept out by the lock the program holds
// on the folder itself. The program's next save finds its lock file gone,
// writes nothing, says so in its red box and, after the key, ends with exit
// code 75; then writers come in again.
TEST(OneWriter, ALockFileRemovedUnderTheProgramStopsItsNextSave) {
  for (bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "removed");
    test::TempDir dir;
    MakeDiary(dir.path());
    VtermTerminal::Options options;
    options.dataDir = dir.path();
    VtermTerminal session(options);
    ASSERT_EQ(ReachMainMenu(session), "");
    const fs::path lockFile = dir.path() / "SPOKEPAD.LCK";
    if (replaced) {
      Write(dir.path() / "other.lck", "");
      fs::rename(dir.path() / "other.lck", lockFile);
    } else {
      fs::remove(lockFile);
    }
    const std::string secondRide = "6,7,Trek,20,2,0,Home,Lake,Main Road";
    Write(dir.path() / "more.csv", kHeader + secondRide + "\r\n");
    const auto before = FolderContents(dir.path());
    CommandOutcome second = RunSpokepad({"import", "more.csv"}, In(dir.path()));
    EXPECT_EQ(second.code, 75) << second.err;
    EXPECT_NE(second.err.find("is open elsewhere"), std::string::npos) << second.err;
    const auto afterSecond = FolderContents(dir.path());
    EXPECT_EQ(afterSecond, before);

    ASSERT_EQ(MoveTheSecondBikeToTheTop(session), "");
    ASSERT_TRUE(session.WaitForText("was removed or replaced")) << session.ScreenText();
    EXPECT_TRUE(session.WaitForText("Nothing was saved"));
    EXPECT_EQ(FolderContents(dir.path()), afterSecond);
    session.Type(" ");
    std::optional<ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 75);
    EXPECT_NE(session.Output().find("spokepad: the diary's lock file " + lockFile.string() +
                                    " was removed or replaced while the program ran; nothing "
                                    "was saved"),
              std::string::npos);
    EXPECT_EQ(FolderContents(dir.path()), afterSecond);
    EXPECT_EQ(Slurp(dir.path() / "BICYCLES.SP").rfind("Trek", 0), 0u);
    EXPECT_EQ(RunSpokepad({"export"}, In(dir.path())).out, kDiaryCsv);
    CommandOutcome later = RunSpokepad({"import", "more.csv"}, In(dir.path()));
    EXPECT_EQ(later.code, 0) << later.err;
    EXPECT_EQ(SortedLines(RunSpokepad({"export"}, In(dir.path())).out),
              SortedLines(kDiaryCsv + secondRide + "\r\n"));
  }
}

// An import stopped before its first save call while its lock file is
// removed: a second import is kept out all the same; once the first goes
// on, it writes nothing and says why (exit code 75).
TEST(OneWriter, AnImportWhoseLockFileIsRemovedSavesNothing) {
  test::TempDir dir;
  MakeDiary(dir.path());
  Write(dir.path() / "first.csv", kHeader + "6,7,Cannondale,20,2,0,Home,Lake,Main Road\r\n");
  const std::string secondRide = "8,9,Brompton,3,0,15,Office,Home,Canal";
  Write(dir.path() / "second.csv", kHeader + secondRide + "\r\n");
  CommandProcess::Options stopping = In(dir.path());
  stopping.stopBefore = "save:1";
  CommandProcess first({"import", "first.csv"}, stopping);
  ASSERT_TRUE(first.WaitUntilStopped());
  fs::remove(dir.path() / "SPOKEPAD.LCK");
  CommandOutcome second = RunSpokepad({"import", "second.csv"}, In(dir.path()));
  EXPECT_EQ(second.code, 75) << second.err;
  first.Continue();
  std::optional<CommandOutcome> done = first.WaitForExit();
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(done->code, 75);
  EXPECT_EQ(done->err, "spokepad: the diary's lock file " + (dir.path() / "SPOKEPAD.LCK").string() +
                           " was removed or replaced while this import ran; nothing was saved\n");
  EXPECT_EQ(RunSpokepad({"export"}, In(dir.path())).out, kDiaryCsv);
  for (const auto& [name, bytes] : FolderContents(dir.path())) EXPECT_NE(name[0], '.') << name;
}

// A lock file this user may not write, in a folder he may: the diary is
// read-only for him. The readers read it; an import is refused with the
// reason and changes nothing, rather than writing without the lock. (Run as
// root, the commands run as nobody, whom the permission bits stop.)
TEST(OneWriter, ALockFileThatCannotBeWrittenMakesTheDiaryReadOnly) {
  test::TempDir dir;
  MakeDiary(dir.path());
  Write(dir.path() / "more.csv", kHeader + "6,7,Trek,20,2,0,Home,Lake,Main Road\r\n");
  const fs::path lockFile = dir.path() / "SPOKEPAD.LCK";
  ASSERT_TRUE(fs::exists(lockFile));
  fs::permissions(lockFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir.path(), fs::perms::all);
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path() != lockFile) fs::permissions(entry.path(), fs::perms::all);
  CommandProcess::Options asSomeoneElse = In(dir.path());
  asSomeoneElse.asUser = 65534;
  const auto before = FolderContents(dir.path());

  CommandOutcome imported = RunSpokepad({"import", "more.csv"}, asSomeoneElse);
  EXPECT_EQ(imported.code, 77);
  EXPECT_EQ(imported.err, "spokepad: cannot lock the diary in " + dir.path().string() +
                              ": SPOKEPAD.LCK cannot be written (Permission denied); nothing "
                              "was imported\n");
  CommandOutcome exported = RunSpokepad({"export"}, asSomeoneElse);
  EXPECT_EQ(exported.code, 0) << exported.err;
  EXPECT_EQ(SortedLines(exported.out), SortedLines(kDiaryCsv));
  CommandOutcome summary = RunSpokepad({"report", "summary"}, asSomeoneElse);
  EXPECT_EQ(summary.code, 0) << summary.err;
  EXPECT_EQ(FolderContents(dir.path()), before);
}

// The readers write nothing, not even a lock file where there is none.
TEST(OneWriter, ReadersCreateNoLockFile) {
  test::TempDir dir;
  MakeDiary(dir.path());
  fs::remove(dir.path() / "SPOKEPAD.LCK");
  const auto before = FolderContents(dir.path());
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"export"}, {"report", "text"}, {"report", "summary"}}) {
    CommandOutcome outcome = RunSpokepad(command, In(dir.path()));
    EXPECT_EQ(outcome.code, 0) << command[0] << ": " << outcome.err;
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "SPOKEPAD.LCK")));
  EXPECT_EQ(FolderContents(dir.path()), before);
}

}  // namespace
}  // namespace spokepad::e2e
