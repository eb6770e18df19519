// The word-at-a-time check against the plain one, byte by byte: every byte
// value at every place of lines shorter and longer than a word, and random
// lines where more than one byte lies outside.
#include "platform/printable_ascii.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace spokepad {
namespace {

bool EachBytePrintable(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) return false;
  }
  return true;
}

TEST(PrintableAscii, AgreesWithTheByteByByteCheckForEveryByteAtEveryPlace) {
  for (size_t length = 1; length <= 25; ++length) {
    std::string line(length, 'a');
    for (size_t place = 0; place < length; ++place) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string text = line;
        text[place] = static_cast<char>(byte);
        ASSERT_EQ(IsPrintableAscii(text), EachBytePrintable(text))
            << "byte " << byte << " at " << place << " of " << length;
      }
    }
  }
}

TEST(PrintableAscii, AgreesWithTheByteByByteCheckOnRandomLines) {
  std::mt19937 random(4012027);
  // Mostly printable bytes, now and then any byte: one or several outside.
  std::uniform_int_distribution<int> printable(0x20, 0x7E);
  std::uniform_int_distribution<int> anyByte(0, 255);
  for (int i = 0; i < 200000; ++i) {
    std::string text(random() % 40, ' ');
    for (char& c : text)
      c = static_cast<char>(random() % 16 == 0 ? anyByte(random) : printable(random));
    ASSERT_EQ(IsPrintableAscii(text), EachBytePrintable(text)) << "line " << i;
  }
}

TEST(PrintableAscii, TakesTheEmptyTextAndTheEdgesOfTheRange) {
  EXPECT_TRUE(IsPrintableAscii(""));
  EXPECT_TRUE(IsPrintableAscii(" ~ ~ ~ ~ ~ ~ ~ ~ ~"));
  EXPECT_FALSE(IsPrintableAscii("        \x1f        "));
  EXPECT_FALSE(IsPrintableAscii("        \x7f        "));
  EXPECT_FALSE(IsPrintableAscii("\x0c"));
}

}  // namespace
}  // namespace spokepad
