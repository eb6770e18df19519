/*
 * Decodes a sixel image strictly, so that a test can check which colour register each pixel was
 * painted with. DecodeSixel skips to ESC P, demands the raster attributes, sizes the picture from
 * them and then takes the data byte by byte through Reader. The first problem sets error and ends
 * the decoding, so the other fields count only when error is empty.
 */
#include "support/sixel_decoder.h"

#include <cctype>

namespace spokepad::test {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}
  bool AtEnd() const { return at_ >= s_.size(); }
  char Peek() const { return AtEnd() ? '\0' : s_[at_]; }
  char Take() { return AtEnd() ? '\0' : s_[at_++]; }
  bool TakeIf(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  // A decimal number, or -1 when none stands here.
  int Number() {
    if (!std::isdigit(static_cast<unsigned char>(Peek()))) return -1;
    long v = 0;
    while (std::isdigit(static_cast<unsigned char>(Peek()))) {
      v = v * 10 + (Take() - '0');
      // Capping at each digit keeps a long run of digits from overflowing.
      if (v > 100000) v = 100000;
    }
    return static_cast<int>(v);
  }
  // Numbers separated by semicolons.
  std::vector<int> Numbers() {
    // The result has at least one element, so n[0] may be read unchecked; a missing number is -1,
    // as in "1;;3", which gives 1, -1, 3.
    std::vector<int> out{Number()};
    while (TakeIf(';')) out.push_back(Number());
    return out;
  }

 private:
  std::string_view s_;
  size_t at_ = 0;
};

}  // namespace

DecodedSixel DecodeSixel(std::string_view bytes) {
  DecodedSixel d;
  const size_t start = bytes.find("\x1bP");
  if (start == std::string_view::npos) {
    d.error = "no ESC P";
    return d;
  }
  Reader r(bytes.substr(start + 2));
  r.Numbers();
  if (!r.TakeIf('q')) {
    d.error = "no q after the parameters";
    return d;
  }
  if (!r.TakeIf('"')) {
    d.error = "no raster attributes";
    return d;
  }
  const std::vector<int> raster = r.Numbers();
  if (raster.size() != 4 || raster[0] != 1 || raster[1] != 1 || raster[2] <= 0 || raster[3] <= 0) {
    d.error = "raster attributes are not 1;1;width;height";
    return d;
  }
  d.width = raster[2];
  d.height = raster[3];
  // Here -1 marks a pixel that was not painted.
  d.registers.assign(static_cast<size_t>(d.width) * d.height, -1);

  int colour = -1;
  int x = 0;
  int bandTop = 0;
  auto paint = [&](int mask, int count) {
    if (colour < 0) {
      d.error = "painted before choosing a colour";
      return;
    }
    // Bit 0 is the top row of the band: 'A' is 2 above '?', so it paints only the second row. With
    // a height of 8, the band starting at row 6 may use bits 0 and 1 only. An empty column still
    // moves x on.
    for (int i = 0; i < count; ++i, ++x) {
      for (int bit = 0; bit < 6; ++bit) {
        if ((mask & (1 << bit)) == 0) continue;
        const int y = bandTop + bit;
        if (x >= d.width || y >= d.height) {
          d.error = "painted outside the declared size";
          return;
        }
        d.registers[static_cast<size_t>(y) * d.width + x] = colour;
      }
    }
  };
  while (d.error.empty()) {
    if (r.AtEnd()) {
      d.error = "no ESC backslash at the end";
      break;
    }
    const char c = r.Take();
    if (c == '\x1b') {
      if (!r.TakeIf('\\')) d.error = "ESC without backslash";
      break;
    }
    if (c >= '?' && c <= '~') {
      paint(c - '?', 1);
    } else if (c == '!') {
      const int count = r.Number();
      const char s = r.Take();
      if (count < 1 || s < '?' || s > '~') {
        d.error = "a bad repeat";
      } else {
        paint(s - '?', count);
      }
    } else if (c == '#') {
      const std::vector<int> n = r.Numbers();
      if (n[0] < 0) {
        d.error = "# without a number";
      } else if (n.size() == 1) {
        // "#1" selects a register that must already exist, while "#1;2;100;0;0" defines it as red
        // and selects it as well.
        if (!d.palette.contains(n[0])) d.error = "a colour chosen before it was defined";
        colour = n[0];
      } else if (n.size() == 5 && n[1] == 2 && n[2] >= 0 && n[2] <= 100 && n[3] >= 0 &&
                 n[3] <= 100 && n[4] >= 0 && n[4] <= 100) {
        d.palette[n[0]] = {n[2], n[3], n[4]};
        ++d.definitions;
        colour = n[0];
      } else {
        d.error = "a colour definition that is not RGB in percent";
      }
    } else if (c == '$') {
      // Back to the left edge of the same band, so another colour can be added to it; '-' moves on
      // to the next six rows.
      x = 0;
    } else if (c == '-') {
      x = 0;
      bandTop += 6;
    } else {
      d.error = std::string("an unexpected byte ") + std::to_string(static_cast<unsigned char>(c));
    }
  }
  return d;
}

}  // namespace spokepad::test
