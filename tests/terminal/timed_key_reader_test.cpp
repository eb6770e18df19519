// The key bytes as a slow link delivers them, on a clock of the test's own:
// a key split after its Escape still reads as that key within the Escape
// delay, a lone Escape answers once the delay is over, and ESCDELAY sets
// the delay as curses programs read it.
#include "terminal/timed_key_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/key_meanings.h"

namespace spokepad {
namespace {

// Bytes arriving at a moment, in milliseconds from the first.
struct Arrival {
  int64_t atMs;
  std::string bytes;
};

struct Read {
  int64_t atMs;
  int key;
};

// Feeds the arrivals in order and reads whenever the reader could have
// something: at each arrival and at each moment its wait runs out, as the
// terminal's single wait on the input and the deadline does.
std::vector<Read> ReadOverTime(TimedKeyReader& reader, const std::vector<Arrival>& arrivals) {
  std::vector<Read> reads;
  int64_t now = 0;
  auto drain = [&] {
    while (std::optional<InputEvent> event = reader.Next(now)) {
      if (event->IsKey()) reads.push_back({now, event->key});
    }
  };
  for (const Arrival& arrival : arrivals) {
    // Waits that run out before these bytes come.
    for (int64_t settle = reader.MsUntilSettled(now); settle >= 0 && now + settle < arrival.atMs;
         settle = reader.MsUntilSettled(now)) {
      now += settle;
      drain();
    }
    now = arrival.atMs;
    reader.Feed(arrival.bytes, now);
    drain();
  }
  for (int64_t settle = reader.MsUntilSettled(now); settle >= 0;
       settle = reader.MsUntilSettled(now)) {
    now += settle;
    drain();
  }
  return reads;
}

struct SplitCase {
  const char* name;
  int escapeDelayMs;
  std::vector<Arrival> arrivals;
  std::vector<Read> reads;
};

class SplitKey : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitKey, ReadsAsTheTerminalMeantIt) {
  TimedKeyReader reader(true, GetParam().escapeDelayMs);
  std::vector<Read> reads = ReadOverTime(reader, GetParam().arrivals);
  ASSERT_EQ(reads.size(), GetParam().reads.size()) << GetParam().name;
  for (size_t i = 0; i < reads.size(); ++i) {
    EXPECT_EQ(reads[i].key, GetParam().reads[i].key) << GetParam().name << " read " << i;
    EXPECT_EQ(reads[i].atMs, GetParam().reads[i].atMs) << GetParam().name << " read " << i;
  }
}

const int kDelay = TerminalKeyDecoder::kLoneEscapeMs;

INSTANTIATE_TEST_SUITE_P(
    SlowLink, SplitKey,
    ::testing::Values(
        SplitCase{"down split after its escape by 30 ms",
                  kDelay,
                  {{0, "\x1b"}, {30, "[B"}},
                  {{30, keys::kDown}}},
        SplitCase{
            "down split twice", kDelay, {{0, "\x1b"}, {30, "["}, {60, "B"}}, {{60, keys::kDown}}},
        SplitCase{"a lone escape", kDelay, {{0, "\x1b"}}, {{kDelay, keys::kEscape}}},
        SplitCase{"escape, then a letter after the delay",
                  kDelay,
                  {{0, "\x1b"}, {kDelay + 5, "a"}},
                  {{kDelay, keys::kEscape}, {kDelay + 5, 'a'}}},
        SplitCase{"the gap longer than ESCDELAY=10",
                  10,
                  {{0, "\x1b"}, {30, "[B"}},
                  {{10, keys::kEscape}, {30, '['}, {30, 'B'}}},
        SplitCase{"ESCDELAY=0 makes escape immediate", 0, {{0, "\x1b"}}, {{0, keys::kEscape}}},
        SplitCase{"a gap of 400 ms within ESCDELAY=500",
                  500,
                  {{0, "\x1b"}, {400, "OB"}},
                  {{400, keys::kDown}}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) {
      std::string out;
      for (const char* c = info.param.name; *c; ++c) out += std::isalnum(*c) ? *c : '_';
      return out;
    });

TEST(SplitKey, TheDefaultDelayKeepsEscapeWithinATenthOfASecond) {
  EXPECT_GE(TerminalKeyDecoder::kLoneEscapeMs, 50);
  EXPECT_LE(TerminalKeyDecoder::kLoneEscapeMs, 100);
}

struct EscDelayCase {
  const char* value;
  int ms;
};

TEST(EscapeDelay, IsReadFromEscdelayAsCursesDoes) {
  const int fallback = TerminalKeyDecoder::kLoneEscapeMs;
  for (const EscDelayCase& c :
       {EscDelayCase{nullptr, fallback}, EscDelayCase{"", fallback}, EscDelayCase{"0", 0},
        EscDelayCase{"25", 25}, EscDelayCase{"1000", 1000}, EscDelayCase{"-5", fallback},
        EscDelayCase{"50ms", fallback}, EscDelayCase{" 50", fallback},
        EscDelayCase{"99999999999", fallback}, EscDelayCase{"20000", fallback}}) {
    EXPECT_EQ(EscapeDelayMs(c.value), c.ms) << (c.value ? c.value : "(unset)");
  }
}

}  // namespace
}  // namespace spokepad
