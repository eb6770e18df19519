// A diary in a folder this user cannot write (another's folder, a read-only
// mount, a copy on a CD): the program in the terminal shows it and says once
// that it is read-only, a save meets the problem box and Escape leaves it
// with nothing written; an import is refused with the real reason and its
// own exit code. Run as root, the programs run as nobody, whom the
// permission bits stop; the read-only mount needs the rights to make one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "e2e/support/command_process.h"
#include "e2e/support/program_steps.h"
#include "e2e/support/vterm_terminal.h"

namespace spokepad::e2e {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const std::string kHeader = "month,day,bike,miles,hours,minutes,start,destination,route\r\n";
const std::string kDiaryCsv = kHeader +
                              "3,1,Trek,10,1,0,Home,Lake,Main Road\r\n"
                              "5,2,Brompton,4.5,0,30,Office,Home,Canal\r\n";

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

// A diary made by an import, with no lock file (as a copy of one is), in a
// folder that is then readable by all and writable by no one but root, its
// files marked read-only as on a CD;
// `more.csv` waits outside it for an import.
struct ReadOnlyDiary {
  test::TempDir dir;
  test::TempDir elsewhere;
  fs::path folder = dir.path() / "diary";
  fs::path more = elsewhere.path() / "more.csv";

  ReadOnlyDiary() {
    fs::create_directory(folder);
    Write(folder / "start.csv", kDiaryCsv);
    CommandProcess::Options in;
    in.folder = folder;
    CommandOutcome made = RunSpokepad({"import", "start.csv"}, in);
    EXPECT_EQ(made.code, 0) << made.err;
    fs::remove(folder / "start.csv");
    fs::remove(folder / "SPOKEPAD.LCK");
    Write(more, kHeader + "6,7,Trek,20,2,0,Home,Lake,Main Road\r\n");
    const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    for (const fs::path& path : {dir.path(), elsewhere.path()})
      fs::permissions(path, fs::perms::all);
    fs::permissions(more, readable);
    for (const auto& entry : fs::directory_iterator(folder))
      fs::permissions(entry.path(), readable);
    fs::permissions(folder, readable | enterable);
  }
};

TEST(ReadOnlyDiary, AnImportIsRefusedAsNotPermittedAndChangesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the import as another user";
  ReadOnlyDiary diary;
  const auto before = FolderContents(diary.folder);
  CommandProcess::Options asNobody;
  asNobody.folder = diary.folder;
  asNobody.asUser = kNobody;
  CommandOutcome imported = RunSpokepad({"import", diary.more.string()}, asNobody);
  EXPECT_EQ(imported.code, 77);
  EXPECT_EQ(imported.err, "spokepad: cannot lock the diary in " + diary.folder.string() +
                              ": Permission denied; nothing was imported\n");
  EXPECT_EQ(FolderContents(diary.folder), before);
}

// The folder bound read-only in a mount namespace of the import's own: the
// file system says EROFS even to root.
TEST(ReadOnlyDiary, AnImportOnAReadOnlyMountIsRefusedAsCannotCreate) {
  ReadOnlyDiary diary;
  const auto before = FolderContents(diary.folder);
  const fs::path errFile = diary.elsewhere.path() / "err.txt";
  const std::string binary = SPOKEPAD_BINARY;
  const std::string folder = diary.folder.string();
  const std::string more = diary.more.string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // 99: the machine gives no mount rights (a container, say).
    if (::unshare(CLONE_NEWNS) != 0) ::_exit(99);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(99);
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) ::_exit(99);
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      ::_exit(99);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err < 0 || ::dup2(err, STDERR_FILENO) < 0 || ::chdir(folder.c_str()) != 0) ::_exit(98);
    ::execl(binary.c_str(), binary.c_str(), "import", more.c_str(), nullptr);
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 99) GTEST_SKIP() << "this machine refuses a read-only bind mount";
  EXPECT_EQ(WEXITSTATUS(status), 73);
  std::ifstream in(errFile);
  const std::string err(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(err, "spokepad: cannot lock the diary in " + diary.folder.string() +
                     ": Read-only file system; nothing was imported\n");
  EXPECT_EQ(FolderContents(diary.folder), before);
}

// The terminal program opens the diary, says once that it is read-only, and
// a list edit that would save meets the problem box, which Escape leaves for
// the main menu; Quit then ends it as ever, with nothing written.
TEST(ReadOnlyDiary, TheProgramShowsItAndEscapeLeavesTheProblemBox) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
  ReadOnlyDiary diary;
  const auto before = FolderContents(diary.folder);
  VtermTerminal::Options options;
  options.dataDir = diary.folder;
  options.asUser = kNobody;
  VtermTerminal terminal(options);
  ASSERT_TRUE(terminal.WaitForText(kTitlePrompt));
  terminal.SendKeys(" ");
  ASSERT_TRUE(terminal.WaitForText("This diary is read-only:"));
  terminal.SendKeys(" ");
  ASSERT_TRUE(terminal.WaitUntil([&] { return MainMenuShown(terminal); }));

  // The bike list: the second name moved to the top, which saves the list.
  terminal.Type("b");
  ASSERT_TRUE(terminal.WaitForText("Choose Item to Edit"));
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText("Trek"));
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText("Move which one to top of list?"));
  terminal.SendKeys(xterm::kDown);
  terminal.SendKeys(xterm::kEnter);
  ASSERT_TRUE(terminal.WaitForText("Fix problem, then press any key to continue"));
  terminal.PressEscape();
  ASSERT_TRUE(terminal.WaitUntil([&] { return MainMenuShown(terminal); }));

  ASSERT_EQ(QuitFromMainMenu(terminal), "");
  std::optional<ExitStatus> status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_EQ(terminal.TerminalProblems(), "");
  EXPECT_EQ(FolderContents(diary.folder), before);
}

}  // namespace
}  // namespace spokepad::e2e
