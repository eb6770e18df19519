#include "linux/terminal_charset.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>

namespace spokepad {

namespace {

// The names glibc gives the character set of the C and POSIX locales.
bool NamesNoCharsetOfItsOwn(std::string_view codeset) {
  return codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII" ||
         codeset == "US-ASCII";
}

// C.UTF-8 is built into the C library; the others are the usual fallbacks
// where it is not.
constexpr const char* kUtf8Locales[] = {"C.UTF-8", "C.utf8", "en_US.UTF-8"};

}  // namespace

CharsetChoice ChooseTerminalCharset(std::string_view codeset) {
  CharsetChoice choice;
  if (codeset == "UTF-8" || NamesNoCharsetOfItsOwn(codeset)) return choice;
  choice.writeUtf8 = false;
  // One line that fits the 80 columns the program needs anyway.
  choice.note = "spokepad: the terminal is set for " + std::string(codeset) +
                ", not UTF-8; set LC_ALL=C.UTF-8";
  return choice;
}

void TakeUtf8ForTheScreens(std::FILE* notes) {
  const CharsetChoice choice = ChooseTerminalCharset(nl_langinfo(CODESET));
  if (choice.writeUtf8) {
    if (std::string_view(nl_langinfo(CODESET)) == "UTF-8") return;
    for (const char* name : kUtf8Locales) {
      if (std::setlocale(LC_CTYPE, name) != nullptr) return;
    }
    return;
  }
  if (notes != nullptr && isatty(fileno(notes))) std::fprintf(notes, "%s\n", choice.note.c_str());
}

}  // namespace spokepad
