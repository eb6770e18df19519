/*
 * Keeps the four name lists in step with their files and the pick lists. In memory the names are
 * followed by a trailing entry: loading appends it and saving leaves it out. Positions are
 * 1-based, so the trailing entry's position equals the entry count, and a name added there takes
 * that position over. FactsOf supplies what differs between the kinds, so the other functions
 * share one path for all four. AddNameToList saves the list itself; its caller need not.
 */
#include "lists/name_list.h"

#include <algorithm>
#include <array>

#include "storage/data_files.h"
#include "toolkit/message_boxes.h"
#include "toolkit/new_name_prompt.h"
#include "toolkit/retrying_file_openers.h"

namespace spokepad {

namespace {

struct KindFacts {
  std::string_view fileName;
  int capacity;
  std::string_view newText;  // held longer than an entry; cut when stored
  std::string_view newTextAfterAdd;
  std::string_view prompt;
  std::array<std::string_view, 4> limitLines;
};

constexpr std::string_view kLocationLimit2 = "There is a limit of 60 starting locations in this";
constexpr std::string_view kLocationLimit3 = "program.  If you need more bikes, contact the";
constexpr std::string_view kLimitLast = "author for a customized version of this program";

// The facts are static, so the returned reference and the text views in it stay valid after the
// call. Route leaves the switch by break and is returned below it, which gives every path a
// return.
const KindFacts& FactsOf(ListKind kind) {
  static const KindFacts kBike{
      "BICYCLES.SP",
      20,
      "NEW BIKE           ",
      "NEW BIKE          ",
      "Choose BIKE ridden",
      {"You have reached the maximum number of bikes",
       "There is a limit of 20 bikes in this program",
       "If you need more bikes, contact the author for", "a customized version of this program"}};
  static const KindFacts kStart{"sp_start.sp",
                                60,
                                "NEW LOCATION          ",
                                "NEW LOCATION       ",
                                "Where did you start?",
                                {"You have reached the maximum number of start locations.",
                                 kLocationLimit2, kLocationLimit3, kLimitLast}};
  static const KindFacts kDestination{"sp_dest.sp",
                                      60,
                                      "NEW LOCATION          ",
                                      "NEW LOCATION       ",
                                      "Where did you ride to?",
                                      {"You have reached the maximum number of destinations.",
                                       kLocationLimit2, kLocationLimit3, kLimitLast}};
  static const KindFacts kRoute{
      "sp_via.sp",
      60,
      "NEW ROUTE             ",
      "NEW ROUTE            ",
      "Via what route?",
      {"You have reached the maximum number of routes.", "There is a limit of 60 routes in this",
       "program.  If you need more, contact the", kLimitLast}};
  switch (kind) {
    case ListKind::Bike:
      return kBike;
    case ListKind::Start:
      return kStart;
    case ListKind::Destination:
      return kDestination;
    case ListKind::Route:
      break;
  }
  return kRoute;
}

// Counts bytes, one per PC character. A shorter text is kept as it is, not padded.
std::string AsEntry(std::string_view text) {
  return std::string(text.substr(0, static_cast<size_t>(kNameLength)));
}

// Every line is kept, however many there are, so that rewriting the file
// loses none of them.
std::vector<std::string> ReadNames(TextReader& reader) {
  std::vector<std::string> names;
  while (!reader.AtEnd()) names.push_back(reader.ReadLine(kNameLength));
  return names;
}

// Drops the last entry whatever it holds. The empty check must come first, because end() - 1 is
// undefined on an empty vector.
std::vector<std::string> NamesOf(const NameList& list) {
  if (list.entries.empty()) return {};
  return {list.entries.begin(), list.entries.end() - 1};
}

}  // namespace

int NameListCapacity(ListKind kind) {
  return FactsOf(kind).capacity;
}
// The bike capacity of 20 gives 19 names; the 60 of the other kinds gives 59.
int MostNames(ListKind kind) {
  return NameListCapacity(kind) - 1;
}
std::string_view NameListFileName(ListKind kind) {
  return FactsOf(kind).fileName;
}
std::string NewEntryText(ListKind kind) {
  return AsEntry(FactsOf(kind).newText);
}
std::string NewEntryTextAfterAdd(ListKind kind) {
  return AsEntry(FactsOf(kind).newTextAfterAdd);
}

// The trailing entry counts as a position here: with three names, position 4 gives its text and 5
// gives nothing. The view points into `list`, so changing or destroying the list can invalidate
// it.
std::string_view NameAt(const NameList& list, int position) {
  if (position < 1 || position > list.count()) return {};
  return list.Entry(position);
}

std::vector<std::string> ParseNames(std::string_view bytes) {
  TextReader reader{std::string(bytes)};
  return ReadNames(reader);
}

std::optional<std::vector<std::string>> ReadNameFile(ToolkitContext& ctx,
                                                     std::string_view fileName) {
  // Tested before opening, so that a missing file gives no list at all, while an empty file gives
  // a list without names.
  if (!FileExists(ctx, fileName)) return std::nullopt;
  TextReader reader;
  OpenTextForReading(ctx, reader, fileName);
  return ReadNames(reader);
}

std::string EncodeNames(const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) {
    bytes += name;
    bytes += "\r\n";
  }
  return bytes;
}

// The count ends up one above the number of names: three names give four entries, with the
// trailing text at position 4.
NameList WithTrailingEntry(std::vector<std::string> names, std::string_view trailingText) {
  NameList list{std::move(names)};
  list.entries.push_back(AsEntry(trailingText));
  return list;
}

NameList LoadNameList(ToolkitContext& ctx, ListKind kind, std::string_view trailingText,
                      bool createIfMissing) {
  std::string_view name = NameListFileName(kind);
  if (std::optional<std::vector<std::string>> names = ReadNameFile(ctx, name)) {
    return WithTrailingEntry(std::move(*names), trailingText);
  }
  if (!createIfMissing) return {};
  AtomicFileWriter file;
  OpenTextForWriting(ctx, file, name);
  WriteAndCommitOrRaise(file, "");
  return WithTrailingEntry({}, trailingText);
}

// The list must still end in its trailing entry: the last entry is not written, so a real name
// standing there would be lost from the file.
void SaveNameList(ToolkitContext& ctx, ListKind kind, const NameList& list) {
  AtomicFileWriter file;
  OpenTextForWriting(ctx, file, NameListFileName(kind));
  WriteAndCommitOrRaise(file, EncodeNames(NamesOf(list)));
}

int AddNameToList(ToolkitContext& ctx, ListKind kind, NameList& list) {
  const KindFacts& facts = FactsOf(kind);
  // Taken before the list changes. With three names and the trailing entry this is 4, the place
  // where the typed name will stand.
  const int picked = list.count();
  // The trailing entry counts towards the capacity: a bike list of 19 names has 20 entries and is
  // refused, while one of 18 names may still grow. A refusal leaves both list and file untouched.
  if (list.count() >= facts.capacity) {
    ShowMessageBox(ctx, facts.limitLines[0], facts.limitLines[1], facts.limitLines[2],
                   facts.limitLines[3]);
    ClearScreen(ctx);
    return picked;
  }
  // back() is undefined on an empty vector, so a list without a trailing entry first gets a slot
  // for the typed name.
  if (list.entries.empty()) list.entries.emplace_back();
  list.entries.back() = AsEntry(PromptNewName(ctx));
  // A name typed a second time would give two entries no picker can tell
  // apart and the list editor cannot remove: the one already there is chosen,
  // and the typed one goes as a blank one does.
  const auto namesEnd = list.entries.end() - 1;
  // The search stops before the typed entry, which would otherwise match itself. Both iterators
  // are finished with before the list grows, since emplace_back may move the entries and
  // invalidate them.
  const auto same = std::find(list.entries.begin(), namesEnd, list.entries.back());
  int position = picked;
  if (same != namesEnd) {
    // From 0-based index to 1-based position: a match at index 1 gives position 2.
    position = static_cast<int>(same - list.entries.begin()) + 1;
  } else if (list.entries.back() > std::string(static_cast<size_t>(kNameLength), ' ')) {
    // Byte order, as the name field compares: a blank or empty name is no name.
    list.entries.emplace_back();
  }
  // A kept name has a fresh slot behind it by now; a blank or repeated one is still in the last
  // slot and is overwritten here. Either way the list ends in its trailing entry again, as
  // SaveNameList needs.
  list.entries.back() = NewEntryTextAfterAdd(kind);
  SaveNameList(ctx, kind, list);
  return position;
}

PickResult PickName(ToolkitContext& ctx, ListKind kind, const NameList& list) {
  MoveCursor(ctx, {52, 7});
  ConsoleWrite(ctx, FactsOf(kind).prompt);
  // The pick list's corner is shared toolkit state, not an argument, so it must be set before
  // PickFromList is called.
  ctx.toolkit.pickList.left = 50;
  ctx.toolkit.pickList.top = 9;
  return PickFromList(ctx, list.entries, kNameLength);
}

}  // namespace spokepad
