#include "terminal/sixel_encoder.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace spokepad {

namespace {

constexpr int kBandRows = 6;
constexpr char kFirstSixel = '?';  // the sixel of no pixel; the mask is added to it
constexpr int kColours = 16;
// How far ahead a colour's painting looks when it may choose between two
// sixels for a column: far enough to find the longer run, short enough to stay
// linear.
constexpr int kLookAhead = 32;

void AppendNumber(std::string& out, int n) {
  out += std::to_string(n);
}

// A run of one sixel: repeated by count when that is shorter.
void AppendRun(std::string& out, uint8_t mask, int count) {
  const char sixel = static_cast<char>(kFirstSixel + mask);
  if (count > 3) {
    out += '!';
    AppendNumber(out, count);
    out += sixel;
  } else {
    out.append(static_cast<size_t>(count), sixel);
  }
}

// One colour's pass over a band. Colours are painted in layers; a pixel that
// a later layer paints may be painted by this one too, as that is overwritten
// anyway. Of the sixels allowed for a column (from `own`, its own pixels, up
// to own | `later`) the pass keeps the one it is already repeating where it
// can, else takes whichever of the two extremes stays allowed the longer, so
// runs grow long and cheap.
void AppendLayer(std::string& out, const std::vector<uint8_t>& own,
                 const std::vector<uint8_t>& later, int width) {
  auto allowed = [&](int x, uint8_t mask) {
    return (own[x] & ~mask) == 0 && (mask & ~(own[x] | later[x])) == 0;
  };
  int last = width - 1;  // nothing needs painting after the last own pixel
  while (last >= 0 && own[last] == 0) --last;
  int runStart = 0;
  uint8_t runMask = 0;
  for (int x = 0; x <= last; ++x) {
    if (x > runStart && allowed(x, runMask)) continue;
    if (x > runStart) AppendRun(out, runMask, x - runStart);
    const uint8_t low = own[x];
    const uint8_t high = own[x] | later[x];
    auto reach = [&](uint8_t mask) {
      int n = 0;
      while (x + n <= last && n < kLookAhead && allowed(x + n, mask)) ++n;
      return n;
    };
    runMask = (low == high || reach(low) >= reach(high)) ? low : high;
    runStart = x;
  }
  if (last >= runStart) AppendRun(out, runMask, last + 1 - runStart);
}

// The size and the colour registers, one for each colour the image uses, in
// colour order; gives the register of each colour.
std::array<int, kColours> AppendHeader(std::string& out, const std::vector<uint8_t>& colours,
                                       int width, int height) {
  std::array<bool, kColours> used{};
  for (uint8_t c : colours) used[c & 15] = true;
  std::array<int, kColours> reg{};
  // Square pixels, unpainted ones left alone (there are none), the image's size.
  out += "\x1bP0;1;0q\"1;1;";
  AppendNumber(out, width);
  out += ';';
  AppendNumber(out, height);
  int registers = 0;
  for (int c = 0; c < kColours; ++c) {
    if (!used[c]) continue;
    reg[c] = registers++;
    out += '#';
    AppendNumber(out, reg[c]);
    out += ";2;";
    AppendNumber(out, SixelPercent(kPcColours[c].r));
    out += ';';
    AppendNumber(out, SixelPercent(kPcColours[c].g));
    out += ';';
    AppendNumber(out, SixelPercent(kPcColours[c].b));
  }
  return reg;
}

// The layers of one band of six rows: each colour's sixels, the order they
// are painted in and what the layers after each paint. The buffers are kept
// from band to band.
class BandLayers {
 public:
  explicit BandLayers(int width) : width_(width) {
    for (auto& m : masks_) m.assign(static_cast<size_t>(width), 0);
    for (auto& m : later_) m.resize(static_cast<size_t>(width));
  }

  void Read(const std::vector<uint8_t>& colours, int top, int rows) {
    // Only the colours of the band before need clearing.
    for (int i = 0; i < present_; ++i) {
      std::fill(masks_[order_[i]].begin(), masks_[order_[i]].end(), 0);
    }
    OrderColours(CountMasks(colours, top, rows));
    SumLaterLayers();
  }

  void Append(std::string& out, const std::array<int, kColours>& reg) const {
    for (int i = 0; i < present_; ++i) {
      if (i > 0) out += '$';
      out += '#';
      AppendNumber(out, reg[order_[i]]);
      AppendLayer(out, masks_[order_[i]], later_[i], width_);
    }
  }

 private:
  std::array<int, kColours> CountMasks(const std::vector<uint8_t>& colours, int top, int rows) {
    std::array<int, kColours> counts{};
    for (int r = 0; r < rows; ++r) {
      const uint8_t* row = colours.data() + static_cast<size_t>(top + r) * width_;
      const auto bit = static_cast<uint8_t>(1 << r);
      for (int x = 0; x < width_; ++x) {
        const int c = row[x] & 15;
        masks_[c][x] |= bit;
        ++counts[c];
      }
    }
    return counts;
  }

  // The commonest colour first, so it is painted as one run across the band;
  // the rest over it, the commoner before the rarer.
  void OrderColours(const std::array<int, kColours>& counts) {
    present_ = 0;
    for (int c = 0; c < kColours; ++c) {
      if (counts[c] > 0) order_[present_++] = c;
    }
    std::stable_sort(order_.begin(), order_.begin() + present_,
                     [&](int a, int b) { return counts[a] > counts[b]; });
  }

  // What the layers after each one paint, from the last layer back.
  void SumLaterLayers() {
    for (int i = present_ - 1; i >= 0; --i) {
      std::vector<uint8_t>& after = later_[i];
      if (i == present_ - 1) {
        std::fill(after.begin(), after.end(), 0);
        continue;
      }
      const uint8_t* next = masks_[order_[i + 1]].data();
      const uint8_t* afterNext = later_[i + 1].data();
      for (int x = 0; x < width_; ++x) after[x] = afterNext[x] | next[x];
    }
  }

  int width_;
  std::array<std::vector<uint8_t>, kColours> masks_;
  std::array<std::vector<uint8_t>, kColours> later_;
  std::array<int, kColours> order_{};
  int present_ = 0;
};

}  // namespace

int SixelPercent(uint8_t channel) {
  return (channel * 100 + 127) / 255;
}

std::string EncodeSixel(const std::vector<uint8_t>& colours, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  if (colours.size() != static_cast<size_t>(width) * height) {
    throw std::invalid_argument("a sixel image needs one colour per pixel");
  }
  std::string out;
  const std::array<int, kColours> reg = AppendHeader(out, colours, width, height);
  BandLayers layers(width);
  for (int top = 0; top < height; top += kBandRows) {
    layers.Read(colours, top, std::min(kBandRows, height - top));
    layers.Append(out, reg);
    if (top + kBandRows < height) out += '-';
  }
  out += "\x1b\\";
  return out;
}

}  // namespace spokepad
