// The parts of the FIT protocol the SDK's encoder does not write: the
// big-endian byte order, compressed-timestamp headers, developer fields and
// invalid values, in a file built byte by byte here.
#include "activities/fit_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "activities/fit_bytes.h"
#include "activities/track_measure.h"
#include "support/collected_activities.h"

namespace spokepad {
namespace {

using test::FitBytes;

constexpr int kUint32 = 0x86, kSint32 = 0x85, kEnum = 0x00;
constexpr int32_t kSemicirclesPer100m = 10731;  // about 100 m of latitude

FitBytes TwoSessions() {
  FitBytes fit;
  // A big-endian session with a developer field of 3 bytes after its fields.
  fit.Define(0, 18, true,
             {{{253, 4, kUint32}},
              {{2, 4, kUint32}},
              {{5, 1, kEnum}},
              {{9, 4, kUint32}},
              {{8, 4, kUint32}}},
             3);
  fit.U8(0);
  fit.U32(900, true);
  fit.U32(300, true);
  fit.U8(2);              // cycling
  fit.U32(123456, true);  // cm
  fit.U32(600000, true);  // ms
  fit.U8(0xAB);
  fit.U8(0xCD);
  fit.U8(0xEF);
  // Records: one with its timestamp, then three with compressed headers,
  // the low five bits of the time rolling over; one without a position.
  fit.Define(1, 20, false, {{{253, 4, kUint32}}, {{0, 4, kSint32}}, {{1, 4, kSint32}}});
  fit.U8(1);
  fit.U32(1000, false);
  fit.U32(0, false);
  fit.U32(0, false);
  fit.Define(2, 20, false, {{{0, 4, kSint32}}, {{1, 4, kSint32}}});
  for (int offset : {18, 28, 6}) {  // 1010, 1020, 1030
    fit.U8(0x80 | (2 << 5) | offset);
    fit.U32(static_cast<uint32_t>(kSemicirclesPer100m * (offset == 18   ? 1
                                                         : offset == 28 ? 2
                                                                        : 3)),
            false);
    fit.U32(0, false);
  }
  fit.U8(0x80 | (2 << 5) | 7);  // 1031, no fix: invalid position
  fit.U32(0x7FFFFFFF, false);
  fit.U32(0x7FFFFFFF, false);
  // A little-endian session whose distance and timer are invalid.
  fit.Define(3, 18, false,
             {{{253, 4, kUint32}}, {{2, 4, kUint32}}, {{9, 4, kUint32}}, {{8, 4, kUint32}}});
  fit.U8(3);
  fit.U32(1030, false);
  fit.U32(1000, false);
  fit.U32(0xFFFFFFFF, false);
  fit.U32(0xFFFFFFFF, false);
  return fit;
}

TEST(FitDecoder, ByteOrdersCompressedTimesDeveloperFieldsAndInvalidValues) {
  const ActivityFile file = DecodeFit(TwoSessions().File());
  ASSERT_TRUE(file.problems.empty()) << file.problems.front().message;
  ASSERT_EQ(file.activities.size(), 2u);
  const Activity& first = file.activities[0];
  EXPECT_EQ(first.startUtc, kFitEpoch + 300);
  EXPECT_EQ(first.sport, ActivitySport::Cycling);
  EXPECT_DOUBLE_EQ(*first.recordedMeters, 1234.56);
  EXPECT_DOUBLE_EQ(*first.timerSeconds, 600);
  EXPECT_EQ(first.place, 14 + 25);  // the session's record header, after its definition

  const Activity& second = file.activities[1];
  EXPECT_EQ(second.startUtc, kFitEpoch + 1000);
  EXPECT_EQ(second.sport, ActivitySport::Unnamed);
  EXPECT_FALSE(second.recordedMeters);
  EXPECT_FALSE(second.timerSeconds);
  // Three steps of 100 m in 10 s each, at the times the compressed headers give.
  EXPECT_DOUBLE_EQ(second.movingSeconds, 30);
  const double degrees = kSemicirclesPer100m * (180.0 / 2147483648.0);
  EXPECT_NEAR(second.trackMeters, GeodesicMeters(0, 0, 3 * degrees, 0), 1e-6);
}

// A wrong CRC over messages that all read, or a file cut off, is what
// devices and programs write: read, with a warning at its offset. Damage
// that breaks a message is refused.
TEST(FitDecoder, DamageIsToldWithItsOffset) {
  const std::string good = TwoSessions().File();
  const int64_t crcAt = static_cast<int64_t>(good.size() - 2);
  std::string badCrc = good;
  badCrc[40] = static_cast<char>(badCrc[40] ^ 0x10);  // in the first session's time
  const ActivityFile damaged = DecodeFit(badCrc);
  EXPECT_TRUE(damaged.problems.empty());
  EXPECT_EQ(damaged.activities.size(), 2u);
  ASSERT_EQ(damaged.warnings.size(), 1u);
  EXPECT_EQ(damaged.warnings[0].place, crcAt);
  EXPECT_EQ(damaged.warnings[0].message,
            "the file's CRC does not match, but every message in it reads: taken as it is");

  std::string broken = good;
  broken[39] = 0x0F;  // the session's header: a local type nothing defines
  const ActivityFile refused = DecodeFit(broken);
  ASSERT_EQ(refused.problems.size(), 1u);
  EXPECT_EQ(refused.problems[0].place, crcAt);
  EXPECT_EQ(refused.problems[0].message, "the file's CRC does not match: the file is damaged");
  EXPECT_TRUE(refused.activities.empty());
  EXPECT_TRUE(refused.warnings.empty());

  std::string badHeader = good;
  badHeader[4] = static_cast<char>(badHeader[4] ^ 0x01);
  EXPECT_EQ(DecodeFit(badHeader).problems.at(0).message,
            "the FIT header's CRC does not match: the file is damaged");

  struct CutCase {
    size_t at;
    size_t sessions;  // complete before the cut
  };
  // Inside the first definition; inside the first session's developer
  // bytes; inside the records' definition after it; inside the second session.
  for (const CutCase c :
       {CutCase{30, 0}, CutCase{58, 0}, CutCase{62, 1}, CutCase{good.size() - 4, 1}}) {
    const ActivityFile cut = DecodeFit(good.substr(0, c.at));
    EXPECT_TRUE(cut.problems.empty()) << c.at;
    ASSERT_EQ(cut.warnings.size(), 1u) << c.at;
    EXPECT_EQ(cut.warnings[0].place, static_cast<int64_t>(c.at));
    EXPECT_NE(cut.warnings[0].message.find("the file is cut off"), std::string::npos);
    // Without a session, the records before the cut make one activity.
    const size_t records = c.at > 80 && c.sessions == 0 ? 1 : 0;
    EXPECT_EQ(cut.activities.size(), c.sessions + records) << c.at;
  }
  // A cut file whose messages do not read is refused, as cut off.
  const ActivityFile brokenAndCut = DecodeFit(broken.substr(0, 50));
  ASSERT_EQ(brokenAndCut.problems.size(), 1u);
  EXPECT_NE(brokenAndCut.problems[0].message.find("cut off"), std::string::npos);

  // Two FIT files back to back are read as one.
  EXPECT_EQ(DecodeFit(good + good).activities.size(), 4u);
}

// A file is read a piece at a time: where the pieces end changes nothing,
// a message or the CRC cut between two pieces included.
TEST(FitDecoder, PiecesOfOneByteReadAsTheWholeFile) {
  const std::string good = TwoSessions().File();
  std::string damaged = good;
  damaged[40] = static_cast<char>(damaged[40] ^ 0x10);
  std::string broken = good;
  broken[39] = 0x0F;
  for (const std::string& bytes : {good, good + good, damaged, broken, good.substr(0, 30),
                                   good.substr(0, 62), (good + good).substr(0, good.size() + 70)}) {
    const ActivityFile whole = DecodeFit(bytes);
    size_t at = 0;
    ActivityCollector pieces;
    DecodeFit(
        [&](std::string& piece) {
          if (at == bytes.size()) return false;
          piece.assign(1, bytes[at++]);
          return true;
        },
        pieces);
    ASSERT_EQ(pieces.file.activities.size(), whole.activities.size());
    for (size_t i = 0; i < whole.activities.size(); ++i) {
      EXPECT_EQ(pieces.file.activities[i].place, whole.activities[i].place);
      EXPECT_EQ(pieces.file.activities[i].trackMeters, whole.activities[i].trackMeters);
      EXPECT_EQ(pieces.file.activities[i].movingSeconds, whole.activities[i].movingSeconds);
    }
    ASSERT_EQ(pieces.file.warnings.size(), whole.warnings.size());
    for (size_t i = 0; i < whole.warnings.size(); ++i) {
      EXPECT_EQ(pieces.file.warnings[i].place, whole.warnings[i].place);
    }
    ASSERT_EQ(pieces.file.problems.size(), whole.problems.size());
    for (size_t i = 0; i < whole.problems.size(); ++i) {
      EXPECT_EQ(pieces.file.problems[i].place, whole.problems[i].place);
      EXPECT_EQ(pieces.file.problems[i].message, whole.problems[i].message);
    }
  }
}

// A device folder holds courses, settings and the like beside the rides:
// sound files that are no activity are left out, not refused.
TEST(FitDecoder, AFileOfAnotherTypeIsNoRideAndNoProblem) {
  FitBytes course;
  course.Define(0, 0, false, {{{0, 1, kEnum}}});
  course.U8(0);
  course.U8(6);  // course
  course.Define(1, 19, false, {{{253, 4, kUint32}}, {{2, 4, kUint32}}});
  course.U8(1);
  course.U32(2000, false);
  course.U32(1000, false);
  const ActivityFile file = DecodeFit(course.File());
  EXPECT_TRUE(file.problems.empty());
  EXPECT_TRUE(file.activities.empty());
  EXPECT_EQ(file.notAnActivity, "a FIT course file, not an activity: left out");
}

}  // namespace
}  // namespace spokepad
