// Text from outside the program (file names, arguments, names and fields
// read from files) as a message may show it on a terminal: nothing in it can
// reach the terminal as a control sequence or turn the line around. Every
// message that repeats such text goes through here.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace spokepad {

// How many characters of a field read from a file a message repeats; a
// longer one is cut there and ends with an ellipsis.
inline constexpr size_t kShownFieldCharacters = 60;

// `text` with every control character (C0, DEL, and C1 whether written as
// one byte or as UTF-8) and every malformed byte as a visible \xHH escape,
// and every character that changes the direction of the text around it (the
// bidirectional embeddings, overrides, isolates and marks) as \uHHHH. All
// else, UTF-8 included, stays as it is.
std::string ShownText(std::string_view text);

// ShownText of a field's first kShownFieldCharacters characters (a malformed
// byte counts as one), followed by "…" when the field was longer.
std::string ShownField(std::string_view text);

// The same in single quotes, as a message sets off a name it repeats
// ("unknown bike 'x'"): the quotes show where the text begins and ends.
std::string QuotedText(std::string_view text);
std::string QuotedField(std::string_view text);

}  // namespace spokepad
