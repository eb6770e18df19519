// A data file that is a symbolic link is the diary's only while its links
// end directly in the data folder: one that leads anywhere else (another
// folder, a subfolder, a folder that is not there) is never written, renamed
// or removed through, by a save, a save of several files, the recovery of a
// journal or the sweep of leftovers; the file at its end stays byte for byte
// and nothing appears beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/data_folder_startup.h"
#include "platform/runtime_error.h"
#include "storage/atomic_file_writer.h"
#include "storage/diary_snapshot.h"
#include "storage/file_replacement.h"
#include "storage/leftover_files.h"
#include "storage/replacement_journal.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::TestRig;

const std::string kPrecious = "keep me\n";

std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (fs::is_directory(entry.symlink_status())) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), folder).string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// Where a link out of the folder may lead; `outside` is a file of another
// folder, which the case may use.
struct OutsideCase {
  std::string what;
  // Makes the link `link` and gives the folder whose files must not change.
  fs::path (*make)(const TestRig& rig, const fs::path& link, const fs::path& outside);
};

const OutsideCase kOutside[] = {
    {"another folder",
     [](const TestRig&, const fs::path& link, const fs::path& outside) {
       fs::create_symlink(outside, link);
       return outside.parent_path();
     }},
    {"another folder, relatively, through a second link",
     [](const TestRig& rig, const fs::path& link, const fs::path& outside) {
       fs::create_symlink(fs::relative(outside, rig.dir.path()), rig.PathOf("hop"));
       fs::create_symlink("hop", link);
       return outside.parent_path();
     }},
    {"a subfolder of the data folder",
     [](const TestRig& rig, const fs::path& link, const fs::path&) {
       fs::create_directory(rig.PathOf("sub"));
       rig.WriteFile("sub/file.sp", kPrecious);
       fs::create_symlink("sub/file.sp", link);
       return rig.PathOf("sub");
     }},
    {"a file not yet there in another folder",
     [](const TestRig&, const fs::path& link, const fs::path& outside) {
       fs::create_symlink(outside.parent_path() / "new.sp", link);
       return outside.parent_path();
     }},
    {"a folder that is not there",
     [](const TestRig&, const fs::path& link, const fs::path& outside) {
       fs::create_symlink(outside.parent_path() / "missing" / "x.sp", link);
       return outside.parent_path();
     }},
};

const char* const kDataFiles[] = {"RIDEDATA.SP", "BICYCLES.SP", "sp_start.sp",
                                  "sp_dest.sp",  "sp_via.sp",   "PRINTER.SP"};

TEST(LinksOutOfTheFolder, ASaveOfOneFileRefusesAndCreatesNothing) {
  for (const char* name : kDataFiles) {
    for (const OutsideCase& c : kOutside) {
      SCOPED_TRACE(std::string(name) + " to " + c.what);
      TestRig rig;
      TempDir elsewhere;
      const fs::path outside = elsewhere.path() / "precious.txt";
      { std::ofstream(outside, std::ios::binary) << kPrecious; }
      const fs::path link = rig.PathOf(name);
      const fs::path watched = c.make(rig, link, outside);
      const auto before = Contents(watched);
      const auto folderBefore = Contents(rig.dir.path());

      AtomicFileWriter file;
      auto begun = file.Begin(rig.folder, link);
      ASSERT_FALSE(begun);
      ASSERT_TRUE(begun.error().linkOutside.has_value());
      EXPECT_EQ(begun.error().linkOutside->link, link);
      EXPECT_EQ(LinkOutsideLine(*begun.error().linkOutside),
                std::string(name) + " is a link to " + begun.error().linkOutside->target.string() +
                    ", outside the diary's folder; nothing was saved");
      EXPECT_EQ(Contents(watched), before);
      EXPECT_EQ(Contents(rig.dir.path()), folderBefore);
      for (const test::RecordedCall& call : rig.folder.calls)
        EXPECT_FALSE(test::IsSaveStep(call.call)) << test::NameOf(call.call) << " " << call.path;
    }
  }
}

TEST(LinksOutOfTheFolder, ASaveOfSeveralFilesRefusesAndChangesNeitherFile) {
  for (const OutsideCase& c : kOutside) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    TempDir elsewhere;
    const fs::path outside = elsewhere.path() / "precious.txt";
    { std::ofstream(outside, std::ios::binary) << kPrecious; }
    rig.WriteFile("RIDEDATA.SP", std::string(22, 'o'));
    const fs::path watched = c.make(rig, rig.PathOf("BICYCLES.SP"), outside);
    const auto before = Contents(watched);
    const auto folderBefore = Contents(rig.dir.path());
    {
      FileReplacement replacement(rig.folder);
      ASSERT_TRUE(replacement.Add(rig.PathOf("RIDEDATA.SP"), std::string(44, 'n')));
      auto added = replacement.Add(rig.PathOf("BICYCLES.SP"), "Trek\r\n");
      ASSERT_FALSE(added);
      EXPECT_EQ(added.error().step, FileReplacement::AddFailure::Step::LinkOutside);
      ASSERT_TRUE(added.error().linkOutside.has_value());
    }
    EXPECT_EQ(Contents(watched), before);
    EXPECT_EQ(Contents(rig.dir.path()), folderBefore);
    // The commands' way, with no box to show: told with the file's name.
    try {
      ReplaceFilesTogether(rig.folder, {{rig.PathOf("RIDEDATA.SP"), std::string(44, 'n')},
                                        {rig.PathOf("BICYCLES.SP"), "Trek\r\n"}});
      ADD_FAILURE() << "saved through a link out of the folder";
    } catch (const DataFileError& e) {
      EXPECT_NE(e.reason().find("outside the diary's folder"), std::string::npos);
    }
    EXPECT_EQ(Contents(watched), before);
    EXPECT_EQ(Contents(rig.dir.path()), folderBefore);
  }
}

// Links that end in the data folder itself, whichever way they get there,
// are the diary's and are saved through; the link stays.
TEST(LinksOutOfTheFolder, ALinkThatEndsInTheFolderIsSavedThrough) {
  struct Case {
    std::string what;
    void (*make)(const TestRig& rig, const TempDir& elsewhere);
  };
  const Case cases[] = {
      {"a plain name",
       [](const TestRig& rig, const TempDir&) {
         fs::create_symlink("rides.sp", rig.PathOf("RIDEDATA.SP"));
       }},
      {"up and down through a subfolder",
       [](const TestRig& rig, const TempDir&) {
         fs::create_directory(rig.PathOf("sub"));
         fs::create_symlink("./sub/../rides.sp", rig.PathOf("RIDEDATA.SP"));
       }},
      {"the folder by another name",
       [](const TestRig& rig, const TempDir& elsewhere) {
         fs::create_directory_symlink(rig.dir.path(), elsewhere.path() / "alias");
         fs::create_symlink(elsewhere.path() / "alias" / "rides.sp", rig.PathOf("RIDEDATA.SP"));
       }},
      {"back in through a link to another folder's parent",
       [](const TestRig& rig, const TempDir& elsewhere) {
         fs::create_directory_symlink(elsewhere.path(), rig.PathOf("away"));
         fs::create_symlink("away/../" + rig.dir.path().filename().string() + "/rides.sp",
                            rig.PathOf("RIDEDATA.SP"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    TempDir elsewhere;
    rig.WriteFile("rides.sp", std::string(22, 'o'));
    c.make(rig, elsewhere);
    if (c.what == "back in through a link to another folder's parent" &&
        elsewhere.path().parent_path() != rig.dir.path().parent_path())
      continue;  // both temporary folders are made side by side
    ReplaceFilesTogether(rig.folder, {{rig.PathOf("RIDEDATA.SP"), std::string(44, 'n')},
                                      {rig.PathOf("BICYCLES.SP"), "Trek\r\n"}});
    EXPECT_TRUE(fs::is_symlink(rig.PathOf("RIDEDATA.SP")));
    EXPECT_EQ(rig.ReadFile("rides.sp"), std::string(44, 'n'));
    EXPECT_EQ(rig.ReadFile("BICYCLES.SP"), "Trek\r\n");
    for (const std::string& name : rig.FileNames()) EXPECT_NE(name[0], '.') << name;
  }
}

// A journal left in the folder (by a kill, or planted) whose data file is a
// link out of the folder: neither the recovery nor a reader's view acts on
// it; it is told with the journal's name, and nothing anywhere changes.
TEST(LinksOutOfTheFolder, AJournalThroughALinkOutIsNeitherRecoveredNorViewed) {
  for (const OutsideCase& c : kOutside) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    TempDir elsewhere;
    const fs::path outside = elsewhere.path() / "precious.txt";
    { std::ofstream(outside, std::ios::binary) << kPrecious; }
    const fs::path watched = c.make(rig, rig.PathOf("RIDEDATA.SP"), outside);
    // New and old files beside the link's end, as an older program would
    // have left them there.
    const fs::path end = fs::is_symlink(rig.PathOf("RIDEDATA.SP"))
                             ? fs::weakly_canonical(rig.PathOf("RIDEDATA.SP"))
                             : rig.PathOf("RIDEDATA.SP");
    const std::string base = "." + end.filename().string();
    if (fs::is_directory(end.parent_path())) {
      std::ofstream(end.parent_path() / (base + ".nEw000"), std::ios::binary) << "new";
      std::ofstream(end.parent_path() / (base + ".oLd000"), std::ios::binary) << "old";
    }
    rig.WriteFile(std::string(kReplacementJournalName),
                  EncodeJournal({{"RIDEDATA.SP", base + ".nEw000", base + ".oLd000", 3,
                                  ContentChecksum("new")}}));
    const auto before = Contents(watched);
    const auto folderBefore = Contents(rig.dir.path());
    for (bool recovering : {false, true}) {
      try {
        if (recovering)
          RecoverDataFolder(rig.folder);
        else
          (void)DiarySnapshot::Take(rig.folder, DiaryFiles());
        ADD_FAILURE() << "acted on a journal through a link out of the folder";
      } catch (const DataFileError& e) {
        EXPECT_EQ(e.file(), rig.PathOf(std::string(kReplacementJournalName)).string());
        EXPECT_NE(e.reason().find("outside the diary's folder"), std::string::npos) << e.reason();
      }
      EXPECT_EQ(Contents(watched), before);
      EXPECT_EQ(Contents(rig.dir.path()), folderBefore);
    }
  }
}

// The sweep of what killed saves left clears the data folder alone: files
// of our new files' form beside a link's end elsewhere stay.
TEST(LinksOutOfTheFolder, TheSweepOfLeftoversRemovesNothingElsewhere) {
  for (const OutsideCase& c : kOutside) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    TempDir elsewhere;
    const fs::path outside = elsewhere.path() / "precious.txt";
    { std::ofstream(outside, std::ios::binary) << kPrecious; }
    const fs::path watched = c.make(rig, rig.PathOf("RIDEDATA.SP"), outside);
    for (const auto& entry : fs::directory_iterator(watched)) {
      if (!fs::is_regular_file(entry.symlink_status())) continue;
      std::ofstream(watched / ("." + entry.path().filename().string() + ".kiLLed")) << "looks ours";
    }
    rig.WriteFile(".RIDEDATA.SP.kiLLed", "ours");
    const auto before = Contents(watched);
    RemoveLeftoverNewFiles(rig.folder, RewrittenDataFileNames());
    EXPECT_EQ(Contents(watched), before);
    EXPECT_FALSE(rig.HasFile(".RIDEDATA.SP.kiLLed"));
  }
}

}  // namespace
}  // namespace spokepad
