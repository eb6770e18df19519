// The numbers of GPX and TCX files against the C library's strtod, which
// rounds every decimal correctly: the short decimals a track is written in
// are read on a path of their own, and must come out the same to the bit.
#include "activities/xml_numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace spokepad {
namespace {

uint64_t BitsOf(double value) {
  return std::bit_cast<uint64_t>(value);
}

void ExpectAsStrtod(const std::string& text, const std::string& written) {
  const std::optional<double> read = ParseXmlDecimal(written);
  ASSERT_TRUE(read) << written;
  EXPECT_EQ(BitsOf(*read), BitsOf(std::strtod(text.c_str(), nullptr))) << written;
}

TEST(XmlDecimal, ReadsAsStrtodToTheBit) {
  for (const char* text : {"0",
                           "-0",
                           "0.0",
                           "-0.000",
                           "47.3769230",
                           "8.5417120",
                           "-122.4194155",
                           "408.2",
                           "0.1",
                           "0.3",
                           "123456789012345",
                           "0.000000000000001",
                           "999999999999999",
                           "1.000000000000001",
                           "00000000000000000000047.5",
                           "1234567890.1234567",
                           "1e5",
                           "-2.5E-3",
                           ".5",
                           "5.",
                           "179.99999999999999999",
                           "0.30000000000000004441"}) {
    ExpectAsStrtod(text, text);
  }
  // Around a decimal, with the white space and plus XML Schema allows.
  ExpectAsStrtod("47.25", " \t+47.25\r\n");
  std::mt19937_64 random(2024);
  for (int i = 0; i < 20000; ++i) {
    const int whole = static_cast<int>(random() % 8);
    const int fraction = static_cast<int>(random() % 12);
    std::string text = random() % 2 ? "-" : "";
    for (int d = 0; d <= whole; ++d) text += static_cast<char>('0' + random() % 10);
    if (fraction > 0) text += '.';
    for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + random() % 10);
    ExpectAsStrtod(text, text);
  }
}

TEST(XmlDecimal, RefusesWhatIsNoFiniteNumber) {
  for (const char* text : {"", " \n", "+", "-", "+-1", "--5", "1.2.3", "1,5", "0x10", "1e999",
                           "-1e999", "inf", "NaN", "12 34", "5..", "47.0abc"}) {
    EXPECT_FALSE(ParseXmlDecimal(text)) << text;
  }
}

}  // namespace
}  // namespace spokepad
