// The decimal mark of a spreadsheet's numbers. A file of commas writes 12.3;
// a file of semicolons comes from where the comma is the decimal mark and
// writes 12,3, and there a point is the mark of thousands (1.234,5), so a
// number with the other mark than its file's could be read two ways and is
// no number at all.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace spokepad {

constexpr char DecimalMarkOf(char fieldSeparator) {
  return fieldSeparator == ';' ? ',' : '.';
}

// `text` with its decimal mark written as a point, as MilesFromText and the
// like read it; none when it holds the mark the file does not use.
inline std::optional<std::string> WithDecimalPoint(std::string_view text, char decimalMark) {
  const char otherMark = decimalMark == ',' ? '.' : ',';
  if (text.find(otherMark) != std::string_view::npos) return std::nullopt;
  std::string pointed(text);
  for (char& c : pointed) {
    if (c == decimalMark) c = '.';
  }
  return pointed;
}

// The example a message gives of a decimal number in the file's own form.
inline std::string DecimalExample(char decimalMark) {
  return std::string("12") + decimalMark + "3";
}

}  // namespace spokepad
