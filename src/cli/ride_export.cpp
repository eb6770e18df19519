#include "cli/ride_export.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "cli/csv_field_texts.h"
#include "cli/diary_folder.h"
#include "rides/csv.h"
#include "rides/distance_text_cache.h"

namespace spokepad {

namespace {

// The CSV made a run of rides at a time into one buffer and handed on in
// buffers of about kPiece bytes, so that the CSV of a long diary is never held
// whole; the rides can come from a table or straight from the ride file's
// pieces. A row is written with no check of its own room: the buffer always
// keeps room for the longest row a diary's names allow.
class RideCsvWriter {
 public:
  RideCsvWriter(const DiaryNames& names, DistanceUnit unit, FilledBuffers& out)
      : out_(out),
        bikes_(names.lists[0], ","),
        starts_(names.lists[1], ","),
        destinations_(names.lists[2], ","),
        routes_(names.lists[3], kCsvLineEnd),
        distances_(unit == DistanceUnit::Kilometres ? KilometreTextCache() : MilesTextCache()) {
    std::vector<std::string> header(kRideCsvColumns.begin(), kRideCsvColumns.end());
    if (unit == DistanceUnit::Kilometres)
      header[kRideCsvMilesColumn] = std::string(kRideCsvKilometresColumn);
    // Four numbers of at most eight bytes each, the names, and the widest
    // copy past the last of them; the distance is made room for on its own.
    rowRoom_ = size_t{4} * 8 + bikes_.longest() + starts_.longest() + destinations_.longest() +
               routes_.longest() + kFieldCopyWidth;
    const std::string headerLine = CsvLine(header);
    buffer_.resize(kPiece + headerLine.size() + rowRoom_ + kLongDistance);
    std::memcpy(buffer_.data(), headerLine.data(), headerLine.size());
    used_ = headerLine.size();
  }

  void Add(std::span<const RideRecord> rides) {
    while (!rides.empty()) {
      const size_t count = std::min(rides.size(), kBatch);
      AddBatch(rides.first(count));
      rides = rides.subspan(count);
    }
  }

  // Hands on what is left, the header at least.
  void Finish() {
    if (used_ > 0) out_.Take(buffer_, used_);
    used_ = 0;
  }

 private:
  static constexpr size_t kPiece = 1 << 20;
  // The room kept for a distance's text: every distance of a diary's own
  // rides is far shorter; a file written elsewhere may hold any value.
  static constexpr size_t kLongDistance = 64;
  static constexpr size_t kBatch = 64;

  // The distances of a batch are looked up before any row is written: each
  // look-up then waits for memory beside the others, not after the row
  // before it.
  void AddBatch(std::span<const RideRecord> rides) {
    std::array<uint32_t, kBatch> places;
    for (size_t i = 0; i < rides.size(); ++i) places[i] = distances_.PlaceOf(rides[i].miles);
    char* out = buffer_.data() + used_;
    for (size_t i = 0; i < rides.size(); ++i) {
      const RideRecord& ride = rides[i];
      const std::string_view distance = places[i] != DistanceTextCache::kNotHeld
                                            ? distances_.HeldText(places[i])
                                            : distances_.TextOf(ride.miles);
      if (distance.size() > kLongDistance) {
        used_ = static_cast<size_t>(out - buffer_.data());
        out = MakeRoomFor(distance.size());
      }
      out = numbers_.Put(out, ride.month);
      out = numbers_.Put(out, ride.day);
      out = bikes_.Put(out, ride.bike);
      // Distances are digits and a point: no CSV field of one needs quotes.
      std::memcpy(out, distance.data(), distance.size());
      out += distance.size();
      *out++ = ',';
      out = numbers_.Put(out, ride.hours);
      out = numbers_.Put(out, ride.minutes);
      out = starts_.Put(out, ride.start);
      out = destinations_.Put(out, ride.destination);
      out = routes_.Put(out, ride.route);
      if (out >= buffer_.data() + kPiece) {
        out_.Take(buffer_, static_cast<size_t>(out - buffer_.data()));
        out = buffer_.data();
      }
    }
    used_ = static_cast<size_t>(out - buffer_.data());
  }

  // Room for a row whose distance takes `distanceSize` bytes: what is held
  // is handed on first, and the buffer grows only past that.
  char* MakeRoomFor(size_t distanceSize) {
    if (buffer_.size() - used_ < rowRoom_ + distanceSize + 1) {
      if (used_ > 0) out_.Take(buffer_, used_);
      used_ = 0;
      if (buffer_.size() < rowRoom_ + distanceSize + 1) buffer_.resize(rowRoom_ + distanceSize + 1);
    }
    return buffer_.data() + used_;
  }

  FilledBuffers& out_;
  const NumberFieldTexts numbers_;
  const NameFieldTexts bikes_;
  const NameFieldTexts starts_;
  const NameFieldTexts destinations_;
  const NameFieldTexts routes_;
  DistanceTextCache distances_;
  std::vector<char> buffer_;
  size_t used_ = 0;
  size_t rowRoom_ = 0;
};

}  // namespace

void WriteRidesAsCsv(const RideTable& rides, const DiaryNames& names,
                     const std::function<void(std::string_view)>& write, DistanceUnit unit) {
  FilledBuffersToPieces out(write);
  RideCsvWriter csv(names, unit, out);
  csv.Add(rides.slots);
  csv.Finish();
}

void WriteDiaryAsCsv(DataFolder& folder, const DiaryNames& names, FilledBuffers& out,
                     DistanceUnit unit) {
  // A short last record is refused before a byte is handed on, as when the
  // table was read whole first; the rides then come straight from the
  // file's pieces, with no table of a long diary.
  RefuseShortRideRecord(folder);
  RideCsvWriter csv(names, unit, out);
  ReadDiaryRideRuns(folder, [&csv](std::span<const RideRecord> run) { csv.Add(run); });
  csv.Finish();
}

void WriteDiaryAsCsv(DataFolder& folder, const DiaryNames& names,
                     const std::function<void(std::string_view)>& write, DistanceUnit unit) {
  FilledBuffersToPieces out(write);
  WriteDiaryAsCsv(folder, names, out, unit);
}

std::string RidesAsCsv(const RideTable& rides, const DiaryNames& names, DistanceUnit unit) {
  std::string csv;
  WriteRidesAsCsv(
      rides, names, [&](std::string_view piece) { csv.append(piece); }, unit);
  return csv;
}

std::string ExportDiary(DataFolder& folder, DistanceUnit unit) {
  DiaryNames names = ReadAllDiaryNames(folder);
  return RidesAsCsv(ReadDiaryRides(folder), names, unit);
}

void ExportDiary(DataFolder& folder, std::ostream& out, DistanceUnit unit) {
  DiaryNames names = ReadAllDiaryNames(folder);
  WriteDiaryAsCsv(
      folder, names,
      [&](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      },
      unit);
}

}  // namespace spokepad
