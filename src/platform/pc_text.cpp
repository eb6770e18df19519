#include "platform/pc_text.h"

#include <unordered_map>

#include "platform/pc_charset.h"
#include "platform/utf8.h"

namespace spokepad {

namespace {

// The PC code of each character a name may hold.
const std::unordered_map<char32_t, uint8_t>& NameCodes() {
  static const std::unordered_map<char32_t, uint8_t> codes = [] {
    std::unordered_map<char32_t, uint8_t> table;
    for (int code = 1; code < 256; ++code) {
      if (code == '\n' || code == '\r' || code == 26) continue;
      table.emplace(UnicodeOfPcChar(static_cast<uint8_t>(code)), static_cast<uint8_t>(code));
    }
    return table;
  }();
  return codes;
}

}  // namespace

std::string PcTextToUtf8(std::string_view pcText) {
  std::string out;
  out.reserve(pcText.size());
  // The printable ASCII codes are their own characters: copied in runs, as
  // nearly every character of a report is one of them.
  for (size_t at = 0; at < pcText.size();) {
    size_t end = at;
    while (end < pcText.size() && pcText[end] >= 32 && pcText[end] < 127) ++end;
    out.append(pcText.substr(at, end - at));
    if (end == pcText.size()) break;
    AppendUtf8(out, UnicodeOfPcChar(static_cast<uint8_t>(pcText[end])));
    at = end + 1;
  }
  return out;
}

PcTextResult Utf8ToPcText(std::string_view utf8) {
  PcTextResult result;
  const auto& codes = NameCodes();
  for (size_t at = 0; at < utf8.size();) {
    std::optional<char32_t> ch = NextUtf8Character(utf8, at);
    if (!ch) {
      result.problem = PcTextProblem::NotUtf8;
      return result;
    }
    auto found = codes.find(*ch);
    if (found == codes.end()) {
      result.problem = PcTextProblem::NotInPcSet;
      result.character = *ch;
      return result;
    }
    result.pcText.push_back(static_cast<char>(found->second));
  }
  return result;
}

}  // namespace spokepad
