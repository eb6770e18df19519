// An export to a file of a diary whose CSV is handed on in many pieces: the
// file holds every byte standard output gets, and a limit met in the middle
// of it leaves the old file whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "e2e/support/command_process.h"

namespace spokepad::e2e {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder))
    found.insert(entry.path().filename().string());
  return found;
}

CommandProcess::Options In(const fs::path& folder) {
  CommandProcess::Options options;
  options.folder = folder;
  return options;
}

// A diary whose export is some megabytes: more than one of the pieces the
// CSV is written in.
void ImportALongDiary(const fs::path& folder) {
  std::string csv = "month,day,bike,miles,hours,minutes,start,destination,route\n";
  for (int i = 0; i < 40000; ++i) {
    csv += std::to_string(1 + i % 12) + "," + std::to_string(1 + i % 28) + ",Trek," +
           std::to_string(1 + i % 97) + "." + std::to_string(i % 10) +
           ",1,5,Home by the park,Lake in the hills,The old main road\n";
  }
  std::ofstream(folder / "rides.csv") << csv;
  ASSERT_EQ(RunSpokepad({"import", "--allow-doubles", "rides.csv"}, In(folder), 60000).code, 0);
}

TEST(ExportToAFile, HoldsWhatStandardOutputGetsAndAMidwayLimitKeepsTheOldFile) {
  test::TempDir dir;
  ImportALongDiary(dir.path());
  const CommandOutcome shown = RunSpokepad({"export"}, In(dir.path()), 60000);
  ASSERT_EQ(shown.code, 0) << shown.err;
  ASSERT_GT(shown.out.size(), size_t{2} << 20);

  std::ofstream(dir.path() / "old.csv") << "the old export";
  const std::set<std::string> before = Names(dir.path());
  CommandProcess::Options limited = In(dir.path());
  limited.fileSizeLimit = static_cast<long>(shown.out.size() / 2);
  const CommandOutcome cut = RunSpokepad({"export", "--output", "old.csv"}, limited, 60000);
  EXPECT_EQ(cut.code, 101);
  EXPECT_EQ(cut.err, "spokepad: cannot write old.csv: File too large\n");
  EXPECT_EQ(Slurp(dir.path() / "old.csv"), "the old export");
  EXPECT_EQ(Names(dir.path()), before);

  const CommandOutcome written =
      RunSpokepad({"export", "--output", "old.csv"}, In(dir.path()), 60000);
  ASSERT_EQ(written.code, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_TRUE(Slurp(dir.path() / "old.csv") == shown.out);
}

}  // namespace
}  // namespace spokepad::e2e
