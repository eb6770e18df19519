// The character set the screens are written in. The program writes UTF-8
// itself (box drawing, shades and the picture's block symbols need it), so a
// locale that names no character set of its own (C or POSIX, common in
// scripts, cron and small containers, or a locale that is not installed)
// changes nothing: the screens are written in UTF-8 all the same. Only a
// locale that names another character set (ISO-8859-1, KOI8-R, ...) tells
// that the terminal does not take UTF-8.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace spokepad {

struct CharsetChoice {
  bool writeUtf8 = true;  // switch the character type to UTF-8 where it is not already
  std::string note;       // one line for the user, empty when there is nothing to say
};

// What to do for the character set `codeset` the locale names
// (nl_langinfo(CODESET)).
CharsetChoice ChooseTerminalCharset(std::string_view codeset);

// After setlocale(LC_ALL, ""): makes the character type UTF-8 unless the
// locale says the terminal takes another character set, and then writes the
// note to `notes` when it is a terminal.
void TakeUtf8ForTheScreens(std::FILE* notes);

}  // namespace spokepad
