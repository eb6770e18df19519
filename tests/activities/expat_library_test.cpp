#include "activities/expat_library.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace spokepad {
namespace {

// What the import is told when the XML library cannot be had: its name, then
// the loader's own words.
struct OpeningCase {
  const char* what;
  const char* libraryName;
  const char* problemStart;  // none: every function is found
};

TEST(ExpatLibrary, OpensTheLibraryOrTellsWhyNot) {
  const OpeningCase cases[] = {
      {"the program's library", kExpatLibraryName, nullptr},
      {"no such library", "libspokepad-no-such-parser.so.1",
       "libexpat could not be loaded: libspokepad-no-such-parser.so.1"},
      {"a library without its functions", "libz.so.1", "libexpat has no XML_ParserCreate"},
  };
  for (const OpeningCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto opened = OpenExpatLibrary(c.libraryName);
    if (c.problemStart == nullptr) {
      ASSERT_TRUE(std::holds_alternative<ExpatLibrary>(opened)) << std::get<std::string>(opened);
      EXPECT_NE(std::get<ExpatLibrary>(opened).GetCurrentLineNumber, nullptr);
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(opened));
      EXPECT_EQ(std::get<std::string>(opened).rfind(c.problemStart, 0), 0U)
          << std::get<std::string>(opened);
    }
  }
}

}  // namespace
}  // namespace spokepad
