// UTF-8, the encoding of today's terminals and text files, one character at
// a time: what the PC character set is shown and written as.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace spokepad {

// Appends the UTF-8 bytes of `ch`.
void AppendUtf8(std::string& out, char32_t ch);

// Decodes the character at `at` and moves past it; none for a malformed one
// (a cut or overlong sequence, a surrogate, a value beyond Unicode), and
// `at` is then left where it was.
std::optional<char32_t> NextUtf8Character(std::string_view text, size_t& at);

// True when `bytes` is well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// The characters of a UTF-8 text; none when it is not well-formed.
std::optional<size_t> Utf8CharacterCount(std::string_view text);

// `text` as it may be shown on a terminal: every control character (C0, DEL
// and C1, which a terminal would take as the start of a sequence) and every
// malformed byte becomes '?'; all else stays as it is.
std::string PrintableUtf8(std::string_view text);

}  // namespace spokepad
