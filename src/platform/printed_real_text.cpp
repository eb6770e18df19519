#include "platform/printed_real_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace spokepad {

namespace {

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Adds one unit at the digit before `end`, carrying to the left; true when the
// carry ran off the front (all nines).
bool RoundUpDigits(std::string& digits, size_t end) {
  for (size_t i = end; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

constexpr size_t kSignificantDigits = 18;  // what an extended real holds

}  // namespace

std::string PrintedRealText(long double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  if (std::isnan(value)) return PadLeft("NAN", width);
  if (std::isinf(value)) return PadLeft(value < 0 ? "-INF" : "+INF", width);
  bool negative = std::signbit(value);
  long double magnitude = std::fabs(value);
  // glibc prints the exact binary value to as many digits as asked; a long
  // double has at most 16446 of them after the point, far more than the
  // values here need: 80 digits settle every tie that matters.
  char buffer[6000];
  std::snprintf(buffer, sizeof buffer, "%.80Lf", magnitude);
  std::string digits(buffer);
  size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string fraction = digits.substr(point + 1);
  // The value is first taken to the 18 significant digits an extended real
  // holds. A quotient such as 1 mile in 32 minutes is 1.875 exactly, but
  // computed in binary it lands a few units of the 20th digit below; read
  // to 18 digits it is the half it stands for and rounds away from zero.
  std::string all = whole + fraction;
  size_t first = all.find_first_not_of('0');
  if (first != std::string::npos && first + kSignificantDigits < all.size()) {
    size_t cut = first + kSignificantDigits;
    bool up = all[cut] >= '5';
    std::fill(all.begin() + static_cast<std::ptrdiff_t>(cut), all.end(), '0');
    if (up && RoundUpDigits(all, cut)) {
      all.insert(0, "1");
      ++point;
    }
    whole = all.substr(0, point);
    fraction = all.substr(point);
  }
  bool roundUp = fraction[static_cast<size_t>(decimals)] >= '5';
  std::string kept = whole + fraction.substr(0, static_cast<size_t>(decimals));
  if (roundUp && RoundUpDigits(kept, kept.size())) kept.insert(0, "1");
  std::string intPart = kept.substr(0, kept.size() - static_cast<size_t>(decimals));
  std::string text = intPart;
  if (decimals > 0) text += "." + kept.substr(intPart.size());
  bool allZero = text.find_first_not_of("0.") == std::string::npos;
  if (negative && !allZero) text.insert(0, "-");
  return PadLeft(text, width);
}

}  // namespace spokepad
