// A journal is acted on only when it is a whole journal of ours that names
// the diary's own files: one planted in a folder received from someone else
// (naming a file outside the folder, another file, a torn or oversized
// field) changes nothing anywhere, is told with the journal's name, and is
// left for the user.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/data_folder_startup.h"
#include "platform/runtime_error.h"
#include "storage/diary_snapshot.h"
#include "storage/file_replacement.h"
#include "storage/replacement_journal.h"
#include "support/folder_contents.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::TestRig;

struct PlantedJournal {
  std::string name;
  // Builds the journal's bytes; `outside` is a file beside the folder.
  std::string (*bytes)(const fs::path& outside);
};

std::string Entry(const std::string& target, const std::string& newFile,
                  const std::string& oldFile) {
  return EncodeJournal({{target, newFile, oldFile, 3, ContentChecksum("new")}});
}

const PlantedJournal kPlanted[] = {
    {"an absolute target",
     [](const fs::path& outside) { return Entry(outside.string(), ".RIDEDATA.SP.abc123", ""); }},
    {"an absolute old file",
     [](const fs::path& outside) {
       return Entry("RIDEDATA.SP", ".RIDEDATA.SP.abc123", outside.string());
     }},
    {"an absolute new file",
     [](const fs::path& outside) { return Entry("RIDEDATA.SP", outside.string(), ""); }},
    {"a target up and out",
     [](const fs::path& outside) {
       return Entry("../" + outside.filename().string(), ".RIDEDATA.SP.abc123", "");
     }},
    {"a new file up and out",
     [](const fs::path& outside) {
       return Entry("RIDEDATA.SP", "../" + outside.filename().string(), "");
     }},
    {"a target in a subfolder",
     [](const fs::path&) { return Entry("sub/RIDEDATA.SP", ".RIDEDATA.SP.abc123", ""); }},
    {"a file of the folder that is no data file",
     [](const fs::path&) { return Entry("notes.txt", ".notes.txt.abc123", ""); }},
    {"the printer set-up, which no save replaces",
     [](const fs::path&) { return Entry("PRINTER.SP", ".PRINTER.SP.abc123", ""); }},
    {"another data file as the new file",
     [](const fs::path&) { return Entry("RIDEDATA.SP", "bicycles.sp", ""); }},
    {"another file's new file",
     [](const fs::path&) { return Entry("RIDEDATA.SP", ".bicycles.sp.abc123", ""); }},
    {"one file twice",
     [](const fs::path&) {
       return EncodeJournal({{"RIDEDATA.SP", ".RIDEDATA.SP.abc123", "", 3, 1},
                             {"ridedata.sp", ".RIDEDATA.SP.def456", "", 3, 1}});
     }},
    {"a torn end",
     [](const fs::path&) {
       std::string whole = Entry("RIDEDATA.SP", ".RIDEDATA.SP.abc123", "");
       return whole.substr(0, whole.size() - 3);
     }},
    {"a huge field",
     [](const fs::path&) {
       return std::string("SPOKEPAD replacement journal 1\n1 1\n999999999999 x\n");
     }},
    {"a larger file than any journal",
     [](const fs::path&) {
       return Entry("RIDEDATA.SP", ".RIDEDATA.SP.abc123", "") + std::string(100000, 'x');
     }},
    {"bytes of no journal",
     [](const fs::path&) {
       return std::string(
           "\x7f"
           "ELF\x02\x01");
     }},
};

// The folder beside the diary, with a file that a journal could name.
struct Surroundings {
  TempDir outsideDir;
  fs::path outside = outsideDir.path() / "precious.txt";
  Surroundings() { std::ofstream(outside, std::ios::binary) << "keep me"; }
};

void WriteDiary(const TestRig& rig) {
  rig.WriteFile("RIDEDATA.SP", std::string(22, '\1'));
  rig.WriteFile("bicycles.sp", "Trek\r\n");
  rig.WriteFile(".RIDEDATA.SP.abc123", "new");
  rig.WriteFile(".bicycles.sp.abc123", "new");
  rig.WriteFile("notes.txt", "mine");
  rig.WriteFile(".notes.txt.abc123", "mine too");
  rig.WriteFile("PRINTER.SP", "\x1b@\r\n");
  rig.WriteFile(".PRINTER.SP.abc123", "new");
}

TEST(PlantedJournals, ChangeNothingAndAreToldWithTheJournalsName) {
  for (const PlantedJournal& planted : kPlanted) {
    SCOPED_TRACE(planted.name);
    Surroundings around;
    TestRig rig;
    WriteDiary(rig);
    rig.WriteFile(std::string(kReplacementJournalName), planted.bytes(around.outside));
    const auto before = test::FolderContents(rig.dir.path());
    const auto outsideBefore = test::FolderContents(around.outsideDir.path());
    const std::string journal = rig.PathOf(std::string(kReplacementJournalName)).string();

    // The writer's start-up refuses it.
    try {
      RecoverDataFolder(rig.ctx.dataFolder);
      ADD_FAILURE() << "the journal was trusted";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.file(), journal);
    }
    // So does a reader, which would otherwise show the diary as the journal
    // says.
    try {
      DiarySnapshot::Take(rig.ctx.dataFolder, DiaryFiles());
      ADD_FAILURE() << "a reader trusted the journal";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.file(), journal);
    }
    // The line the user sees says which file is wrong.
    std::ostringstream told;
    FolderLock lock;
    EXPECT_EQ(OpenDiaryForWriting(rig.ctx.dataFolder, {}, told, lock), 1);
    EXPECT_EQ(told.str().rfind("spokepad: " + journal + ": ", 0), 0u) << told.str();
    EXPECT_FALSE(lock.Holds());

    auto after = test::FolderContents(rig.dir.path());
    after.erase("SPOKEPAD.LCK");
    EXPECT_EQ(after, before);
    EXPECT_EQ(test::FolderContents(around.outsideDir.path()), outsideBefore);
  }
}

// A data file linked to a file elsewhere, and a journal that claims the save
// created that file and must be undone: a journal that leads out of the
// folder is not acted on at all, so the file elsewhere stays.
TEST(PlantedJournals, UndoingNeverTakesAwayAFileElsewhereThroughALink) {
  Surroundings around;
  TestRig rig;
  WriteDiary(rig);
  std::filesystem::remove(rig.PathOf("RIDEDATA.SP"));
  fs::create_symlink(around.outside, rig.PathOf("RIDEDATA.SP"));
  // The list's new file is missing, so the save is undone.
  rig.WriteFile(
      std::string(kReplacementJournalName),
      EncodeJournal({{"bicycles.sp", ".bicycles.sp.zzz999", "", 3, 1},
                     {"RIDEDATA.SP", ".precious.txt.abc123", "", 7, ContentChecksum("keep me")}}));
  try {
    RecoverDataFolder(rig.ctx.dataFolder);
    ADD_FAILURE() << "a journal through a link out of the folder was acted on";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.file(), rig.PathOf(std::string(kReplacementJournalName)).string());
    EXPECT_NE(e.reason().find("outside the diary's folder"), std::string::npos) << e.reason();
  }
  EXPECT_TRUE(rig.HasFile(std::string(kReplacementJournalName)));
  EXPECT_EQ(test::FolderContents(around.outsideDir.path()),
            (std::map<std::string, std::string>{{"precious.txt", "keep me"}}));
}

// A journal that is no regular file is told as such, at once, never read.
TEST(PlantedJournals, ThatAreNoFilesAreToldAtOnce) {
  struct Case {
    std::string name;
    void (*make)(const fs::path& journal);
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRig rig;
    WriteDiary(rig);
    const fs::path journal = rig.PathOf(std::string(kReplacementJournalName));
    c.make(journal);
    try {
      RecoverDataFolder(rig.ctx.dataFolder);
      ADD_FAILURE() << "the journal was read";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.file(), journal.string());
    }
    EXPECT_TRUE(fs::exists(fs::symlink_status(journal)));
    EXPECT_EQ(rig.ReadFile("RIDEDATA.SP"), std::string(22, '\1'));
  }
}

}  // namespace
}  // namespace spokepad
