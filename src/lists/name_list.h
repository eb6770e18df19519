// The four name lists (bikes, start locations, destinations, routes): text
// files of one name per line in the PC character set, and the lists built
// from them with a trailing entry such as "NEW BIKE" after the names.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/toolkit.h"
#include "toolkit/toolkit_context.h"

namespace spokepad {

enum class ListKind { Bike, Start, Destination, Route };

inline constexpr int kNameLength = 20;  // characters kept of a name

// Entries a list may hold when a name is added, trailing entry included.
int NameListCapacity(ListKind kind);
// The file of a kind, in the spelling used for a new file; an existing file
// of any letter case is the same file.
std::string_view NameListFileName(ListKind kind);
// The trailing entry the entry form loads with, cut to 20 characters
// ("NEW BIKE           ", 19 characters).
std::string NewEntryText(ListKind kind);
// The trailing entry after a name was added ("NEW BIKE          ", 18 characters).
std::string NewEntryTextAfterAdd(ListKind kind);

struct NameList {
  std::vector<std::string> entries;  // entry n (1-based) is entries[n - 1]
  int count() const { return static_cast<int>(entries.size()); }
  const std::string& Entry(int n) const { return entries[static_cast<size_t>(n - 1)]; }
};

// Entry `position`, or an empty text when the position lies outside the list
// (a list file shortened outside the program).
std::string_view NameAt(const NameList& list, int position);

// Reads the kind's file: each line gives its first 20 characters, then the
// trailing text (cut to 20 characters) is added. A missing file is created
// empty when `createIfMissing` (the list is then the trailing entry alone),
// otherwise the list stays empty without a trailing entry. Every name in the
// file is kept, even beyond the capacity.
NameList LoadNameList(ToolkitContext& ctx, ListKind kind, std::string_view trailingText,
                      bool createIfMissing);
// The list held in a file's bytes, with the trailing text added.
NameList ParseNameList(std::string_view bytes, std::string_view trailingText);

// Rewrites the kind's file with entries 1 to count - 1, each ended by CR LF.
void SaveNameList(ToolkitContext& ctx, ListKind kind, const NameList& list);
// The file's bytes for a list (entries 1 to count - 1).
std::string EncodeNameList(const NameList& list);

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
