/*
 * Checks that new files left by killed saves are told from everything else, first by name alone,
 * then by a sweep of a folder on disk. Both tests pass the same list of data files, but only the
 * sweep depends on links and on what kind of entry bears a name.
 */
#include "storage/leftover_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_rig.h"

namespace spokepad {
namespace {

using test::TestRig;
namespace fs = std::filesystem;

// sp_start.sp is left out, so its new file is refused below.
const std::vector<std::string> kDataFiles = {"RIDEDATA.SP", "BICYCLES.SP", "sp_via.sp"};

TEST(LeftoverNewFilesTest, OnlyTheFormOfOurOwnNewFiles) {
  // A match is a dot, a listed name in either case, a dot and exactly six letters or digits; the
  // journal's name counts though unlisted.
  const std::vector<std::pair<const char*, bool>> cases = {
      {".RIDEDATA.SP.ab12Cd", true},   {".ridedata.sp.ab12Cd", true},
      {".Sp_Via.Sp.000000", true},     {".SPOKEPAD.JNL.ab12Cd", true},
      {".RIDEDATA.SP.ab12C", false},   {".RIDEDATA.SP.ab12Cd7", false},
      {".RIDEDATA.SP.ab-2Cd", false},  {".RIDEDATA.SPXab12Cd", false},
      {"RIDEDATA.SP.ab12Cd", false},   {".RIDEDATA.SP", false},
      {".NOTES.TXT.ab12Cd", false},    {".PRINTER.SP.ab12Cd", false},
      {"..RIDEDATA.SP.ab12Cd", false}, {".sp_start.sp.ab12Cd", false},
  };
  for (auto [name, ours] : cases) EXPECT_EQ(IsLeftoverNewFileName(name, kDataFiles), ours) << name;
}

TEST(LeftoverNewFilesTest, RemovesOursInTheFolderItselfAndNothingElse) {
  TestRig rig;
  rig.WriteFile("RIDEDATA.SP", "rides");
  rig.WriteFile(".RIDEDATA.SP.ab12Cd", "a killed save");
  rig.WriteFile(".bicycles.sp.Zz9900", "another");
  rig.WriteFile(".SPOKEPAD.JNL.q1w2e3", "a journal being written");
  rig.WriteFile(".NOTES.TXT.ab12Cd", "someone else's");
  fs::create_directory(rig.PathOf("sub"));
  rig.WriteFile("sub/.RIDEDATA.SP.ab12Cd", "in a subfolder");
  // The name fits, with dir123 as its six characters, so only being a folder spares it.
  fs::create_directory(rig.PathOf(".RIDEDATA.SP.dir123"));
  // A data file that links to another name in the folder lends that name.
  rig.WriteFile("rides-2024.bin", "linked rides");
  fs::create_symlink("rides-2024.bin", rig.PathOf("sp_via.sp"));
  rig.WriteFile(".rides-2024.bin.x0x0x0", "a killed save through the link");

  RemoveLeftoverNewFiles(rig.folder, kDataFiles);

  // Four files go; folders are not in this list, hence the separate checks.
  EXPECT_EQ(rig.FileNames(), (std::vector<std::string>{".NOTES.TXT.ab12Cd", "RIDEDATA.SP",
                                                       "rides-2024.bin", "sp_via.sp"}));
  EXPECT_TRUE(rig.HasFile("sub/.RIDEDATA.SP.ab12Cd"));
  EXPECT_TRUE(fs::is_directory(rig.PathOf(".RIDEDATA.SP.dir123")));
}

}  // namespace
}  // namespace spokepad
