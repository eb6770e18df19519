/*
 * Checks which locale character sets make the program write UTF-8 without a word, and which ones
 * turn it off and yield a note for the user.
 */
#include "linux/terminal_charset.h"

#include <gtest/gtest.h>

namespace spokepad {
namespace {

TEST(TerminalCharset, ALocaleWithoutACharsetOfItsOwnStillGetsUtf8) {
  // ANSI_X3.4-1968 is the name glibc gives plain ASCII in the C locale, so a session with no
  // locale set must pass without a note.
  for (const char* codeset : {"UTF-8", "ANSI_X3.4-1968", "ASCII", ""}) {
    const CharsetChoice choice = ChooseTerminalCharset(codeset);
    EXPECT_TRUE(choice.writeUtf8) << codeset;
    EXPECT_EQ(choice.note, "") << codeset;
  }
}

TEST(TerminalCharset, AnotherCharsetIsToldInOneLineWithWhatToSet) {
  for (const char* codeset : {"ISO-8859-1", "ISO-8859-15", "KOI8-R"}) {
    const CharsetChoice choice = ChooseTerminalCharset(codeset);
    EXPECT_FALSE(choice.writeUtf8) << codeset;
    EXPECT_NE(choice.note.find(codeset), std::string::npos) << choice.note;
    EXPECT_NE(choice.note.find("LC_ALL=C.UTF-8"), std::string::npos) << choice.note;
    EXPECT_EQ(choice.note.find('\n'), std::string::npos) << choice.note;
  }
}

}  // namespace
}  // namespace spokepad
