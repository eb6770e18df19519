// A line made in its own buffer holds the same bytes as the same pieces
// appended one by one, whichever path each number takes: the quick one, the
// digit-by-digit one near a tie, or printf's past both ends.
#include "platform/number_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace spokepad {
namespace {

// Picked for where rounding or range is awkward: both zeros, exact ties such as 7.25 at one
// decimal and -3.125 at two, decimal halves that binary cannot hold exactly such as 0.045, and
// 99999.995, where a carry runs through every digit. The powers of two, 1e300, the smallest
// denormal, the infinities and NaN cover the far ends.
const long double kReals[] = {0.0L,
                              -0.0L,
                              7.25L,
                              -3.125L,
                              0.045L,
                              0.5L - 5e-19L,  // its 18 digits round up to a half
                              99.5L - 1e-16L,
                              12345.675L,
                              99999.995L,
                              1e15L,
                              1e17L,
                              std::ldexp(1.0L, 64),
                              std::ldexp(1.0L, -61),
                              1e300L,
                              std::numeric_limits<long double>::denorm_min(),
                              std::numeric_limits<long double>::infinity(),
                              -std::numeric_limits<long double>::infinity(),
                              std::numeric_limits<long double>::quiet_NaN()};

TEST(NumberLine, GivesTheTextsOfEachPieceAppendedInTurn) {
  for (const long double value : kReals) {
    for (const int width : {0, 2, 8, 39, 40, 41, 70}) {
      for (const int decimals : {-1, 0, 1, 2, 8, 9}) {
        std::string expected = "ab";
        AppendRealText(expected, value, width, decimals);
        // Each value is written twice, once as a long double and once already split into
        // ExtendedParts, so both overloads of Real are held to the same text.
        AppendRealText(expected, ExtendedParts::Of(value), width, decimals);
        expected += '|';
        std::string made = "ab";
        {
          // The inner block ends the line's life before the string is compared. Until then some of
          // the text may still be in the line's buffer and not yet in the string.
          NumberLine line(made);
          line.Real(value, width, decimals);
          line.Real(ExtendedParts::Of(value), width, decimals);
          line.Char('|');
        }
        ASSERT_EQ(made, expected) << "value " << static_cast<double>(value) << " width " << width
                                  << " decimals " << decimals;
      }
    }
  }
}

// The longest text here, the smallest long long, takes 20 characters, so widths up to 24 pad every
// value, while -1 and 0 ask for no padding. That smallest value also has no positive counterpart
// in its type, so it cannot simply be negated to get its digits.
TEST(NumberLine, GivesTheIntegerTextsOfEveryWidth) {
  const long long values[] = {0,
                              5,
                              9,
                              10,
                              42,
                              99,
                              100,
                              -1,
                              -99,
                              -100,
                              32767,
                              -32768,
                              std::numeric_limits<long long>::max(),
                              std::numeric_limits<long long>::min()};
  for (const long long value : values) {
    for (int width = -1; width <= 24; ++width) {
      std::string expected = "x";
      AppendIntegerText(expected, value, width);
      std::string made = "x";
      {
        NumberLine line(made);
        line.Integer(value, width);
      }
      ASSERT_EQ(made, expected) << "value " << value << " width " << width;
    }
  }
}

// Lines longer than the buffer, of pieces of every kind and size, as a
// random sample: the text is the pieces in order, nothing lost or doubled.
TEST(NumberLine, KeepsEveryPieceOfALineLongerThanItsBuffer) {
  // The fixed seed makes each run draw the same pieces, so a failing round can be repeated. Adding
  // or moving a call to random() changes everything drawn after it.
  std::mt19937_64 random(20270104);
  for (int round = 0; round < 300; ++round) {
    std::string expected;
    std::string made;
    {
      NumberLine line(made);
      for (int piece = 0; piece < 60; ++piece) {
        // Drawn for every piece, even the kinds that ignore it. Zero is included, so Spaces is
        // also asked for no spaces at all.
        const int width = static_cast<int>(random() % 12);
        switch (random() % 5) {
          case 0: {
            // Now and then longer than the whole buffer.
            const size_t length = random() % 10 == 0 ? 250 + random() % 20 : random() % 90;
            // Lengths run from 0 to 89, or from 250 to 269 about one time in ten; an empty text
            // must add nothing.
            const std::string text(length, static_cast<char>('a' + random() % 26));
            expected += text;
            line.Text(text);
            break;
          }
          case 1:
            expected.append(static_cast<size_t>(width) * 5, ' ');
            line.Spaces(width * 5);
            break;
          case 2: {
            // The remainder is taken while the number is unsigned and the cast comes before the
            // subtraction, which gives -100000 to 99999 without wrapping round.
            const auto value = static_cast<long long>(random() % 200000) - 100000;
            AppendIntegerText(expected, value, width);
            line.Integer(value, width);
            break;
          }
          case 3: {
            // The shift leaves 53 random bits, which a long double holds exactly, and the exponent
            // runs from -60 to 19. Values thus range from tiny fractions to nearly 2 to the 72nd,
            // more than a 64-bit integer can hold.
            const long double value = std::ldexp(static_cast<long double>(random() >> 11),
                                                 static_cast<int>(random() % 80) - 60);
            // The decimals follow from the width, 0 to 2: a width of 11 gives two decimals.
            AppendRealText(expected, value, width, width % 3);
            line.Real(value, width, width % 3);
            break;
          }
          default:
            expected += ':';
            line.Char(':');
        }
      }
    }
    ASSERT_EQ(made, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace spokepad
