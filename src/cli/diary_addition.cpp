#include "cli/diary_addition.h"

#include <algorithm>
#include <cerrno>
#include <span>
#include <utility>

#include "cli/diary_folder.h"
#include "cli/import_commit.h"
#include "platform/runtime_error.h"
#include "rides/ride_doubles.h"
#include "rides/ride_file.h"
#include "storage/data_file_reading.h"
#include "storage/data_files.h"

namespace spokepad {

HeldRideFile::HeldRideFile(DataFolder& folder) : folder_(folder) {
  std::optional<std::filesystem::path> found = FindDataFile(folder, kRideFileName);
  if (!found) return;
  path_ = *found;
  const OpenDataFile opened = ValueOrRaise(OpenDataFileForReading(folder, path_, kNoSizeLimit),
                                           FileAccess::Reading, path_.string());
  fd_ = opened.fd;
  if (opened.size % kRideRecordSize != 0) RaiseRuntimeError(rte::kDiskRead, "LoadRideTable");
  rides_ = static_cast<size_t>(opened.size / kRideRecordSize);
}

HeldRideFile::~HeldRideFile() {
  // Only read: a failing close loses nothing.
  if (fd_ >= 0) (void)folder_.Close(fd_);
}

namespace {

// The held file's rides handed to `take` a run at a time, read at their
// offsets so that the file's own position is never relied on.
template <typename TakeRun>
void ReadRuns(DataFolder& folder, const HeldRideFile& held, TakeRun take) {
  if (held.fd() < 0) return;
  // Large enough that the reads cost little, small enough to stay in the
  // processor's cache while they are taken.
  constexpr size_t kRunRides = 5958;  // about 128 KiB
  std::vector<RideRecord> run(kRunRides);
  // Where the records are the file's bytes they are read straight into the
  // run.
  std::vector<char> bytes(kRecordIsItsBytes ? 0 : kRunRides * kRideRecordSize);
  char* const into = kRecordIsItsBytes ? reinterpret_cast<char*>(run.data()) : bytes.data();
  size_t done = 0;
  while (done < held.rides()) {
    const size_t want = std::min(kRunRides, held.rides() - done) * kRideRecordSize;
    size_t got = 0;
    while (got < want) {
      SystemResult<size_t> n = folder.ReadAt(held.fd(), into + got, want - got,
                                             static_cast<off_t>(done * kRideRecordSize + got));
      if (!n) {
        if (n.error().number == EINTR) continue;
        RaiseFailedCall(n.error(), FileAccess::Reading, held.path().string());
      }
      // Shorter than it was when opened: its last record is cut short.
      if (*n == 0) RaiseRuntimeError(rte::kDiskRead, "LoadRideTable");
      got += *n;
    }
    const size_t rides = want / kRideRecordSize;
    if constexpr (!kRecordIsItsBytes) {
      for (size_t i = 0; i < rides; ++i) run[i] = RideRecordAt(bytes.data() + i * kRideRecordSize);
    }
    take(std::span<const RideRecord>(run.data(), rides));
    done += rides;
  }
}

}  // namespace

DiaryAddition::DiaryAddition(DataFolder& folder, const HeldRideFile& held, const ImportLists& lists,
                             std::vector<IncomingRide> incoming, bool allowDoubles)
    : folder_(folder), held_(held), lists_(lists) {
  PresentRideOrder order;
  std::optional<DoublesAmongPresent> doubles;
  if (!allowDoubles) doubles.emplace(incoming, lists);
  ReadRuns(folder, held, [&](std::span<const RideRecord> run) {
    order.Take(run);
    if (doubles) doubles->Take(run);
  });
  if (order.InOrder()) {
    const std::vector<bool> leftOut = doubles ? doubles->Finish() : FindRepeatedReads(incoming);
    inPlace_ = PlaceAddedRides(order, incoming, leftOut);
    return;
  }
  doubles.reset();
  joined_ = JoinImportedRides(ReadDiaryRides(folder), std::move(incoming), lists,
                              {.replace = false, .allowDoubles = allowDoubles});
}

size_t DiaryAddition::added() const {
  return inPlace_ ? inPlace_->rides.size() : joined_.added;
}

size_t DiaryAddition::doubles() const {
  return inPlace_ ? inPlace_->doubles : joined_.doubles;
}

bool DiaryAddition::Commit(CommandStreams streams) {
  if (!inPlace_) return CommitImport(folder_, lists_, joined_.rides, streams);
  return CommitAddedRides(folder_, lists_, held_.fd(), held_.rides(), *inPlace_, streams);
}

}  // namespace spokepad
