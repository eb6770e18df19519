// Every way the program in the terminal writes a data file, with that file a
// link out of the data folder: the save's own problem box comes, with a line
// naming the link and where it leads on a row of its own, and comes again
// after each key until the link is gone; the file at the link's end stays
// byte for byte, nothing appears beside it, and then the save goes through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "list_editor/list_editor.h"
#include "lists/name_list.h"
#include "platform/key_code.h"
#include "rides/ride_chooser.h"
#include "rides/ride_file.h"
#include "support/folder_contents.h"
#include "support/ride_maker.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::TestRig;

const std::string kPrecious = "keep me\n";

std::string Rides(std::initializer_list<RideRecord> rides) {
  RideTable table;
  table.slots = rides;
  return EncodeRideFile(table);
}

struct WayOfWriting {
  std::string what;
  std::string linkedFile;   // the data file that is the link
  std::string problemText;  // the save's own line on row 11
  // Scripts the keys up to the save (the box's keys come after them).
  std::function<void(TestRig&)> keysBefore;
  std::function<void(TestRig&)> run;
};

std::vector<WayOfWriting> Ways() {
  std::vector<WayOfWriting> ways;
  ways.push_back({"the form's save", "RIDEDATA.SP", std::string(kFormCannotSaveRides),
                  [](TestRig&) {},
                  [](TestRig& rig) {
                    rig.ctx.rides.slots = {test::MakeRide(2, 2, 1)};
                    SaveRideTable(rig.ctx, kFormCannotSaveRides);
                  }});
  ways.push_back({"the delete", "RIDEDATA.SP", std::string(kCannotSaveRides), [](TestRig&) {},
                  [](TestRig& rig) { DeleteRide(rig.ctx, 1); }});
  for (ListKind kind : kListKinds) {
    const std::string file(NameListFileName(kind));
    ways.push_back({"adding a name to " + file, file,
                    "can't open file " + file + " for output - disk write protected",
                    [](TestRig& rig) { rig.console.Type("Trek").Key(keys::kEnter); },
                    [kind](TestRig& rig) {
                      NameList list = LoadNameList(rig.ctx, kind, NewEntryText(kind), true);
                      AddNameToList(rig.ctx, kind, list);
                    }});
  }
  // Name 2 moved to the top: the list and the ride file are saved together.
  auto moveSecondBike = [](TestRig& rig) {
    rig.console.Key(keys::kEnter).Key(keys::kEscape).Keys({keys::kDown, keys::kEnter});
  };
  ways.push_back({"the list editor's list", "BICYCLES.SP",
                  "can't open file bicycles.sp for output - disk write protected", moveSecondBike,
                  [](TestRig& rig) { EditNameList(rig.ctx, ListKind::Bike); }});
  ways.push_back({"the list editor's rides", "RIDEDATA.SP", std::string(kCannotSaveRides),
                  moveSecondBike, [](TestRig& rig) { EditNameList(rig.ctx, ListKind::Bike); }});
  return ways;
}

TEST(LinkOutOfTheFolderInTheTerminal, EverySaveShowsItsBoxWithTheLinkUntilItIsGone) {
  for (const WayOfWriting& way : Ways()) {
    SCOPED_TRACE(way.what);
    TestRig rig;
    TempDir elsewhere;
    const fs::path outside = elsewhere.path() / "precious.txt";
    // The outside file holds what the linked file would, so that the
    // program reads through the link as ever.
    std::string bytes = way.linkedFile == "RIDEDATA.SP"
                            ? Rides({test::MakeRide(1, 1, 1), test::MakeRide(1, 2, 2)})
                            : "Road\r\nMountain\r\n";
    { std::ofstream(outside, std::ios::binary) << bytes; }
    if (way.linkedFile != "RIDEDATA.SP")
      rig.WriteFile("RIDEDATA.SP", Rides({test::MakeRide(1, 1, 1), test::MakeRide(1, 2, 2)}));
    if (way.linkedFile != "BICYCLES.SP") rig.WriteFile("BICYCLES.SP", "Road\r\nMountain\r\n");
    fs::create_symlink(outside, rig.PathOf(way.linkedFile));
    std::map<std::string, std::string> before = test::FolderContents(rig.dir.path());
    way.keysBefore(rig);
    std::map<std::string, std::string> duringBox;
    // The first key: the link still there, the box comes again. The second:
    // the link replaced by a file of the folder, and the save goes on.
    rig.console.Key('x');
    rig.console
        .Then([&] {
          duringBox = test::FolderContents(rig.dir.path());
          fs::remove(rig.PathOf(way.linkedFile));
          rig.WriteFile(way.linkedFile, bytes);
        })
        .Key('x');
    way.run(rig);

    EXPECT_EQ(test::FolderContents(elsewhere.path()),
              (std::map<std::string, std::string>{{"precious.txt", bytes}}));
    int boxes = 0;
    // Broken onto a second row where it is longer than a row of the box.
    const std::string linkLine = way.linkedFile + " is a link to " + outside.string() +
                                 ", outside the diary's folder; nothing was saved";
    ASSERT_GT(linkLine.size(), 76u);
    ASSERT_LE(linkLine.size(), 2 * 76u);
    // A row's text between the frame's sides, without the spaces around it.
    auto inside = [](const std::string& row) {
      const std::string side = "\xB3";  // the frame's side in the PC character set
      std::string text = row;
      if (text.rfind(side, 0) == 0) text.erase(0, side.size());
      if (text.size() >= side.size() &&
          text.compare(text.size() - side.size(), side.size(), side) == 0)
        text.erase(text.size() - side.size());
      const size_t first = text.find_first_not_of(' ');
      return first == std::string::npos
                 ? std::string()
                 : text.substr(first, text.find_last_not_of(' ') - first + 1);
    };
    for (const CellScreen& screen : rig.console.screensAtEvents) {
      if (screen.RowText(11).find(way.problemText) == std::string::npos) continue;
      ++boxes;
      EXPECT_EQ(inside(screen.RowText(12)) + " " + inside(screen.RowText(13)), linkLine)
          << screen.RowText(12) << "\n"
          << screen.RowText(13);
      EXPECT_NE(screen.RowText(14).find("Fix problem"), std::string::npos);
    }
    EXPECT_EQ(boxes, 2);
    // While the box stood, every data file was still the old one (a save of
    // two files may have its other new file waiting beside its old one).
    for (const auto& [name, content] : before) EXPECT_EQ(duringBox[name], content) << name;
    EXPECT_FALSE(fs::is_symlink(rig.PathOf(way.linkedFile)));
    EXPECT_NE(rig.ReadFile(way.linkedFile), bytes);  // saved, once it could be
  }
}

}  // namespace
}  // namespace spokepad
