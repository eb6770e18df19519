// The times of GPX and TCX files: ISO 8601 as XML Schema's dateTime has it,
// 2024-05-01T07:30:00Z, with optional fractions of a second and a zone
// (Z, +02:00, -0500); a time without a zone is taken as UTC, as the GPX
// schema asks.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace spokepad {

// Seconds since 1970-01-01 UTC, fractions kept; none for a text that is not
// such a time.
std::optional<double> ParseIsoTime(std::string_view raw);

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day);

}  // namespace spokepad
