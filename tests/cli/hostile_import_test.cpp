// Files made to make import slow or large: each is refused (or taken) in
// time linear in its size, with a few lines said however many problems it
// holds, and nothing is held that grows with the file.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "activities/fit_bytes.h"
#include "activities/fit_decoder.h"
#include "activities/import_input.h"
#include "activities/xml_activities.h"
#include "cli/command_line.h"
#include "cli/import_command.h"
#include "cli/import_helpers.h"
#include "rides/csv_import.h"
#include "support/collected_activities.h"
#include "support/test_rig.h"

namespace spokepad {
namespace {

namespace fs = std::filesystem;
using test::FitBytes;
using test::Import;

constexpr int kUint32 = 0x86, kSint32 = 0x85;
const std::string kHeader = "month,day,bike,miles,hours,minutes,start,destination,route\n";
// A ceiling only against a hang: the speed itself is measured in bench/.
constexpr double kPastAnyFairTime = 20.0;

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// R records, then S sessions without a distance, each over the whole track.
std::string ManySessionsOverOneTrack(int records, int sessions) {
  FitBytes fit;
  fit.Define(0, 20, false, {{{253, 4, kUint32}}, {{0, 4, kSint32}}, {{1, 4, kSint32}}});
  for (int i = 0; i < records; ++i) {
    fit.U8(0);
    fit.U32(static_cast<uint32_t>(1000 + i), false);
    fit.U32(static_cast<uint32_t>(500000000 + 50 * i), false);
    fit.U32(100000000, false);
  }
  fit.Define(1, 18, false, {{{253, 4, kUint32}}, {{2, 4, kUint32}}});
  for (int i = 0; i < sessions; ++i) {
    fit.U8(1);
    fit.U32(static_cast<uint32_t>(1000 + records), false);
    fit.U32(1000, false);
  }
  return fit.File();
}

TEST(HostileImport, ManySessionsOverALongTrackMeasureItOnce) {
  const std::string file = ManySessionsOverOneTrack(20000, 20000);
  ActivityFile decoded;
  const double seconds = SecondsOf([&] { decoded = DecodeFit(file); });
  EXPECT_LT(seconds, kPastAnyFairTime);
  ASSERT_TRUE(decoded.problems.empty());
  ASSERT_EQ(decoded.activities.size(), 20000u);
  const ActivityFile one = DecodeFit(ManySessionsOverOneTrack(20000, 1));
  EXPECT_GT(one.activities[0].trackMeters, 0);
  EXPECT_EQ(decoded.activities.back().trackMeters, one.activities[0].trackMeters);
  EXPECT_EQ(decoded.activities.back().movingSeconds, one.activities[0].movingSeconds);
}

// A session message may be a single byte: a file of millions of them is
// refused at the first beyond what any device writes, not held.
TEST(HostileImport, MoreSessionsThanAnyFileHoldsAreOneProblem) {
  FitBytes fit;
  fit.Define(0, 18, false, {});
  for (int i = 0; i < 70000; ++i) fit.U8(0);
  const ActivityFile decoded = DecodeFit(fit.File());
  ASSERT_EQ(decoded.problems.size(), 1u);
  EXPECT_EQ(decoded.problems[0].message,
            "more than 65536 sessions: no activity file holds so many");
  EXPECT_EQ(decoded.problems[0].place, 14 + 6 + 65536);
  EXPECT_TRUE(decoded.activities.empty());
}

// Every problem is counted; five are told, then one line with the rest.
TEST(HostileImport, AFileOfManyProblemsTellsFiveAndCountsTheRest) {
  test::TempDir files, data;
  std::string csv = kHeader;
  for (int i = 0; i < 2000; ++i) csv += "x\n";
  const fs::path bad = files.path() / "bad.csv";
  test::Write(bad, csv);
  std::string gpx = "<gpx>";
  for (int i = 0; i < 3000; ++i) gpx += "<trk><trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg></trk>";
  gpx += "</gpx>\n";
  const fs::path tracks = files.path() / "untimed.gpx";
  test::Write(tracks, gpx);

  const test::ImportOutcome outcome = Import(data.path(), {bad.string(), tracks.string()});
  EXPECT_EQ(outcome.code, 65);
  const std::vector<std::string> lines = Lines(outcome.err);
  ASSERT_EQ(lines.size(), 12u) << outcome.err;
  EXPECT_EQ(lines[0], bad.string() + ":2: 1 fields where the header has 9");
  EXPECT_EQ(lines[4], bad.string() + ":6: 1 fields where the header has 9");
  EXPECT_EQ(lines[5], bad.string() + ": \u2026 and 1,995 more problems in this file");
  EXPECT_EQ(lines[6],
            tracks.string() + ":1: the activity has no start time, so its date is not known");
  EXPECT_EQ(lines[11], tracks.string() + ": \u2026 and 2,995 more problems in this file");
  EXPECT_FALSE(fs::exists(data.path() / "RIDEDATA.SP"));
}

TEST(HostileImport, ElementsNestedPastTheLimitAreOneProblem) {
  for (const size_t depth : {kDeepestXmlElements, kDeepestXmlElements + 1, size_t{1000000}}) {
    SCOPED_TRACE(depth);
    std::string gpx = "<gpx>\n";
    for (size_t i = 1; i < depth; ++i) gpx += "<e>";
    for (size_t i = 1; i < depth; ++i) gpx += "</e>";
    gpx += "\n</gpx>\n";
    std::istringstream in(gpx);
    ImportInput input("-", in);
    ActivityFile read;
    const double seconds = SecondsOf([&] { read = ReadXmlActivities(input); });
    EXPECT_LT(seconds, kPastAnyFairTime);
    if (depth == kDeepestXmlElements) {
      EXPECT_TRUE(read.problems.empty());
    } else {
      ASSERT_EQ(read.problems.size(), 1u);
      EXPECT_EQ(read.problems[0].place, 2);
      EXPECT_EQ(read.problems[0].message,
                "elements nested more than 64 deep: no GPX or TCX file is so deep");
    }
  }
}

// The XML parser holds a piece of markup whole until its end: one longer
// than any GPX or TCX file has (an attribute, a comment without its end) is
// the file's problem, not memory without bound. Long text between tags is
// handed on as it comes and is no such piece.
TEST(HostileImport, MarkupPastItsLengthIsAProblemNotHeld) {
  const std::string huge(kLongestXmlMarkup + (1 << 20), 'x');
  struct Case {
    const char* what;
    std::string gpx;
    bool refused;
  };
  const Case cases[] = {
      {"attribute", "<gpx creator=\"" + huge + "\"></gpx>\n", true},
      {"comment", "<gpx><!--" + huge + "--></gpx>\n", true},
      {"text", "<gpx><desc>" + huge + "</desc></gpx>\n", false},
      {"attribute within the limit", "<gpx creator=\"" + huge.substr(0, 1 << 20) + "\"></gpx>\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.gpx);
    ImportInput input("-", in);
    const ActivityFile read = ReadXmlActivities(input);
    if (!c.refused) {
      EXPECT_TRUE(read.problems.empty()) << read.problems[0].message;
      continue;
    }
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].message,
              "a piece of markup longer than 4 MiB (a tag, a comment or a declaration without its "
              "end): no GPX or TCX file holds one");
  }
}

TEST(HostileImport, ALongFieldIsShownCutWithAnEllipsis) {
  const std::string miles(10000, '7');
  const std::string letters(1000, 'x');
  ImportLists lists{DiaryNames{}};
  std::vector<ImportProblem> problems;
  ReadCsvRides(
      PiecesOf(kHeader + "7,5,Trek," + letters + ",1,0,,,\n7,5,Trek,1,1," + miles + ",,,\n"), lists,
      [](const RideRecord&) {},
      [&](ImportProblem problem) { problems.push_back(std::move(problem)); });
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].message,
            "miles '" + letters.substr(0, 60) + "\u2026' is not a decimal number such as 12.3");
  EXPECT_EQ(problems[1].message, "minutes " + miles.substr(0, 60) + "\u2026 is not 0 to 59");
}

// A row of millions of commas, fed a piece at a time, is one problem: it is
// read past, never held, and the next row is read again.
TEST(HostileImport, ARecordPastTheLengthIsReadPastNotHeld) {
  const std::string commas(1 << 20, ',');
  int piecesGiven = 0;
  std::string rest = "\n7,5,Trek,1,1,0,,,\n";
  const PieceSource pieces = [&](std::string& piece) {
    if (piecesGiven == 0) {
      piece = kHeader;
    } else if (piecesGiven <= 50) {
      piece = commas;
    } else if (piecesGiven == 51) {
      piece = rest;
    } else {
      return false;
    }
    ++piecesGiven;
    return true;
  };
  ImportLists lists{DiaryNames{}};
  std::vector<ImportProblem> problems;
  int rides = 0;
  const double seconds = SecondsOf([&] {
    ReadCsvRides(
        pieces, lists, [&](const RideRecord&) { ++rides; },
        [&](ImportProblem problem) { problems.push_back(std::move(problem)); });
  });
  EXPECT_LT(seconds, kPastAnyFairTime);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 2);
  EXPECT_EQ(problems[0].message, "a record longer than 65536 bytes: no row of rides is so long");
  EXPECT_EQ(rides, 1);
}

// An input that is no regular file is read up to the limit: one byte more
// and it is refused, with a line naming it and the limit, as a file that
// cannot be read.
TEST(HostileImport, StandardInputPastTheLimitIsRefused) {
  const std::string csv = kHeader + "7,5,Trek,1,1,0,,,\n";
  auto parsed = ParseCommandLine({"spokepad", "import", "-"});
  const CommandLine line = std::get<CommandLine>(parsed);
  for (const bool over : {false, true}) {
    test::TestRig rig;
    std::ostringstream out, err;
    std::istringstream in(csv);
    const uint64_t limit = csv.size() - (over ? 1 : 0);
    const int code = RunImportCommand(line, rig.folder, CommandStreams{out, err, in}, limit);
    if (over) {
      EXPECT_EQ(code, 1);
      EXPECT_EQ(err.str(), "-: more than " + std::to_string(limit) +
                               " bytes, the most read from standard input, a pipe or a device\n");
    } else {
      EXPECT_EQ(code, 0) << err.str();
    }
  }
}

TEST(HostileImport, AnInputOfLineEndsWithoutEndStopsAtTheLimit) {
  std::istringstream in(std::string(100000, '\n'));
  ImportInput input("-", in, 5000);
  std::string piece;
  uint64_t read = 0;
  while (input.NextPiece(piece)) read += piece.size();
  EXPECT_LE(read, 5000u);
  EXPECT_TRUE(input.tooLarge());
  EXPECT_FALSE(input.readable());
}

// /dev/zero reads as a CSV file, which a NUL byte ends at once.
TEST(HostileImport, AnEndlessDeviceOfNulBytesEndsAtOnce) {
  test::TempDir data;
  test::ImportOutcome outcome;
  const double seconds = SecondsOf([&] { outcome = Import(data.path(), {"/dev/zero"}); });
  EXPECT_LT(seconds, kPastAnyFairTime);
  EXPECT_EQ(outcome.code, 65);
  EXPECT_EQ(outcome.err,
            "/dev/zero:1: a NUL byte: this is no UTF-8 text (UTF-16 text, or no text at all)\n");
}

}  // namespace
}  // namespace spokepad
