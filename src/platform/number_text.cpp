#include "platform/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/extended_real.h"
#include "platform/printed_real_text.h"

namespace spokepad {

namespace {

constexpr int kSignificantDigits = 18;  // what an extended real holds
// The exact path: at most this many decimals, and values from 2^-60 up to
// below 2^64, whose fraction has at most 124 bits: ten times it still fits
// in 128. Nothing the program works out comes near either end.
constexpr int kMaxDecimals = 20;
constexpr int kMaxFractionBits = 124;

// Adds one unit at the digit before `end`, carrying to the left; true when the
// carry ran off the front (all nines).
bool RoundUpDigits(char* digits, int end) {
  for (int i = end; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

// Digits of a magnitude below 2^64, from the leading digit of its whole part
// through the 19th significant digit (the first one the rounding to 18 drops),
// exact: the whole part by integer division, the fraction one digit at a time
// by multiplying it by ten.
struct LeadingDigits {
  char digits[72];
  int count = 0;
  int point = 0;  // digits before the decimal point ("0" for a value below 1)
  int first = 0;  // index of the first digit other than 0
};

// The fraction's digits, one at a time: ten times the fraction's bits, the
// digit is what passes the point. `Bits` holds ten times the fraction.
template <typename Bits>
void FractionDigits(LeadingDigits& d, Bits fraction, int fractionBits) {
  const Bits mask = (Bits{1} << fractionBits) - 1;
  while (d.first < 0 || d.count <= d.first + kSignificantDigits) {
    fraction *= 10;
    const int digit = static_cast<int>(fraction >> fractionBits);
    fraction &= mask;
    if (d.first < 0 && digit != 0) d.first = d.count;
    d.digits[d.count++] = static_cast<char>('0' + digit);
  }
}

LeadingDigits DigitsOf(uint64_t significand, int fractionBits) {
  LeadingDigits d;
  const uint64_t whole = fractionBits >= 64 ? 0 : significand >> fractionBits;
  d.count = static_cast<int>(std::to_chars(d.digits, d.digits + 20, whole).ptr - d.digits);
  d.point = d.count;
  d.first = whole != 0 ? 0 : -1;
  // Ten times a fraction of up to 60 bits still fits in 64.
  if (fractionBits <= 60) {
    const uint64_t fraction = significand & ((uint64_t{1} << fractionBits) - 1);
    FractionDigits<uint64_t>(d, fraction, fractionBits);
  } else {
    using Wide = unsigned __int128;
    const Wide fraction = Wide{significand} & ((Wide{1} << fractionBits) - 1);
    FractionDigits<Wide>(d, fraction, fractionBits);
  }
  return d;
}

// The value's digits taken to 18 significant digits, halves away from zero;
// none outside the range of the exact path.
std::optional<LeadingDigits> SignificantDigits(const ExtendedParts& parts) {
  LeadingDigits d;
  if (parts.significand == 0 && parts.exponent == 0) {
    d.digits[0] = '0';
    d.count = d.point = 1;
    return d;
  }
  const int fractionBits = ExtendedParts::kExponentBias + 63 - parts.exponent;
  if (parts.exponent == 0 || (parts.significand >> 63) == 0) return std::nullopt;
  if (fractionBits < 0 || fractionBits > kMaxFractionBits) return std::nullopt;
  d = DigitsOf(parts.significand, fractionBits);
  // To 18 significant digits; the digits after them are zeros from here on.
  const int cut = d.first + kSignificantDigits;
  const bool up = d.digits[cut] >= '5';
  d.count = cut;
  if (up && RoundUpDigits(d.digits, cut)) {
    for (int i = d.count; i > 0; --i) d.digits[i] = d.digits[i - 1];
    d.digits[0] = '1';
    ++d.count;
    ++d.point;
  }
  return d;
}

// The digits taken to `decimals`, halves away from zero, right-aligned in
// `width`; a value that rounds to zero has no minus sign.
void AppendRoundedDigits(std::string& out, const LeadingDigits& d, bool negative, int width,
                         int decimals) {
  const int end = d.point + decimals;  // the digits kept
  const auto digitAt = [&](int i) { return i < d.count ? d.digits[i] : '0'; };
  char kept[96];
  for (int i = 0; i < end; ++i) kept[i + 1] = digitAt(i);
  int start = 1;
  if (digitAt(end) >= '5' && RoundUpDigits(kept + 1, end)) {
    kept[0] = '1';
    start = 0;
  }
  const int wholeEnd = end + 1 - decimals;
  bool allZero = true;
  for (int i = start; i < end + 1; ++i) allZero = allZero && kept[i] == '0';
  const bool minus = negative && !allZero;
  const int length = (minus ? 1 : 0) + (wholeEnd - start) + (decimals > 0 ? decimals + 1 : 0);
  if (length < width) out.append(static_cast<size_t>(width - length), ' ');
  if (minus) out.push_back('-');
  out.append(kept + start, kept + wholeEnd);
  if (decimals > 0) {
    out.push_back('.');
    out.append(kept + wholeEnd, kept + end + 1);
  }
}

// The quick path covers what the reports print: few decimals, and values
// whose 18 significant digits reach past the decimals kept.
constexpr int kQuickMostDecimals = 8;
// Room for the longest quick text (a sign, 17 whole digits, the point and 8
// decimals) and for the padding of every width the reports use.
constexpr int kQuickTextSize = kQuickRealTextRoom;
constexpr int kPrefilledPadding = 16;
constexpr uint64_t kPowersOfTen[] = {1,
                                     10,
                                     100,
                                     1000,
                                     10000,
                                     100000,
                                     1000000,
                                     10000000,
                                     100000000,
                                     1000000000,
                                     10000000000,
                                     100000000000,
                                     1000000000000,
                                     10000000000000,
                                     100000000000000,
                                     1000000000000000,
                                     10000000000000000,
                                     100000000000000000};

// Decimal digits of n below 10^17 (none for 0): from its bit width, log10(2) taken as
// 1233/4096, then one comparison to correct it.
int DigitCount(uint64_t n) {
  const int guess = (static_cast<int>(std::bit_width(n)) * 1233) >> 12;
  return guess + (n >= kPowersOfTen[guess] ? 1 : 0);
}

// The last two digits of `rest` written before `first`, taken off `rest`:
// one division by 100 for each pair, half the chain of divisions by ten.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* PrependTwoDigits(char* first, uint64_t& rest) {
  const uint64_t pair = rest % 100;
  rest /= 100;
  first -= 2;
  std::memcpy(first, kDigitPairs + 2 * pair, 2);
  return first;
}

char* PrependDigit(char* first, uint64_t& rest) {
  *--first = static_cast<char>('0' + rest % 10);
  rest /= 10;
  return first;
}

// `scaled` times 2^-fractionBits rounded to a whole number with halves up,
// where the fraction may take more than 64 bits (a value below 1); none
// where the rounding to 18 significant digits, `between` digits or more
// after the last one kept, may carry into it (see MakeQuickText).
std::optional<uint64_t> WidelyRounded(unsigned __int128 scaled, int fractionBits, int between) {
  using Wide = unsigned __int128;
  Wide kept = scaled >> fractionBits;
  if (fractionBits > 0) {
    const Wide half = Wide{1} << (fractionBits - 1);
    const Wide fraction = scaled & ((half << 1) - 1);
    const int shift = std::min(3 * between, 127);
    if (fraction >= half) {
      ++kept;
    } else if (half - fraction <= (half >> shift)) {
      return std::nullopt;
    }
  }
  return static_cast<uint64_t>(kept);
}

// The same text as the digit-by-digit path with one multiplication: the
// value times 10^decimals, its whole part kept and its fraction deciding
// the last digit. The rounding to 18 significant digits first can only
// matter when that fraction lies just below one half (its digits 4999...
// up to the 18th, the next one 5 or more); there, and outside the range
// above, none and nothing made. The text is made right to left ending at
// `end`, with kQuickTextSize characters of room before it, padded to `width`
// as far as that room goes; gives its first character.
char* MakeQuickText(char* const end, const ExtendedParts& parts, int width, int decimals) {
  if (decimals > kQuickMostDecimals) return nullptr;
  if (parts.exponent == 0 || (parts.significand >> 63) == 0) return nullptr;
  const int fractionBits = ExtendedParts::kExponentBias + 63 - parts.exponent;
  if (fractionBits < 0 || fractionBits > kMaxFractionBits) return nullptr;
  const uint64_t whole = fractionBits >= 64 ? 0 : parts.significand >> fractionBits;
  // The 18 digits must end at least one digit after the decimals kept.
  if (whole >= kPowersOfTen[17 - decimals]) return nullptr;

  using Wide = unsigned __int128;
  const Wide scaled = Wide{parts.significand} * kPowersOfTen[decimals];
  // The digits between the last one kept and the last of the 18: at
  // least this many. Below one half by no more than 10^-digits of it,
  // the 18-digit rounding may carry into the kept ones. 10^n >= 2^(3n).
  const int between = 18 - decimals - DigitCount(whole);
  uint64_t rest = 0;
  if (fractionBits > 0 && fractionBits < 64) {
    // A value of 1 or more, as nearly every one a report shows: the
    // fraction lies in the product's low half, and each step takes 64 bits.
    const auto low = static_cast<uint64_t>(scaled);
    const auto high = static_cast<uint64_t>(scaled >> 64);
    rest = (high << (64 - fractionBits)) | (low >> fractionBits);
    const uint64_t half = uint64_t{1} << (fractionBits - 1);
    const uint64_t fraction = low & ((half << 1) - 1);
    // Shifted by 64 or more, half is nothing and no fraction lies that close.
    const int shift = 3 * between;
    if (fraction >= half) {
      ++rest;
    } else if (shift < 64 && half - fraction <= (half >> shift)) {
      return nullptr;
    }
  } else {
    const std::optional<uint64_t> kept = WidelyRounded(scaled, fractionBits, between);
    if (!kept) return nullptr;
    rest = *kept;
  }
  const bool minus = parts.negative && rest != 0;
  // Spaces laid under the digits in one store: the widths the reports use
  // are padded by taking the text's start back over them.
  std::memset(end - kPrefilledPadding, ' ', kPrefilledPadding);
  char* first = end;
  int decimalsLeft = decimals;
  for (; decimalsLeft >= 2; decimalsLeft -= 2) first = PrependTwoDigits(first, rest);
  if (decimalsLeft == 1) first = PrependDigit(first, rest);
  if (decimals > 0) *--first = '.';
  while (rest >= 100) first = PrependTwoDigits(first, rest);
  first = rest >= 10 ? PrependTwoDigits(first, rest) : PrependDigit(first, rest);
  if (minus) *--first = '-';
  const int room = std::min(width, kQuickTextSize);
  if (room <= kPrefilledPadding) return std::min(first, end - room);
  while (end - first < room) *--first = ' ';
  return first;
}

// The text is made right to left in one buffer and appended at once: a
// report makes four of these a line, millions of times.
bool AppendRealTextQuickly(std::string& out, const ExtendedParts& parts, int width, int decimals) {
  char text[kQuickTextSize];
  char* const end = text + kQuickTextSize;
  const char* const first = MakeQuickText(end, parts, width, decimals);
  if (first == nullptr) return false;
  const auto length = static_cast<int>(end - first);
  if (width > length) out.append(static_cast<size_t>(width - length), ' ');
  out.append(first, static_cast<size_t>(length));
  return true;
}

}  // namespace

bool AppendRealTextDigitByDigit(std::string& out, long double value, int width, int decimals) {
  if (decimals > kMaxDecimals) return false;
  const ExtendedParts parts = ExtendedParts::Of(value);
  if (!parts.IsFinite()) return false;
  const std::optional<LeadingDigits> digits = SignificantDigits(parts);
  if (!digits) return false;
  AppendRoundedDigits(out, *digits, parts.negative, width, decimals);
  return true;
}

namespace {

// The text as the printf path gives it, without printf, appended to `out`:
// the value taken to 18 significant digits, then to `decimals`, each time
// with halves away from zero. False (nothing appended) outside the range of
// the exact path.
bool AppendExactRealText(std::string& out, long double value, int width, int decimals) {
  const ExtendedParts parts = ExtendedParts::Of(value);
  if (parts.IsFinite() && AppendRealTextQuickly(out, parts, width, decimals)) return true;
  return AppendRealTextDigitByDigit(out, value, width, decimals);
}

}  // namespace

std::string IntegerText(long long value, int width) {
  std::string text;
  AppendIntegerText(text, value, width);
  return text;
}

std::string RealText(long double value, int width, int decimals) {
  std::string text;
  AppendRealText(text, value, width, decimals);
  return text;
}

char* WriteIntegerText(char* at, long long value, int width) {
  if (width > kWidestWrittenInteger) return nullptr;
  // Nearly every integer a report shows is a date or a time of two digits.
  if (value >= 0 && value < 100 && width <= 2) {
    if (value < 10) {
      if (width == 2) *at++ = ' ';
      *at++ = static_cast<char>('0' + value);
      return at;
    }
    std::memcpy(at, kDigitPairs + 2 * value, 2);
    return at + 2;
  }
  char digits[24];
  const int length =
      static_cast<int>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  for (int pad = width - length; pad > 0; --pad) *at++ = ' ';
  std::memcpy(at, digits, static_cast<size_t>(length));
  return at + length;
}

void AppendIntegerText(std::string& out, long long value, int width) {
  char digits[24];
  const int length =
      static_cast<int>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  if (length < width) out.append(static_cast<size_t>(width - length), ' ');
  out.append(digits, static_cast<size_t>(length));
}

void AppendRealText(std::string& out, long double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  if (!AppendExactRealText(out, value, width, decimals))
    out += PrintedRealText(value, width, decimals);
}

char* WriteRealTextQuickly(char* at, const ExtendedParts& value, int width, int decimals) {
  if (width > kQuickTextSize || !value.IsFinite()) return nullptr;
  // Made at the middle of twice the room, so that the room's worth copied
  // from its first character stays inside: one copy of a known size.
  char text[2 * kQuickTextSize];
  char* const end = text + kQuickTextSize;
  const char* const first = MakeQuickText(end, value, width, std::max(decimals, 0));
  if (first == nullptr) return nullptr;
  std::memcpy(at, first, kQuickTextSize);
  return at + (end - first);
}

void AppendRealText(std::string& out, const ExtendedParts& value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  if (value.IsFinite() && AppendRealTextQuickly(out, value, width, decimals)) return;
  AppendRealText(out, value.Value(), width, decimals);
}

}  // namespace spokepad
