/*
 * Converts between code points and UTF-8 bytes, one character at a time. NextUtf8Character holds
 * the decoding rules, and the check, the count and the printable copy walk a text by passing it
 * their own index. On a malformed sequence the first two give up, while the copy writes a mark and
 * goes on.
 */
#include "platform/utf8.h"

namespace spokepad {

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    // The top bits go in the lead byte and six bits in each byte after it: 0xE9 becomes C3 A9.
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

// `at` must be below text.size(): the lead byte is read before any length is checked.
std::optional<char32_t> NextUtf8Character(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int length = 0;
  char32_t ch = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, ch = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, ch = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, ch = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (at + static_cast<size_t>(length) > text.size()) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + static_cast<size_t>(i));
    if ((next & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (next & 0x3F);
  }
  // Refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  if (ch < smallest || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  at += static_cast<size_t>(length);
  return ch;
}

bool IsUtf8(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    if (!NextUtf8Character(bytes, at)) return false;
  }
  return true;
}

std::optional<size_t> Utf8CharacterCount(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); ++count) {
    if (!NextUtf8Character(text, at)) return std::nullopt;
  }
  return count;
}

std::string PrintableUtf8(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t from = at;
    std::optional<char32_t> ch = NextUtf8Character(text, at);
    if (!ch) {
      shown += '?';
      // The failed decode left `at` in place, so one byte is stepped over here; without it the
      // loop would never end. E2 41 gives "?A".
      ++at;
    } else if (*ch < 0x20 || (*ch >= 0x7f && *ch < 0xa0)) {
      shown += '?';
    } else {
      shown.append(text.substr(from, at - from));
    }
  }
  return shown;
}

}  // namespace spokepad
