/*
 * Exercises the name lists from file to screen: loading a list, adding a name, picking from it and
 * saving it. A TestRig supplies the folder and a scripted console, so a test writes a list file,
 * queues the keys, calls the list function, then looks at the list, the file and the screens
 * recorded as keys were read. Keys must be queued before the call that reads them. A loaded list
 * holds the names plus one trailing entry that saving leaves out, and positions in it count from
 * 1.
 */
#include "lists/name_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/key_code.h"
#include "support/case_name.h"
#include "support/screen_assertions.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;
using test::TestRig;

// Each kind as the name lists are laid down: its file, its capacity
// (trailing entry included, so 19 or 59 names) and its trailing texts with
// their lengths, after loading and after a name was added.
struct KindCase {
  ListKind kind;
  const char* fileName;
  int capacity;
  int mostNames;
  const char* newText;
  // Checked apart from the text itself, so a padding space lost both here and in the program still
  // fails the test.
  size_t newLength;
  const char* newTextAfterAdd;
  size_t afterAddLength;
};

// After an add the bike text loses one space (19 to 18) and so do the location texts (20 to 19),
// while the route text keeps its 20. For the first three kinds the width therefore tells a freshly
// loaded list from one that has been through AddNameToList.
const KindCase kKinds[] = {
    {ListKind::Bike, "BICYCLES.SP", 20, 19, "NEW BIKE           ", 19, "NEW BIKE          ", 18},
    {ListKind::Start, "sp_start.sp", 60, 59, "NEW LOCATION        ", 20, "NEW LOCATION       ", 19},
    {ListKind::Destination, "sp_dest.sp", 60, 59, "NEW LOCATION        ", 20, "NEW LOCATION       ",
     19},
    {ListKind::Route, "sp_via.sp", 60, 59, "NEW ROUTE           ", 20, "NEW ROUTE           ", 20},
};

class EachKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(EachKind, HasItsFileCapacityAndTrailingTexts) {
  const KindCase& c = GetParam();
  EXPECT_EQ(NameListFileName(c.kind), c.fileName);
  EXPECT_EQ(NameListCapacity(c.kind), c.capacity);
  EXPECT_EQ(MostNames(c.kind), c.mostNames);
  EXPECT_EQ(NewEntryText(c.kind), c.newText);
  EXPECT_EQ(NewEntryText(c.kind).size(), c.newLength);
  EXPECT_EQ(NewEntryTextAfterAdd(c.kind), c.newTextAfterAdd);
  EXPECT_EQ(NewEntryTextAfterAdd(c.kind).size(), c.afterAddLength);
}

// The new file has no bytes at all, because the trailing entry lives only in the list in memory.
TEST_P(EachKind, MissingFileIsCreatedEmptyWhenAsked) {
  const KindCase& c = GetParam();
  TestRig rig;
  NameList list = LoadNameList(rig.ctx, c.kind, NewEntryText(c.kind), true);
  EXPECT_EQ(list.entries, std::vector<std::string>{c.newText});
  ASSERT_TRUE(rig.HasFile(c.fileName));
  EXPECT_EQ(rig.ReadFile(c.fileName), "");
}

TEST_P(EachKind, FullListShowsTheLimitMessageAndChangesNothing) {
  const KindCase& c = GetParam();
  TestRig rig;
  std::string file;
  // Writes one name fewer than the capacity: for bikes Name 1 to Name 19, to which loading adds
  // the trailing entry, giving the 20 entries that count as full.
  for (int i = 1; i < c.capacity; ++i) file += "Name " + std::to_string(i) + "\r\n";
  rig.WriteFile(c.fileName, file);
  NameList list = LoadNameList(rig.ctx, c.kind, NewEntryText(c.kind), true);
  ASSERT_EQ(list.count(), c.capacity);
  NameList before = list;
  // Answers the message box; without a queued key the call below would have nothing to read.
  rig.console.Key(keys::kEnter);
  AddNameToList(rig.ctx, c.kind, list);
  EXPECT_EQ(list.entries, before.entries);
  EXPECT_EQ(rig.ReadFile(c.fileName), file);
  // A single recorded screen means a single key was read: the box appeared, and no prompt for a
  // name came before or after it.
  ASSERT_EQ(rig.console.screensAtEvents.size(), 1u);
  const CellScreen& box = rig.console.screensAtEvents[0];
  // Row 11 holds the first line of the message. Only the words that all four kinds share are
  // looked for here; the full texts are checked in NameListLimits.
  std::string firstLine = test::TrimmedRow(box, 11);
  EXPECT_NE(firstLine.find("You have reached the maximum number of"), std::string::npos)
      << test::ScreenDump(box);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachKind, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                           // googletest wants unique test names made of letters, digits and
                           // underscores, so the dotted file name goes through CaseName together
                           // with the index.
                           return test::CaseName(info.param.fileName, info.index);
                         });

TEST(NameListLimits, MessagesSayTheirFourLines) {
  struct Expected {
    ListKind kind;
    int capacity;
    std::vector<std::string> lines;
  };
  const Expected cases[] = {
      {ListKind::Bike,
       20,
       {"You have reached the maximum number of bikes",
        "There is a limit of 20 bikes in this program",
        "If you need more bikes, contact the author for", "a customized version of this program"}},
      {ListKind::Start,
       60,
       {"You have reached the maximum number of start locations.",
        "There is a limit of 60 starting locations in this",
        "program.  If you need more bikes, contact the",
        "author for a customized version of this program"}},
      {ListKind::Destination,
       60,
       {"You have reached the maximum number of destinations.",
        "There is a limit of 60 starting locations in this",
        "program.  If you need more bikes, contact the",
        "author for a customized version of this program"}},
      {ListKind::Route,
       60,
       {"You have reached the maximum number of routes.", "There is a limit of 60 routes in this",
        "program.  If you need more, contact the",
        "author for a customized version of this program"}},
  };
  for (const Expected& e : cases) {
    TestRig rig;
    NameList list;
    // The list is filled in memory with no file behind it, so the refusal can only come from the
    // number of entries.
    list.entries.assign(static_cast<size_t>(e.capacity), "x");
    rig.console.Key(' ');
    AddNameToList(rig.ctx, e.kind, list);
    const CellScreen& box = rig.console.screensAtEvents.at(0);
    for (int i = 0; i < 4; ++i) {
      // Each line is centred on its own length: the first bikes line has 44 characters and starts
      // at column 40 - 22 = 18. The halving drops a remainder, so an odd length starts where the
      // next shorter even one would.
      int col = 40 - static_cast<int>(e.lines[static_cast<size_t>(i)].size()) / 2;
      EXPECT_TRUE(test::CellsAre(box, col, 11 + i, e.lines[static_cast<size_t>(i)], 15, 4))
          << test::ScreenDump(box);
    }
    // A refused add must not save, and here a save would show itself by creating the file.
    EXPECT_FALSE(rig.HasFile(NameListFileName(e.kind)));
  }
}

// With creation turned off, a missing file gives no entries at all, not even the trailing text
// passed in. A file that exists but is empty does give the trailing entry, as the empty_file case
// shows with the same flag.
TEST(LoadNameList, MissingFileWithoutCreatingGivesAnEmptyList) {
  TestRig rig;
  NameList list = LoadNameList(rig.ctx, ListKind::Bike, "All Bikes", false);
  EXPECT_EQ(list.count(), 0);
  EXPECT_FALSE(rig.HasFile("BICYCLES.SP"));
}

TEST(LoadNameList, ThreeNamesLoadAsFourEntries) {
  TestRig rig;
  rig.WriteFile("BICYCLES.SP", "Road\r\nMountain\r\nTandem\r\n");
  NameList list = LoadNameList(rig.ctx, ListKind::Bike, NewEntryText(ListKind::Bike), true);
  EXPECT_EQ(list.entries,
            (std::vector<std::string>{"Road", "Mountain", "Tandem", "NEW BIKE           "}));
}

// The trailing text obeys the same limit of twenty characters as a name read from the file; the
// spaces beyond it are dropped.
TEST(LoadNameList, TrailingTextIsCutToAnEntry) {
  TestRig rig;
  NameList list = LoadNameList(rig.ctx, ListKind::Route, "NEW ROUTE             ", true);
  EXPECT_EQ(list.entries, std::vector<std::string>{"NEW ROUTE           "});
}

// The list's file is found whatever the case of its name, and an add must write back to the file
// that was found. Creating BICYCLES.SP beside it would split the names over two files on a system
// that tells case apart.
TEST(LoadNameList, ExistingFileOfOtherLetterCaseIsTheListFile) {
  TestRig rig;
  rig.WriteFile("bicycles.sp", "Road\r\n");
  NameList list = LoadNameList(rig.ctx, ListKind::Bike, NewEntryText(ListKind::Bike), true);
  EXPECT_EQ(list.count(), 2);
  rig.console.Type("Trek").Key(keys::kEnter);
  AddNameToList(rig.ctx, ListKind::Bike, list);
  EXPECT_EQ(rig.ReadFile("bicycles.sp"), "Road\r\nTrek\r\n");
  EXPECT_FALSE(rig.HasFile("BICYCLES.SP"));
}

struct ParseCase {
  // Used unchanged as the googletest name, so it may hold only letters, digits and underscores and
  // must not repeat.
  const char* name;
  std::string bytes;
  std::vector<std::string> names;
};

// A line's excess is thrown away, not carried over: of the 25 letters A to Y the first twenty
// become the name, and the next name is still Next. An empty line counts as a name, so later names
// keep their positions, but the 0x1A byte at the end adds none.
const ParseCase kParseCases[] = {
    {"crlf", "One\r\nTwo\r\n", {"One", "Two"}},
    {"line_feeds_alone", "One\nTwo\n", {"One", "Two"}},
    {"no_final_line_end", "One\r\nTwo", {"One", "Two"}},
    {"long_line_keeps_twenty",
     "ABCDEFGHIJKLMNOPQRSTUVWXY\r\nNext\r\n",
     {"ABCDEFGHIJKLMNOPQRST", "Next"}},
    {"empty_line_is_an_empty_name", "One\r\n\r\nThree\r\n", {"One", "", "Three"}},
    {"spaces_kept", "  Lake Road  \r\n", {"  Lake Road  "}},
    {"pc_characters_kept", "Caf\x82 Rouge\r\n", {"Caf\x82 Rouge"}},
    {"end_of_file_mark", "One\r\n\x1a", {"One"}},
    {"empty_file", "", {}},
};

class ParseNames : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNames, ReadsEachLinesFirstTwentyCharacters) {
  const ParseCase& c = GetParam();
  // The namespace is needed because inside this test the bare name ParseNames means the fixture
  // class, not the function.
  EXPECT_EQ(spokepad::ParseNames(c.bytes), c.names);
}

// Runs the same bytes through a real file. The create flag is off, but the file exists, so the
// trailing entry is added every time; for empty_file it is the only entry.
TEST_P(ParseNames, ThePickersListIsTheNamesAndItsTrailingEntry) {
  const ParseCase& c = GetParam();
  TestRig rig;
  rig.WriteFile("sp_start.sp", c.bytes);
  NameList list = LoadNameList(rig.ctx, ListKind::Start, "NEW", false);
  std::vector<std::string> expected = c.names;
  expected.push_back("NEW");
  EXPECT_EQ(list.entries, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, ParseNames, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The capacity limits adding, not loading: 75 names in a bike file, whose capacity is 20, load as
// 75 names and the trailing entry, 76 in all.
TEST(LoadNameList, MoreNamesThanTheCapacityAreAllKept) {
  TestRig rig;
  std::string file;
  for (int i = 1; i <= 75; ++i) file += "Bike " + std::to_string(i) + "\r\n";
  rig.WriteFile("BICYCLES.SP", file);
  NameList list = LoadNameList(rig.ctx, ListKind::Bike, NewEntryText(ListKind::Bike), true);
  EXPECT_EQ(list.count(), 76);
  // Entry counts from 1, so 75 is the last name and 76 would be the trailing entry.
  EXPECT_EQ(list.Entry(75), "Bike 75");
  // Saving it loses none of them; adding to it is refused.
  rig.console.Key(' ');
  AddNameToList(rig.ctx, ListKind::Bike, list);
  EXPECT_EQ(list.count(), 76);
  // The refused add leaves the trailing entry in place, and saving leaves that entry out, so the
  // file comes back byte for byte.
  SaveNameList(rig.ctx, ListKind::Bike, list);
  EXPECT_EQ(rig.ReadFile("BICYCLES.SP"), file);
}

// The new name takes the trailing entry's place at position 4 and the trailing entry moves to 5,
// now with its shorter text. The file is already rewritten when AddNameToList returns; no separate
// save is needed.
TEST(AddNameToList, NewNameGoesBeforeTheTrailingEntryAndIntoTheFile) {
  TestRig rig;
  rig.WriteFile("BICYCLES.SP", "Road\r\nMountain\r\nTandem\r\n");
  NameList list = LoadNameList(rig.ctx, ListKind::Bike, NewEntryText(ListKind::Bike), true);
  rig.console.Type("Trek").Key(keys::kEnter);
  AddNameToList(rig.ctx, ListKind::Bike, list);
  EXPECT_EQ(list.entries,
            (std::vector<std::string>{"Road", "Mountain", "Tandem", "Trek", "NEW BIKE          "}));
  EXPECT_EQ(rig.ReadFile("BICYCLES.SP"), "Road\r\nMountain\r\nTandem\r\nTrek\r\n");
  ASSERT_FALSE(rig.console.screensAtEvents.empty());
  EXPECT_TRUE(test::CellsAre(rig.console.screensAtEvents[0], 24, 13, "New Selection "));
}

TEST(AddNameToList, ANameAlreadyInTheListIsChosenNotAddedAgain) {
  struct Case {
    const char* typed;
    // The position AddNameToList returns: that of the matching or newly added name, or that of the
    // trailing entry when nothing was typed.
    int position;
    const char* file;
  };
  // With three names loaded, 4 can mean two things. For "road" it is the place of the name just
  // added, while for the empty input it is the trailing entry itself and the file stays as it was.
  const Case cases[] = {
      {"Mountain", 2, "Road\r\nMountain\r\nTandem\r\n"},
      {"Road", 1, "Road\r\nMountain\r\nTandem\r\n"},
      // Exactly as the lists compare: another case or a space is another name.
      {"road", 4, "Road\r\nMountain\r\nTandem\r\nroad\r\n"},
      {"Road ", 4, "Road\r\nMountain\r\nTandem\r\nRoad \r\n"},
      // The trailing entry is no name of the list.
      {"NEW BIKE           ", 4, "Road\r\nMountain\r\nTandem\r\nNEW BIKE           \r\n"},
      {"", 4, "Road\r\nMountain\r\nTandem\r\n"},
  };
  for (const Case& c : cases) {
    TestRig rig;
    rig.WriteFile("BICYCLES.SP", "Road\r\nMountain\r\nTandem\r\n");
    NameList list = LoadNameList(rig.ctx, ListKind::Bike, NewEntryText(ListKind::Bike), true);
    rig.console.Type(c.typed).Key(keys::kEnter);
    EXPECT_EQ(AddNameToList(rig.ctx, ListKind::Bike, list), c.position) << c.typed;
    EXPECT_EQ(rig.ReadFile("BICYCLES.SP"), c.file) << c.typed;
    // The trailing text changes to its shorter form even when the name was already there or
    // nothing was typed, so its width is no sign that a name was added.
    EXPECT_EQ(list.entries.back(), "NEW BIKE          ") << c.typed;
  }
}

// A name of spaces alone is treated like no name: nothing is saved, though the trailing text still
// takes its shorter form.
TEST(AddNameToList, BlankOrEmptyNameIsDropped) {
  for (std::string typed : {"     ", ""}) {
    TestRig rig;
    rig.WriteFile("sp_start.sp", "Home\r\n");
    NameList list = LoadNameList(rig.ctx, ListKind::Start, NewEntryText(ListKind::Start), true);
    rig.console.Type(typed).Key(keys::kEnter);
    AddNameToList(rig.ctx, ListKind::Start, list);
    EXPECT_EQ(list.entries, (std::vector<std::string>{"Home", "NEW LOCATION       "}));
    EXPECT_EQ(rig.ReadFile("sp_start.sp"), "Home\r\n");
  }
}

// The file reads as empty rather than missing because loading created it. Escape leaves it that
// way although five letters had been typed.
TEST(AddNameToList, EscapeDropsWhatWasTyped) {
  TestRig rig;
  NameList list = LoadNameList(rig.ctx, ListKind::Route, NewEntryText(ListKind::Route), true);
  rig.console.Type("River").Key(keys::kEscape);
  AddNameToList(rig.ctx, ListKind::Route, list);
  EXPECT_EQ(list.entries, std::vector<std::string>{"NEW ROUTE           "});
  EXPECT_EQ(rig.ReadFile("sp_via.sp"), "");
}

// Only a name that is blank throughout is dropped; spaces in front of other characters belong to
// the name and reach the file.
TEST(AddNameToList, NameWithLeadingSpacesIsKept) {
  TestRig rig;
  NameList list =
      LoadNameList(rig.ctx, ListKind::Destination, NewEntryText(ListKind::Destination), true);
  rig.console.Type("  Pier").Key(keys::kEnter);
  AddNameToList(rig.ctx, ListKind::Destination, list);
  EXPECT_EQ(list.Entry(1), "  Pier");
  EXPECT_EQ(rig.ReadFile("sp_dest.sp"), "  Pier\r\n");
}

// The key for PC character 0x82 must reach the file as that one byte, not as a longer Unicode
// encoding, since the file is read back byte by byte as PC characters.
TEST(AddNameToList, PcCharactersAreStoredAsTheirBytes) {
  TestRig rig;
  NameList list = LoadNameList(rig.ctx, ListKind::Start, NewEntryText(ListKind::Start), true);
  rig.console.Key('C').Key('a').Key('f').Key(KeyForPcChar(0x82)).Key(keys::kEnter);
  AddNameToList(rig.ctx, ListKind::Start, list);
  EXPECT_EQ(rig.ReadFile("sp_start.sp"), "Caf\x82\r\n");
}

TEST(PickName, ShowsThePromptAndTheListBesideTheForm) {
  struct Case {
    ListKind kind;
    const char* prompt;
  };
  for (Case c :
       {Case{ListKind::Bike, "Choose BIKE ridden"}, Case{ListKind::Start, "Where did you start?"},
        Case{ListKind::Destination, "Where did you ride to?"},
        Case{ListKind::Route, "Via what route?"}}) {
    TestRig rig;
    NameList list;
    list.entries = {"Alpha", "Beta", "Gamma"};
    // The highlight starts on the first entry, so one Down moves it to 2. Escape does not clear
    // the index; a caller has to look at lastKey to tell leaving from choosing.
    rig.console.Key(keys::kDown).Key(keys::kEscape);
    PickResult pick = PickName(rig.ctx, c.kind, list);
    EXPECT_EQ(pick.index, 2);
    EXPECT_EQ(pick.lastKey, keys::kEscape);
    // The first recorded screen, taken as Down is read, shows the prompt and the list as they were
    // first drawn.
    const CellScreen& shown = rig.console.screensAtEvents.at(0);
    EXPECT_TRUE(test::CellsAre(shown, 52, 7, c.prompt));
    EXPECT_TRUE(test::CellsAre(shown, 51, 10, "Alpha"));
    EXPECT_EQ(shown.At(50, 9).ch, 218);  // the list's frame corner
  }
}

// The list has two entries, so 3 is the first position past the end. Zero and negative positions
// give an empty name as well, so a caller need not check the range first.
TEST(NameAt, PositionOutsideTheListIsAnEmptyName) {
  NameList list;
  list.entries = {"One", "NEW"};
  EXPECT_EQ(NameAt(list, 1), "One");
  EXPECT_EQ(NameAt(list, 3), "");
  EXPECT_EQ(NameAt(list, 0), "");
  EXPECT_EQ(NameAt(list, -4), "");
}

}  // namespace
}  // namespace spokepad
