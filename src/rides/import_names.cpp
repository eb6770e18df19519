/*
 * Turns the UTF-8 names that imported rides carry into positions in the four name lists. PlaceName
 * passes a name through CheckName, which folds it to PC characters or words the problem, and then
 * asks that list's GrowingList for a position. Positions count from 1, and 0 stands for no name.
 * The lists start as copies of the diary's names and grow as new names come, so the order in which
 * names are placed decides their positions.
 */
#include "rides/import_names.h"

#include <cstdio>

#include "platform/pc_text.h"
#include "platform/shown_text.h"
#include "platform/utf8.h"

namespace spokepad {

GrowingList::GrowingList(const std::optional<std::vector<std::string>>& present, ListKind kind)
    : room_(MostNames(kind)) {
  if (present) names_ = *present;
  // emplace leaves an existing entry alone, so a repeated name keeps its first position: for A, B,
  // A the map holds A at 1 and B at 2.
  for (size_t i = 0; i < names_.size(); ++i) {
    positions_.emplace(names_[i], static_cast<int>(i) + 1);
  }
}

std::optional<int> GrowingList::PositionOf(const std::string& pcName) {
  if (pcName.empty()) return 0;
  if (auto found = positions_.find(pcName); found != positions_.end()) return found->second;
  // Tested only after the look-up, so a full list still gives the positions of names it holds and
  // refuses only new ones.
  if (static_cast<int>(names_.size()) >= room_) return std::nullopt;
  names_.push_back(pcName);
  grew_ = true;
  const int position = static_cast<int>(names_.size());
  positions_.emplace(pcName, position);
  return position;
}

// For A, B, A position 3 gives 1, so equal names compare equal by number. The at() finds its key
// because every entry of names_ is also put in positions_.
int GrowingList::CanonicalPosition(int position) const {
  if (position < 1 || position > static_cast<int>(names_.size())) return 0;
  const std::string& name = names_[static_cast<size_t>(position - 1)];
  if (name.empty()) return 0;
  return positions_.at(name);
}

ImportLists::ImportLists(const DiaryNames& names) {
  for (size_t i = 0; i < 4; ++i) lists.emplace_back(names.lists[i], kListKinds[i]);
}

namespace {

// "Ł, ź": the characters a note or a problem names.
std::string CharactersText(std::u32string_view characters) {
  std::string text;
  for (char32_t ch : characters) {
    if (!text.empty()) text += ", ";
    AppendUtf8(text, ch);
  }
  return text;
}

}  // namespace

CheckedName CheckName(std::string_view utf8, std::string_view what) {
  const std::string named = std::string(what) + " " + QuotedField(utf8);
  FoldedPcText pc = FoldToPcText(utf8);
  if (pc.problem == PcTextProblem::NotUtf8) return {std::nullopt, named + " is not UTF-8 text", {}};
  if (pc.problem == PcTextProblem::NotInPcSet) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(pc.character));
    return {std::nullopt, named + " holds " + code + ", which the PC character set lacks", {}};
  }
  const std::string lacking = CharactersText(pc.lacking);
  // A name written empty has nothing lacking and passes, to get position 0. Without this test a
  // name whose characters were all dropped would pass as empty too, and the ride would lose it
  // without a word.
  if (pc.pcText.empty() && !lacking.empty()) {
    return {std::nullopt,
            named + " has nothing the PC character set can keep: it lacks " + lacking,
            {}};
  }
  // One PC byte is one character of the name, as the list files hold it.
  if (pc.pcText.size() > static_cast<size_t>(kNameLength)) {
    return {
        std::nullopt, named + " is longer than " + std::to_string(kNameLength) + " characters", {}};
  }
  return {pc.pcText, {}, lacking};
}

PlacedName PlaceName(ImportLists& lists, size_t list, std::string_view utf8) {
  const std::string word(kImportListWords[list]);
  CheckedName checked = CheckName(utf8, word + " name");
  if (!checked.pcName) return {std::nullopt, checked.problem};
  // The insertion succeeds only the first time a name comes for this list, which keeps the notes
  // to one a name; the same name in another list gets its own.
  if (!checked.lacking.empty() && lists.notedNames.emplace(list, std::string(utf8)).second) {
    lists.notes.push_back(word + " " + QuotedField(utf8) + " kept as " +
                          QuotedField(PcTextToUtf8(*checked.pcName)) +
                          ": the PC character set lacks " + ShownText(checked.lacking));
  }
  GrowingList& growing = lists.lists[list];
  std::optional<int> position = growing.PositionOf(*checked.pcName);
  if (!position) {
    return {std::nullopt, word + " name " + QuotedField(utf8) + " does not fit: the " + word +
                              " list holds " + std::to_string(growing.room()) + " names"};
  }
  return {position, {}};
}

}  // namespace spokepad
