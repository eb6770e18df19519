#include "platform/shown_text.h"

#include <cstdio>
#include <optional>

#include "platform/utf8.h"

namespace spokepad {

namespace {

// Characters that reorder what is shown around them: the Arabic letter
// mark, the left-to-right and right-to-left marks, the embeddings and
// overrides with their pop, and the isolates with theirs.
bool ChangesDirection(char32_t ch) {
  return ch == 0x061C || ch == 0x200E || ch == 0x200F || (ch >= 0x202A && ch <= 0x202E) ||
         (ch >= 0x2066 && ch <= 0x2069);
}

bool IsControl(char32_t ch) {
  return ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
}

void AppendEscape(std::string& out, const char* format, unsigned value) {
  char escape[12];
  std::snprintf(escape, sizeof escape, format, value);
  out += escape;
}

// Appends the shown form of the characters of `text` from `at`, at most
// `limit` of them; gives where it stopped.
size_t AppendShown(std::string& out, std::string_view text, size_t at, size_t limit) {
  for (size_t count = 0; at < text.size() && count < limit; ++count) {
    const size_t from = at;
    std::optional<char32_t> ch = NextUtf8Character(text, at);
    if (!ch) {
      AppendEscape(out, "\\x%02X", static_cast<unsigned char>(text[at]));
      ++at;
    } else if (IsControl(*ch)) {
      AppendEscape(out, "\\x%02X", static_cast<unsigned>(*ch));
    } else if (ChangesDirection(*ch)) {
      AppendEscape(out, "\\u%04X", static_cast<unsigned>(*ch));
    } else {
      out.append(text.substr(from, at - from));
    }
  }
  return at;
}

}  // namespace

std::string ShownText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  AppendShown(shown, text, 0, text.size());
  return shown;
}

std::string ShownField(std::string_view text) {
  std::string shown;
  const size_t end = AppendShown(shown, text, 0, kShownFieldCharacters);
  if (end < text.size()) shown += "\u2026";
  return shown;
}

std::string QuotedText(std::string_view text) {
  return "'" + ShownText(text) + "'";
}

std::string QuotedField(std::string_view text) {
  return "'" + ShownField(text) + "'";
}

}  // namespace spokepad
