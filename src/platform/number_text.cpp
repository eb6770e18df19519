#include "platform/number_text.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace spokepad {

namespace {

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

std::string IntegerText(long long value, int width) { return PadLeft(std::to_string(value), width); }

std::string RealText(long double value, int width, int decimals) {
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
  bool roundUp = fraction[static_cast<size_t>(decimals)] >= '5';
  std::string kept = whole + fraction.substr(0, static_cast<size_t>(decimals));
  if (roundUp) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0) {
      if (kept[static_cast<size_t>(i)] == '9') {
        kept[static_cast<size_t>(i)] = '0';
        --i;
      } else {
        ++kept[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) kept.insert(0, "1");
  }
  std::string intPart = kept.substr(0, kept.size() - static_cast<size_t>(decimals));
  std::string text = intPart;
  if (decimals > 0) text += "." + kept.substr(intPart.size());
  bool allZero = text.find_first_not_of("0.") == std::string::npos;
  if (negative && !allZero) text.insert(0, "-");
  return PadLeft(text, width);
}

}  // namespace spokepad
