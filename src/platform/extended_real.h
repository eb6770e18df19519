// The parts of an extended real (the x87 80-bit long double): sign, biased
// exponent and the 64-bit significand with its explicit leading bit. Working
// on these directly lets the number code round and print exactly with
// integer operations instead of the floating-point library. Inline: the
// running totals of a long diary take these apart and back millions of times.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace spokepad {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the number code reads long double as the x87 extended format");

struct ExtendedParts {
  static constexpr int kExponentBias = 16383;
  static constexpr int kMaxExponent = 0x7FFF;  // infinities and NaNs

  bool negative = false;
  int exponent = 0;          // biased; 0 for zero and subnormal values
  uint64_t significand = 0;  // bit 63 is the leading 1 of a normal value

  // value = significand * 2^(exponent - kExponentBias - 63) for a normal value.
  // The 80 bits lie in the first ten bytes: the significand little-endian,
  // then the exponent with the sign in its top bit.
  static ExtendedParts Of(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof bytes);
    ExtendedParts parts;
    std::memcpy(&parts.significand, bytes, 8);
    const unsigned top = bytes[8] | (unsigned{bytes[9]} << 8);
    parts.negative = (top & 0x8000) != 0;
    parts.exponent = static_cast<int>(top & 0x7FFF);
    return parts;
  }

  long double Value() const {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    const unsigned top = (static_cast<unsigned>(exponent) & 0x7FFF) | (negative ? 0x8000U : 0U);
    bytes[8] = static_cast<unsigned char>(top);
    bytes[9] = static_cast<unsigned char>(top >> 8);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }

  bool IsFinite() const { return exponent != kMaxExponent; }
  bool IsZero() const { return exponent == 0 && significand == 0; }
  // Zero or a normal value: what the integer arithmetic below takes.
  bool IsPlain() const {
    return IsZero() || (exponent != 0 && IsFinite() && (significand >> 63) != 0);
  }
};

namespace extended_detail {

using Wide = unsigned __int128;

// Shifts right, folding every bit shifted out into the lowest bit, so that
// the rounding still sees that something lay below.
inline Wide ShiftRightSticky(Wide value, int shift) {
  if (shift <= 0) return value;
  if (shift >= 128) return value != 0 ? 1 : 0;
  const Wide lost = value & ((Wide{1} << shift) - 1);
  return (value >> shift) | (lost != 0 ? 1 : 0);
}

inline int LeadingZeros(Wide value) {
  const uint64_t high = static_cast<uint64_t>(value >> 64);
  if (high != 0) return std::countl_zero(high);
  return 64 + std::countl_zero(static_cast<uint64_t>(value));
}

}  // namespace extended_detail

// a + b as the x87 adds them (64 significant bits, halves to even), worked
// out with integer operations. None unless both are plain and the sum is
// too: for an overflow, a subnormal or no number the hardware decides.
inline std::optional<ExtendedParts> AddExtended(const ExtendedParts& a, const ExtendedParts& b) {
  using namespace extended_detail;
  if (!a.IsPlain() || !b.IsPlain()) return std::nullopt;
  if (a.IsZero() && b.IsZero()) {
    ExtendedParts zero;
    zero.negative = a.negative && b.negative;  // -0 only from -0 + -0
    return zero;
  }
  if (b.IsZero()) return a;
  if (a.IsZero()) return b;
  // The larger magnitude first; its sign is the sum's (unless it cancels).
  const bool aLarger =
      a.exponent > b.exponent || (a.exponent == b.exponent && a.significand >= b.significand);
  const ExtendedParts& large = aLarger ? a : b;
  const ExtendedParts& small = aLarger ? b : a;
  // The leading bit at 126: one bit of room for a carry, 63 below the 64 kept.
  const Wide big = Wide{large.significand} << 63;
  const Wide little =
      ShiftRightSticky(Wide{small.significand} << 63, large.exponent - small.exponent);
  int exponent = large.exponent;
  Wide sum = 0;
  if (large.negative == small.negative) {
    sum = big + little;
    if ((sum >> 127) != 0) {
      sum = ShiftRightSticky(sum, 1);
      ++exponent;
    }
  } else {
    sum = big - little;
    if (sum == 0) return ExtendedParts{};  // an exact cancellation is +0
    const int shift = LeadingZeros(sum) - 1;
    sum <<= shift;
    exponent -= shift;
  }
  uint64_t significand = static_cast<uint64_t>(sum >> 63);
  const Wide rest = sum & ((Wide{1} << 63) - 1);
  const Wide half = Wide{1} << 62;
  if (rest > half || (rest == half && (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {  // carried out of the top
      significand = uint64_t{1} << 63;
      ++exponent;
    }
  }
  if (exponent <= 0 || exponent >= ExtendedParts::kMaxExponent) return std::nullopt;
  ExtendedParts result;
  result.negative = large.negative;
  result.exponent = exponent;
  result.significand = significand;
  return result;
}

}  // namespace spokepad
