// The FIT decoder's speed on one core, beside its target of 400 MB/s: a
// file of records in memory decoded whole (three hours of a record a
// second, and some twelve days of them), and the CRC alone, eight bytes at a step and
// a nibble at a time as the protocol publishes it. A run whose two CRCs
// differ is reported as an error instead of a time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "activities/fit_decoder.h"
#include "support/collected_activities.h"

namespace spokepad {
namespace {

constexpr double kTargetMegabytesPerSecond = 400;

void Put(std::string& bytes, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A FIT activity of `records` records a second (time, position, distance)
// and one session at the end, little-endian, as a head unit writes it.
std::string FitFileOf(uint32_t records) {
  std::string body;
  // Record: timestamp, latitude, longitude, distance, speed, heart rate, cadence.
  body += std::string("\x40\x00\x00\x14\x00\x07", 6);
  body += std::string(
      "\xFD\x04\x86\x00\x04\x85\x01\x04\x85\x05\x04\x86\x06\x02\x84\x03\x01\x02"
      "\x04\x01\x02",
      21);
  std::mt19937 random(400);
  int32_t latitude = 626349000;
  int32_t longitude = 159870000;
  for (uint32_t i = 0; i < records; ++i) {
    latitude += static_cast<int32_t>(random() % 800);
    longitude += static_cast<int32_t>(random() % 800);
    body.push_back(0);
    Put(body, 1000000000U + i, 4);
    Put(body, static_cast<uint32_t>(latitude), 4);
    Put(body, static_cast<uint32_t>(longitude), 4);
    Put(body, uint64_t{i} * 600, 4);
    Put(body, 6000, 2);
    Put(body, 140, 1);
    Put(body, 90, 1);
  }
  // Session: timestamp, start time, sport, total timer, total distance.
  body += std::string(
      "\x41\x00\x00\x12\x00\x05\xFD\x04\x86\x02\x04\x86\x05\x01\x00\x08\x04\x86"
      "\x09\x04\x86",
      21);
  body.push_back(1);
  Put(body, 1000000000U + records, 4);
  Put(body, 1000000000U, 4);
  Put(body, 2, 1);
  Put(body, uint64_t{records} * 1000, 4);
  Put(body, uint64_t{records} * 600, 4);
  std::string file;
  file.push_back(14);
  file.push_back(0x20);
  Put(file, 2132, 2);
  Put(file, body.size(), 4);
  file += ".FIT";
  Put(file, FitCrc(file), 2);
  file += body;
  Put(file, FitCrc(file), 2);
  return file;
}

void Rate(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
  state.counters["target_MB/s"] = kTargetMegabytesPerSecond;
}

void BM_DecodeFit(benchmark::State& state) {
  const std::string file = FitFileOf(static_cast<uint32_t>(state.range(0)));
  for (auto _ : state) {
    const ActivityFile decoded = DecodeFit(file);
    if (decoded.activities.size() != 1 || !decoded.problems.empty()) {
      state.SkipWithError("the file does not decode to its one session");
      return;
    }
    benchmark::DoNotOptimize(decoded);
  }
  Rate(state, file.size());
}
BENCHMARK(BM_DecodeFit)->Arg(3 * 3600)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

std::string RandomBytes(size_t size) {
  std::mt19937_64 random(8);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

void BM_FitCrc(benchmark::State& state) {
  const std::string bytes = RandomBytes(size_t{64} << 20);
  // Odd lengths and starts too, so that the tail of fewer than eight bytes counts.
  for (size_t cut : {size_t{0}, size_t{1}, size_t{7}, size_t{13}}) {
    const std::string_view part = std::string_view(bytes).substr(cut, bytes.size() - 3 * cut);
    if (FitCrc(part, 0x1234) != FitCrcByNibbles(part, 0x1234)) {
      state.SkipWithError("the CRC eight bytes at a step differs from the nibbles'");
      return;
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(FitCrc(bytes));
  Rate(state, bytes.size());
}
BENCHMARK(BM_FitCrc)->Unit(benchmark::kMillisecond);

void BM_FitCrcByNibbles(benchmark::State& state) {
  const std::string bytes = RandomBytes(size_t{64} << 20);
  for (auto _ : state) benchmark::DoNotOptimize(FitCrcByNibbles(bytes));
  Rate(state, bytes.size());
}
BENCHMARK(BM_FitCrcByNibbles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spokepad
