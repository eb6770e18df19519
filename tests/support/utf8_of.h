// One character as its UTF-8 bytes, for a test's message or a golden's text.
#pragma once
#include <string>

#include "platform/utf8.h"

namespace spokepad::test {

inline std::string Utf8Of(char32_t ch) {
  std::string out;
  AppendUtf8(out, ch);
  return out;
}

}  // namespace spokepad::test
