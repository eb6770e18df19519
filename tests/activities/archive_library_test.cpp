#include "activities/archive_library.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace spokepad {
namespace {

// What the import is told when the archive library cannot be had: its name,
// then the loader's own words.
struct OpeningCase {
  const char* what;
  const char* libraryName;
  const char* problemStart;  // none: every function is found
};

TEST(ArchiveLibrary, OpensTheLibraryOrTellsWhyNot) {
  const OpeningCase cases[] = {
      {"the program's library", kArchiveLibraryName, nullptr},
      {"no such library", "libspokepad-no-such-archiver.so.1",
       "libarchive could not be loaded: libspokepad-no-such-archiver.so.1"},
      {"a library without its functions", "libz.so.1", "libarchive has no archive_read_new"},
  };
  for (const OpeningCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto opened = OpenArchiveLibrary(c.libraryName);
    if (c.problemStart == nullptr) {
      ASSERT_TRUE(std::holds_alternative<ArchiveLibrary>(opened)) << std::get<std::string>(opened);
      const ArchiveLibrary& lib = std::get<ArchiveLibrary>(opened);
      EXPECT_NE(lib.read_new, nullptr);
      EXPECT_NE(lib.entry_pathname_utf8, nullptr);
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(opened));
      EXPECT_EQ(std::get<std::string>(opened).rfind(c.problemStart, 0), 0u)
          << std::get<std::string>(opened);
    }
  }
}

}  // namespace
}  // namespace spokepad
