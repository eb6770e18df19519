#include "platform/pc_text.h"

#include <unordered_map>

#include "platform/latin_folding.h"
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

// True for C0, DEL and C1: characters that steer a terminal or end a line,
// which no name holds in any form.
bool IsControl(char32_t ch) {
  return ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
}

// The PC codes of `form`, or nothing when the set lacks one of its letters.
std::optional<std::string> PcCodesOf(std::u32string_view form) {
  if (form.empty()) return std::nullopt;
  const auto& codes = NameCodes();
  std::string out;
  for (char32_t ch : form) {
    auto found = codes.find(ch);
    if (found == codes.end()) return std::nullopt;
    out.push_back(static_cast<char>(found->second));
  }
  return out;
}

// The name without the spaces at its ends, once a character has been left
// out beside them.
void TrimSpaces(std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<std::string> PcFormOfLackingLetter(char32_t ch) {
  const LatinFold* fold = LatinFoldOf(ch);
  if (fold == nullptr) return std::nullopt;
  if (std::optional<std::string> closer = PcCodesOf(fold->closer)) return closer;
  return PcCodesOf(fold->plain);
}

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

FoldedPcText FoldToPcText(std::string_view utf8) {
  FoldedPcText result;
  const auto& codes = NameCodes();
  bool leftOut = false;
  bool spaceBeforeLeftOut = false;
  for (size_t at = 0; at < utf8.size();) {
    std::optional<char32_t> ch = NextUtf8Character(utf8, at);
    if (!ch) {
      result.problem = PcTextProblem::NotUtf8;
      return result;
    }
    if (auto found = codes.find(*ch); found != codes.end()) {
      // A space after a character left out that followed a space is the
      // same gap: "Tour <emoji> loop" becomes "Tour loop".
      const bool sameGap = *ch == U' ' && spaceBeforeLeftOut;
      if (!sameGap) result.pcText.push_back(static_cast<char>(found->second));
      spaceBeforeLeftOut = false;
      continue;
    }
    if (IsControl(*ch)) {
      result.problem = PcTextProblem::NotInPcSet;
      result.character = *ch;
      return result;
    }
    if (result.lacking.find(*ch) == std::u32string::npos) result.lacking.push_back(*ch);
    if (std::optional<std::string> form = PcFormOfLackingLetter(*ch)) {
      result.pcText += *form;
      spaceBeforeLeftOut = false;
    } else {
      leftOut = true;
      spaceBeforeLeftOut =
          spaceBeforeLeftOut || result.pcText.empty() || result.pcText.back() == ' ';
    }
  }
  if (leftOut) TrimSpaces(result.pcText);
  return result;
}

}  // namespace spokepad
