// The four name lists (bikes, start locations, destinations, routes): text
// files of one name per line in the PC character set. Each kind's file name,
// capacity and texts are held here once. A file holds names only; the lists
// the pickers show add a trailing entry such as "NEW BIKE" after them.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/toolkit.h"
#include "toolkit/toolkit_context.h"

namespace spokepad {

enum class ListKind { Bike, Start, Destination, Route };
// Every kind, in the order the form loads them and the rides' fields name them.
inline constexpr std::array<ListKind, 4> kListKinds = {ListKind::Bike, ListKind::Start,
                                                       ListKind::Destination, ListKind::Route};

inline constexpr int kNameLength = 20;  // characters kept of a name

// Entries a list may hold when a name is added, trailing entry included.
int NameListCapacity(ListKind kind);
// Names a list may hold: its capacity less the trailing entry.
int MostNames(ListKind kind);
// The file of a kind, in the spelling used for a new file; an existing file
// of any letter case is the same file.
std::string_view NameListFileName(ListKind kind);
// The trailing entry the entry form loads with, cut to 20 characters
// ("NEW BIKE           ", 19 characters).
std::string NewEntryText(ListKind kind);
// The trailing entry after a name was added ("NEW BIKE          ", 18 characters).
std::string NewEntryTextAfterAdd(ListKind kind);

// A picker's list: a file's names, then its trailing entry (a report's list
// of a missing file is empty, without one).
struct NameList {
  std::vector<std::string> entries;  // entry n (1-based) is entries[n - 1]
  int count() const { return static_cast<int>(entries.size()); }
  const std::string& Entry(int n) const { return entries[static_cast<size_t>(n - 1)]; }
};

// Entry `position`, or an empty text when the position lies outside the list
// (a list file shortened outside the program).
std::string_view NameAt(const NameList& list, int position);

// The names a list file's bytes hold: each line's first 20 characters, in
// file order. Every name is kept, even beyond the capacity.
std::vector<std::string> ParseNames(std::string_view bytes);
// The names of the list file `fileName` (found in any letter case), read
// through the retry box, which names the file as spelt here; none when there
// is no such file.
std::optional<std::vector<std::string>> ReadNameFile(ToolkitContext& ctx,
                                                     std::string_view fileName);
// A file's bytes for its names, each ended by CR LF.
std::string EncodeNames(const std::vector<std::string>& names);

// A picker's list: the names, then the trailing text cut to 20 characters.
NameList WithTrailingEntry(std::vector<std::string> names, std::string_view trailingText);

// Reads the kind's file as a picker's list (the trailing text after its
// names). A missing file is created empty when `createIfMissing` (the list is
// then the trailing entry alone), otherwise the list stays empty without a
// trailing entry.
NameList LoadNameList(ToolkitContext& ctx, ListKind kind, std::string_view trailingText,
                      bool createIfMissing);

// Rewrites the kind's file with the list's names (entries 1 to count - 1).
void SaveNameList(ToolkitContext& ctx, ListKind kind, const NameList& list);

// After the rider picked the trailing entry: the limit message when the list
// is full, else asks for a name, keeps it unless blank, puts the after-add
// trailing text behind it and rewrites the file. A name equal to one already
// in the list (byte for byte) is not added again. Gives the position the ride
// field takes: the name's, or the picked one (the new name, or the trailing
// entry when nothing was added).
int AddNameToList(ToolkitContext& ctx, ListKind kind, NameList& list);

// The entry form's picker for a kind: its prompt at column 52, row 7, then a
// pick list of all entries. Gives the highlighted position and the last key.
PickResult PickName(ToolkitContext& ctx, ListKind kind, const NameList& list);

}  // namespace spokepad
