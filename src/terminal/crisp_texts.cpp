#include "terminal/crisp_texts.h"

#include <algorithm>
#include <array>
#include <optional>

#include "graphics/fonts/bitmap_font_8x8.h"
#include "platform/pc_palette.h"

namespace spokepad {

namespace {

constexpr int kGlyphCells = 8;
constexpr int kBitmapFont = 0;
constexpr int kVertical = 1;

unsigned char GlyphOf(char c) {
  const auto u = static_cast<unsigned char>(c);
  return HasBitmapGlyph(u) ? u : static_cast<unsigned char>('?');
}

// Calls plot(x, y) for the top left of every lit font pixel of the text laid
// out from a box whose left, top and bottom are given, each font pixel a
// block of `m` x `m`; vertical text reads upwards from the bottom, each glyph
// turned a quarter left.
template <typename Plot>
void ForEachGlyphPixel(const DrawnText& text, int64_t left, int64_t top, int64_t bottom, int m,
                       Plot plot) {
  const bool vertical = text.direction == kVertical;
  int64_t along = 0;
  for (char c : text.text) {
    const unsigned char glyph = GlyphOf(c);
    for (int row = 0; row < kGlyphCells; ++row) {
      const uint8_t bits = BitmapGlyphRow(glyph, row);
      for (int col = 0; col < kGlyphCells; ++col) {
        if ((bits & (0x80 >> col)) == 0) continue;
        const int64_t u = along + int64_t(col) * m;
        const int64_t v = int64_t(row) * m;
        if (vertical) {
          plot(left + v, bottom - u - (m - 1));
        } else {
          plot(left + u, top + v);
        }
      }
    }
    along += int64_t(kGlyphCells) * m;
  }
}

struct Candidate {
  size_t index;
  uint8_t background;
};

// A text of the 8x8 font that reaches into the frame.
bool IsBitmapTextInFrame(const Framebuffer& frame, const DrawnText& t) {
  if (t.font != kBitmapFont || t.size < 1 || t.text.empty()) return false;
  return !(t.right < 0 || t.bottom < 0 || t.left >= frame.width || t.top >= frame.height);
}

// The pixels of a text's glyphs inside the frame; nothing when any of them
// shows another colour than the text's (something was drawn over it).
std::optional<std::vector<size_t>> WholeGlyphPixels(const Framebuffer& frame, const DrawnText& t) {
  const uint8_t colour = ShownColour(frame, t.colour);
  bool whole = true;
  std::vector<size_t> pixels;
  ForEachGlyphPixel(t, t.left, t.top, t.bottom, t.size, [&](int64_t x0, int64_t y0) {
    for (int64_t y = y0; y < y0 + t.size; ++y) {
      for (int64_t x = x0; x < x0 + t.size; ++x) {
        if (!frame.Contains(static_cast<int>(x), static_cast<int>(y))) continue;
        if (ShownColour(frame, frame.At(int(x), int(y))) != colour) whole = false;
        pixels.push_back(static_cast<size_t>(y) * frame.width + static_cast<size_t>(x));
      }
    }
  });
  if (!whole) return std::nullopt;
  return pixels;
}

// The commonest colour of the pixels of a text's box that are not marked.
// Marks of texts found earlier in the box are not its background either; a
// box all glyphs stands on black.
uint8_t BackgroundOfBox(const Framebuffer& frame, const DrawnText& t,
                        const std::vector<uint8_t>& marked) {
  std::array<int, 16> counts{};
  const int64_t x0 = std::max<int64_t>(t.left, 0);
  const int64_t x1 = std::min<int64_t>(t.right, frame.width - 1);
  const int64_t y0 = std::max<int64_t>(t.top, 0);
  const int64_t y1 = std::min<int64_t>(t.bottom, frame.height - 1);
  for (int64_t y = y0; y <= y1; ++y) {
    for (int64_t x = x0; x <= x1; ++x) {
      const size_t p = static_cast<size_t>(y) * frame.width + static_cast<size_t>(x);
      if (!marked[p]) ++counts[ShownColour(frame, frame.pixels[p])];
    }
  }
  int background = 0;
  for (int c = 1; c < 16; ++c) {
    if (counts[c] > counts[background]) background = c;
  }
  return static_cast<uint8_t>(background);
}

// The texts of the 8x8 font still whole in the frame, each with the
// commonest colour of its box's other pixels; their glyph pixels marked.
std::vector<Candidate> WholeBitmapTexts(const Framebuffer& frame, std::vector<uint8_t>& marked) {
  std::vector<Candidate> found;
  for (size_t i = 0; i < frame.texts.size(); ++i) {
    const DrawnText& t = frame.texts[i];
    if (!IsBitmapTextInFrame(frame, t)) continue;
    const std::optional<std::vector<size_t>> pixels = WholeGlyphPixels(frame, t);
    if (!pixels) continue;
    for (size_t p : *pixels) marked[p] = 1;
    found.push_back({i, BackgroundOfBox(frame, t, marked)});
  }
  return found;
}

// The pixels [first, last) of the frame each patch covers: at least one.
struct PatchSpan {
  int first;
  int last;
};

// The spans of `count` patches across `size` pixels.
std::vector<PatchSpan> PatchSpans(int count, int size) {
  std::vector<PatchSpan> spans(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int first = static_cast<int>(static_cast<long long>(i) * size / count);
    const int next = static_cast<int>(static_cast<long long>(i + 1) * size / count);
    spans[static_cast<size_t>(i)] = {first, std::min(size, std::max(first + 1, next))};
  }
  return spans;
}

// The pixels of one patch of a picture of the frame's colours.
struct Patch {
  const std::vector<uint8_t>& colours;
  int frameWidth;
  PatchSpan xs;
  PatchSpan ys;

  template <typename Visit>
  void ForEachColour(Visit visit) const {
    for (int y = ys.first; y < ys.last; ++y) {
      const uint8_t* row = colours.data() + static_cast<size_t>(y) * frameWidth;
      for (int x = xs.first; x < xs.last; ++x) visit(row[x]);
    }
  }
};

// The commonest colour other than black of a patch; black when it holds no
// other. Most patches hold one colour besides black; only a mixed one is
// counted out.
uint8_t CommonestColourOf(const Patch& patch) {
  uint8_t only = 0;
  bool mixed = false;
  patch.ForEachColour([&](uint8_t c) {
    if (c == 0 || c == only) return;
    mixed = mixed || only != 0;
    only = c;
  });
  if (!mixed) return only;
  std::array<int, 16> counts{};
  patch.ForEachColour([&](uint8_t c) { ++counts[c]; });
  only = 1;
  for (int c = 2; c < 16; ++c) {
    if (counts[c] > counts[only]) only = static_cast<uint8_t>(c);
  }
  return only;
}

// Each picture pixel the commonest colour other than black of its patch,
// leaving out the marked pixels.
std::vector<uint8_t> ReducePatches(const Framebuffer& frame, const std::vector<uint8_t>& marked,
                                   int width, int height) {
  // The frame's colours with the left-out pixels as black: black only
  // counts where a patch has nothing else, so that is leaving them out.
  std::vector<uint8_t> plain(frame.pixels.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    plain[i] = marked[i] ? 0 : ShownColour(frame, frame.pixels[i]);
  }
  std::vector<uint8_t> out(static_cast<size_t>(width) * height, 0);
  const std::vector<PatchSpan> columns = PatchSpans(width, frame.width);
  const std::vector<PatchSpan> rows = PatchSpans(height, frame.height);
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      const Patch patch{plain, frame.width, columns[static_cast<size_t>(px)],
                        rows[static_cast<size_t>(py)]};
      out[static_cast<size_t>(py) * width + px] = CommonestColourOf(patch);
    }
  }
  return out;
}

bool Overlap(const PlacedText& a, const PlacedText& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The box's new place: its centre scaled, the text at a whole magnification
// of the font (never below one), kept inside the picture where it fits.
PlacedText Place(const Framebuffer& frame, const DrawnText& t, int width, int height) {
  PlacedText p;
  const long double sx = static_cast<long double>(width) / frame.width;
  const long double sy = static_cast<long double>(height) / frame.height;
  p.magnification = std::max(1, static_cast<int>(t.size * std::min(sx, sy)));
  const int64_t boxWidth = (t.right - t.left + 1) / t.size * p.magnification;
  const int64_t boxHeight = (t.bottom - t.top + 1) / t.size * p.magnification;
  const long double cx = (t.left + t.right + 1) / 2.0L * sx;
  const long double cy = (t.top + t.bottom + 1) / 2.0L * sy;
  auto start = [](long double centre, int64_t size, int limit) {
    int64_t at = static_cast<int64_t>(centre - size / 2.0L + 0.5L);
    if (at + size > limit) at = limit - size;
    return std::max<int64_t>(at, 0);
  };
  const int64_t left = start(cx, boxWidth, width);
  const int64_t top = start(cy, boxHeight, height);
  p.left = static_cast<int>(left);
  p.top = static_cast<int>(top);
  p.right = static_cast<int>(left + boxWidth - 1);
  p.bottom = static_cast<int>(top + boxHeight - 1);
  return p;
}

PlacedText Shifted(PlacedText p, int dx, int dy) {
  p.left += dx;
  p.right += dx;
  p.top += dy;
  p.bottom += dy;
  return p;
}

// Where a text goes when its own place meets a text placed before it: the
// nearest place straight across or up and down, up to its own size away,
// that is free and inside the picture (at small sizes a date label and the
// scale's bottom label would otherwise meet). False when there is none.
bool MoveToNearestFreePlace(PlacedText& p, const std::vector<PlacedText>& shown, int width,
                            int height) {
  auto free = [&](const PlacedText& q) {
    return q.left >= 0 && q.top >= 0 && q.right < width && q.bottom < height &&
           std::none_of(shown.begin(), shown.end(),
                        [&](const PlacedText& other) { return Overlap(q, other); });
  };
  if (free(p)) return true;
  const int reach = std::max(p.right - p.left, p.bottom - p.top) + 1;
  for (int d = 1; d <= reach; ++d) {
    for (const PlacedText& q :
         {Shifted(p, d, 0), Shifted(p, -d, 0), Shifted(p, 0, d), Shifted(p, 0, -d)}) {
      if (free(q)) {
        p = q;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::vector<uint8_t> CrispTextPixels(const Framebuffer& frame, const PlacedText& placed) {
  const DrawnText& t = frame.texts[placed.index];
  const int w = placed.right - placed.left + 1;
  const int h = placed.bottom - placed.top + 1;
  std::vector<uint8_t> box(static_cast<size_t>(w) * h, placed.background);
  const uint8_t colour = ShownColour(frame, t.colour);
  const int m = placed.magnification;
  ForEachGlyphPixel(t, 0, 0, h - 1, m, [&](int64_t x0, int64_t y0) {
    for (int64_t y = y0; y < y0 + m; ++y) {
      for (int64_t x = x0; x < x0 + m; ++x) {
        if (x >= 0 && y >= 0 && x < w && y < h) box[static_cast<size_t>(y) * w + x] = colour;
      }
    }
  });
  return box;
}

std::vector<uint8_t> ScaleDownWithCrispTexts(const Framebuffer& frame, int width, int height,
                                             std::vector<PlacedText>* placed) {
  if (placed) placed->clear();
  if (width <= 0 || height <= 0) return {};
  if (frame.width <= 0 || frame.height <= 0) {
    return std::vector<uint8_t>(static_cast<size_t>(width) * height, 0);
  }
  std::vector<uint8_t> marked(frame.pixels.size(), 0);
  std::vector<Candidate> candidates = WholeBitmapTexts(frame, marked);

  // One that would meet one placed before it moves aside; one with no room
  // anywhere near stays in the reduction.
  std::vector<PlacedText> shown;
  for (const Candidate& c : candidates) {
    PlacedText p = Place(frame, frame.texts[c.index], width, height);
    p.index = c.index;
    p.background = c.background;
    if (MoveToNearestFreePlace(p, shown, width, height)) {
      shown.push_back(p);
      continue;
    }
    const DrawnText& t = frame.texts[c.index];
    ForEachGlyphPixel(t, t.left, t.top, t.bottom, t.size, [&](int64_t x0, int64_t y0) {
      for (int64_t y = y0; y < y0 + t.size; ++y) {
        for (int64_t x = x0; x < x0 + t.size; ++x) {
          if (frame.Contains(static_cast<int>(x), static_cast<int>(y))) {
            marked[static_cast<size_t>(y) * frame.width + static_cast<size_t>(x)] = 0;
          }
        }
      }
    });
  }

  std::vector<uint8_t> out = ReducePatches(frame, marked, width, height);
  for (const PlacedText& p : shown) {
    const std::vector<uint8_t> box = CrispTextPixels(frame, p);
    const int w = p.right - p.left + 1;
    for (int y = p.top; y <= p.bottom; ++y) {
      std::copy_n(box.data() + static_cast<size_t>(y - p.top) * w, w,
                  out.data() + static_cast<size_t>(y) * width + p.left);
    }
  }
  if (placed) *placed = std::move(shown);
  return out;
}

}  // namespace spokepad
