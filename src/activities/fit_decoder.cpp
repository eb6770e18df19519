#include "activities/fit_decoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "activities/fit_names.h"
#include "activities/fit_track.h"
#include "activities/track_measure.h"

namespace spokepad {

namespace {

// Global message numbers and field numbers of the FIT profile.
namespace fit {
constexpr int kFileId = 0;
constexpr int kSession = 18;
constexpr int kLap = 19;
constexpr int kRecord = 20;
constexpr int kActivity = 34;
constexpr int kTimestamp = 253;
constexpr int kFileIdType = 0;
constexpr int kFileTypeActivity = 4;
constexpr int kStartTime = 2;      // session, lap
constexpr int kSport = 5;          // session
constexpr int kSubSport = 6;       // session
constexpr int kSportMessage = 12;  // a file's sport, where no session names it
constexpr int kSportSport = 0;
constexpr int kSportSubSport = 1;
constexpr int kRecordDistance = 5;  // record: cm from the start
constexpr int kTotalTimer = 8;      // session, lap: ms
constexpr int kTotalDistance = 9;   // session, lap: cm
constexpr int kPositionLat = 0;     // record: semicircles
constexpr int kPositionLong = 1;
}  // namespace fit

struct FieldDefinition {
  uint8_t number = 0;
  uint8_t size = 0;
  uint8_t baseType = 0;
};

// A data message's fields that the rides need (numbers 0 to 9 and the
// timestamp): none where the field is missing or holds its invalid value.
// Only these are kept, so a message costs no more than the few it needs.
// The values sit in a plain array with a bit each for being there, so that
// a message starts with one word cleared rather than eleven optionals.
class Values {
 public:
  static bool Needed(int number) { return number < 10 || number == fit::kTimestamp; }
  std::optional<int64_t> operator[](int number) const {
    const size_t slot = SlotOf(number);
    if ((present_ & (1U << slot)) == 0) return std::nullopt;
    return values_[slot];
  }
  void Set(int number, std::optional<int64_t> value) {
    if (!Needed(number)) return;
    const size_t slot = SlotOf(number);
    if (value) {
      values_[slot] = *value;
      present_ |= 1U << slot;
    } else {
      present_ &= ~(1U << slot);
    }
  }

 private:
  static size_t SlotOf(int number) {
    return number == fit::kTimestamp ? kSlots - 1 : static_cast<size_t>(number);
  }
  static constexpr size_t kSlots = 11;
  std::array<int64_t, kSlots> values_;  // only the present ones are read
  uint32_t present_ = 0;
};

// How a field of a base type is read: its width in bytes (none for the
// strings and floats the rides do not need), whether it is signed and the
// raw value that marks it invalid. Worked out once per definition.
struct FieldReading {
  int width = 0;
  bool isSigned = false;
  uint64_t invalid = 0;
};

FieldReading ReadingOf(const FieldDefinition& field) {
  FieldReading reading;
  bool zeroInvalid = false;
  switch (field.baseType & 0x1F) {
    case 0:
    case 2:
    case 13:
      reading.width = 1;
      break;  // enum, uint8, byte
    case 1:
      reading.width = 1;
      reading.isSigned = true;
      break;  // sint8
    case 3:
      reading.width = 2;
      reading.isSigned = true;
      break;  // sint16
    case 4:
      reading.width = 2;
      break;  // uint16
    case 5:
      reading.width = 4;
      reading.isSigned = true;
      break;  // sint32
    case 6:
      reading.width = 4;
      break;  // uint32
    case 10:
      reading.width = 1;
      zeroInvalid = true;
      break;  // uint8z
    case 11:
      reading.width = 2;
      zeroInvalid = true;
      break;  // uint16z
    case 12:
      reading.width = 4;
      zeroInvalid = true;
      break;  // uint32z
    case 14:
      reading.width = 8;
      reading.isSigned = true;
      break;  // sint64
    case 15:
      reading.width = 8;
      break;  // uint64
    case 16:
      reading.width = 8;
      zeroInvalid = true;
      break;  // uint64z
    default:
      return {};  // strings, floats: not needed
  }
  // A size its type does not fill holds no value.
  if (field.size < reading.width) return {};
  const uint64_t allOnes = reading.width == 8 ? ~0ULL : ((1ULL << (8 * reading.width)) - 1);
  if (zeroInvalid) {
    reading.invalid = 0;
  } else if (reading.isSigned) {
    reading.invalid = allOnes >> 1;
  } else {
    reading.invalid = allOnes;
  }
  return reading;
}

// The value of one field, none when it holds the base type's invalid value
// or has a size its type does not fill.
std::optional<int64_t> ReadValue(const uint8_t* p, const FieldReading& reading, bool bigEndian) {
  const int width = reading.width;
  if (width == 0) return std::nullopt;
  uint64_t raw = 0;
  for (int i = 0; i < width; ++i) {
    const uint8_t byte = bigEndian ? p[i] : p[width - 1 - i];
    raw = (raw << 8) | byte;
  }
  if (raw == reading.invalid) return std::nullopt;
  if (reading.isSigned && width < 8) {
    // Sign-extended from its width.
    const int unused = 64 - 8 * width;
    return static_cast<int64_t>(raw << unused) >> unused;
  }
  return static_cast<int64_t>(raw);
}

// A field the rides need, where it lies in its message: worked out once per
// definition, so that a data message is read without looking at the fields
// it does not need.
struct NeededField {
  int number = 0;
  FieldReading reading;
  size_t offset = 0;
};

struct MessageDefinition {
  bool defined = false;
  bool bigEndian = false;
  uint16_t global = 0;
  std::vector<FieldDefinition> fields;
  std::vector<NeededField> needed;
  size_t bytes = 0;  // of a data message: its fields and developer fields
  int developerBytes = 0;
};

struct Span {
  int64_t start = 0;
  int64_t end = 0;
  std::optional<double> meters;
  std::optional<double> timerSeconds;
};

struct SessionFound {
  int64_t offset = 0;
  Span span;
  std::optional<int64_t> sport;
  std::optional<int64_t> subSport;
};

// The laps as far as a file without a session needs them: the first one's
// start, the last one's end and the sums of their figures.
struct LapsSeen {
  bool any = false;
  Span span;

  void Add(const Span& lap) {
    if (!any) span.start = lap.start;
    any = true;
    span.end = lap.end;
    if (lap.meters) span.meters = span.meters.value_or(0) + *lap.meters;
    if (lap.timerSeconds) span.timerSeconds = span.timerSeconds.value_or(0) + *lap.timerSeconds;
  }
};

// The records as far as a file without a session or a lap needs them: the
// first and last times, and the distance the device summed in them with
// its moving time, paused steps left out as the track measure leaves them.
struct RecordsSeen {
  bool any = false;
  uint32_t first = 0;
  uint32_t last = 0;
  std::optional<double> meters;
  double movingSeconds = 0;
  std::optional<uint32_t> lastDistanceTime;

  void Add(uint32_t time, std::optional<int64_t> centimeters) {
    if (!any) first = time;
    any = true;
    last = time;
    if (!centimeters) return;
    const double now = static_cast<double>(*centimeters) / 100.0;
    if (meters && lastDistanceTime) {
      const double seconds = static_cast<double>(time) - static_cast<double>(*lastDistanceTime);
      if (seconds > 0 && seconds <= kLongestMovingStep &&
          now - *meters >= kSlowestMovingMetersPerSecond * seconds) {
        movingSeconds += seconds;
      }
    }
    meters = now;
    lastDistanceTime = time;
  }
};

// The most sessions and track points one FIT file may bring. A device
// writes one session a ride (a few for a multisport race) and a point a
// second at most: two million points are more than three weeks of riding.
// Past them a file is refused rather than held, so memory stays bounded
// whatever a file claims.
constexpr size_t kMostSessions = 65536;
constexpr size_t kMostTrackPoints = size_t{1} << 21;

// The bytes of a FIT file as the decoder steps through them: a window over
// the file that holds at least the message being read (at most some 130 KB),
// with the CRC of every byte stepped over. The CRC is worked out over the
// whole run of bytes stepped over when the window moves on or it is asked
// for, not field by field, so that it takes eight bytes at a step.
class FitBytes {
 public:
  explicit FitBytes(const PieceSource& pieces) : pieces_(pieces) {}

  // True when `count` bytes follow from the next one on.
  bool Have(size_t count) {
    while (buffer_.size() - at_ < count) {
      if (ended_) return false;
      std::string piece;
      if (!pieces_(piece)) {
        ended_ = true;
        return false;
      }
      SettleCrc();
      buffer_.erase(0, at_);
      at_ = 0;
      crcFrom_ = 0;
      buffer_ += piece;
    }
    return true;
  }
  // The next bytes, after Have.
  const uint8_t* Next() const { return reinterpret_cast<const uint8_t*>(buffer_.data()) + at_; }
  // Steps over `count` bytes that Have made sure of.
  void Skip(size_t count) {
    at_ += count;
    offset_ += count;
  }
  // Steps over at most `count` bytes without holding more than a piece of
  // them: false when the file ends first.
  bool SkipUpTo(uint64_t count) {
    while (count > 0) {
      if (!Have(1)) return false;
      const auto step = static_cast<size_t>(std::min<uint64_t>(count, buffer_.size() - at_));
      Skip(step);
      count -= step;
    }
    return true;
  }
  // How many bytes are left from here; they are read and dropped, outside
  // the CRC.
  uint64_t CountRest() {
    SettleCrc();
    uint64_t rest = 0;
    while (Have(1)) {
      rest += buffer_.size() - at_;
      at_ = buffer_.size();
      crcFrom_ = at_;
    }
    offset_ += rest;
    return rest;
  }
  uint64_t offset() const { return offset_; }
  void StartCrc() {
    crc_ = 0;
    crcFrom_ = at_;
  }
  uint16_t crc() {
    SettleCrc();
    return crc_;
  }

 private:
  void SettleCrc() {
    crc_ = FitCrc(std::string_view(buffer_).substr(crcFrom_, at_ - crcFrom_), crc_);
    crcFrom_ = at_;
  }

  const PieceSource& pieces_;
  std::string buffer_;
  size_t at_ = 0;
  size_t crcFrom_ = 0;  // the bytes from here to at_ are not yet in crc_
  uint64_t offset_ = 0;
  uint16_t crc_ = 0;
  bool ended_ = false;
};

class FitReader {
 public:
  FitReader(const PieceSource& pieces, ActivitySink& sink) : bytes_(pieces), sink_(sink) {}

  void Read() {
    while (!problem_ && bytes_.Have(1)) {
      if (!ReadOneFile()) break;
    }
    Finish();
  }

 private:
  struct Problem {
    uint64_t offset = 0;
    std::string message;
  };

  void Refuse(uint64_t offset, std::string message) {
    problem_ = Problem{offset, std::move(message)};
  }

  // One FIT file from the next byte on: false after a problem.
  bool ReadOneFile() {
    const uint64_t at = bytes_.offset();
    if (!bytes_.Have(12)) {
      Refuse(at, "the file ends inside a FIT header");
      return false;
    }
    const uint8_t headerSize = bytes_.Next()[0];
    if ((headerSize != 12 && headerSize != 14) || !bytes_.Have(headerSize) ||
        std::string_view(reinterpret_cast<const char*>(bytes_.Next() + 8), 4) != ".FIT") {
      Refuse(at, "no FIT header");
      return false;
    }
    const uint8_t* header = bytes_.Next();
    if (headerSize == 14) {
      const uint16_t stored = static_cast<uint16_t>(header[12] | (header[13] << 8));
      if (stored != 0 &&
          stored != FitCrc(std::string_view(reinterpret_cast<const char*>(header), 12))) {
        Refuse(at + 12, "the FIT header's CRC does not match: the file is damaged");
        return false;
      }
    }
    const uint32_t dataSize =
        static_cast<uint32_t>(header[4]) | (static_cast<uint32_t>(header[5]) << 8) |
        (static_cast<uint32_t>(header[6]) << 16) | (static_cast<uint32_t>(header[7]) << 24);
    bytes_.StartCrc();
    bytes_.Skip(headerSize);
    const uint64_t dataStart = at + headerSize;
    const uint64_t dataEnd = dataStart + dataSize;
    for (MessageDefinition& definition : definitions_) definition = {};
    // The records are read as they come; a problem among them is told only
    // once the file is known to be whole and its CRC to match, since a cut
    // or damaged file says more about what went wrong.
    std::optional<Problem> inRecords;
    if (!ReadRecords(dataEnd)) inRecords = std::move(problem_);
    problem_.reset();
    if (!bytes_.SkipUpTo(dataEnd - bytes_.offset()) || !bytes_.Have(2)) {
      const uint64_t cut = bytes_.offset();
      const uint64_t follow = cut + bytes_.CountRest() - dataStart;
      std::string message = "the file is cut off: its header announces " +
                            std::to_string(dataSize) + " bytes of records and a CRC, " +
                            std::to_string(follow) + " bytes follow";
      if (inRecords) {
        Refuse(cut, std::move(message));
      } else {
        // A device that lost its power mid-write: every message before
        // the cut read, and the rides they make are taken.
        warnings_.push_back(
            {static_cast<int64_t>(cut), message + "; what comes before the cut is taken"});
      }
      return false;
    }
    const uint16_t stored = static_cast<uint16_t>(bytes_.Next()[0] | (bytes_.Next()[1] << 8));
    if (stored != bytes_.crc()) {
      if (inRecords) {
        Refuse(dataEnd, "the file's CRC does not match: the file is damaged");
        return false;
      }
      // Some devices and programs write a wrong CRC on a file whose every
      // message reads: it is taken, and the mismatch told.
      warnings_.push_back({static_cast<int64_t>(dataEnd),
                           "the file's CRC does not match, but every message in it reads: taken "
                           "as it is"});
    }
    bytes_.Skip(2);
    if (inRecords) {
      problem_ = std::move(inRecords);
      return false;
    }
    return true;
  }

  // Makes sure the `count` bytes of a message are there before `end`:
  // false, with the problem noted, when the message runs past the records,
  // and false without one when the file ends first (it is cut off, which
  // the caller tells).
  bool Need(size_t count, uint64_t end, uint64_t recordStart, const char* what) {
    if (end - bytes_.offset() < count) {
      Refuse(recordStart, std::string(what) + " runs past the end of the records");
      return false;
    }
    return bytes_.Have(count);
  }

  // False when reading stopped: a problem, or the file ends before `end`.
  bool ReadRecords(uint64_t end) {
    while (bytes_.offset() < end) {
      const uint64_t recordStart = bytes_.offset();
      if (!bytes_.Have(1)) return false;
      const uint8_t header = bytes_.Next()[0];
      bytes_.Skip(1);
      if (header & 0x80) {
        // Compressed timestamp: the low 5 bits of the time since the last one.
        const int local = (header >> 5) & 0x03;
        const uint32_t offset = header & 0x1F;
        uint32_t time = (lastTimestamp_ & ~0x1Fu) | offset;
        if (offset < (lastTimestamp_ & 0x1Fu)) time += 0x20;
        lastTimestamp_ = time;
        if (!ReadData(local, end, recordStart, time)) return false;
      } else if (header & 0x40) {
        if (!ReadDefinition(header & 0x0F, (header & 0x20) != 0, end, recordStart)) return false;
      } else {
        if (!ReadData(header & 0x0F, end, recordStart, std::nullopt)) return false;
      }
    }
    return true;
  }

  bool ReadDefinition(int local, bool developer, uint64_t end, uint64_t recordStart) {
    static constexpr const char* kWhat = "a definition message";
    if (!Need(5, end, recordStart, kWhat)) return false;
    const uint8_t* fixed = bytes_.Next();
    MessageDefinition definition;
    definition.defined = true;
    definition.bigEndian = fixed[1] == 1;
    if (fixed[1] > 1) {
      Refuse(recordStart, "a definition message of an unknown byte order");
      return false;
    }
    definition.global = definition.bigEndian ? static_cast<uint16_t>((fixed[2] << 8) | fixed[3])
                                             : static_cast<uint16_t>(fixed[2] | (fixed[3] << 8));
    const int fieldCount = fixed[4];
    bytes_.Skip(5);
    if (!Need(static_cast<size_t>(fieldCount) * 3, end, recordStart, kWhat)) return false;
    for (int i = 0; i < fieldCount; ++i) {
      const uint8_t* field = bytes_.Next() + ptrdiff_t{3} * i;
      definition.fields.push_back({field[0], field[1], field[2]});
    }
    bytes_.Skip(static_cast<size_t>(fieldCount) * 3);
    if (developer) {
      if (!Need(1, end, recordStart, kWhat)) return false;
      const int developerCount = bytes_.Next()[0];
      bytes_.Skip(1);
      if (!Need(static_cast<size_t>(developerCount) * 3, end, recordStart, kWhat)) return false;
      for (int i = 0; i < developerCount; ++i)
        definition.developerBytes += bytes_.Next()[3 * i + 1];
      bytes_.Skip(static_cast<size_t>(developerCount) * 3);
    }
    for (const FieldDefinition& field : definition.fields) {
      if (Values::Needed(field.number))
        definition.needed.push_back({field.number, ReadingOf(field), definition.bytes});
      definition.bytes += field.size;
    }
    definition.bytes += static_cast<size_t>(definition.developerBytes);
    definitions_[static_cast<size_t>(local)] = std::move(definition);
    return true;
  }

  bool ReadData(int local, uint64_t end, uint64_t recordStart,
                std::optional<uint32_t> compressedTime) {
    const MessageDefinition& definition = definitions_[static_cast<size_t>(local)];
    if (!definition.defined) {
      Refuse(recordStart, "a data message of local type " + std::to_string(local) +
                              " that no definition message defines");
      return false;
    }
    Values values;
    if (end - bytes_.offset() >= definition.bytes && bytes_.Have(definition.bytes)) {
      // The whole message is there: only the needed fields are looked at.
      const uint8_t* message = bytes_.Next();
      for (const NeededField& needed : definition.needed)
        values.Set(needed.number,
                   ReadValue(message + needed.offset, needed.reading, definition.bigEndian));
      bytes_.Skip(definition.bytes);
    } else if (!ReadFieldByField(definition, values, end, recordStart)) {
      return false;
    }
    if (const auto& time = values[fit::kTimestamp]) {
      lastTimestamp_ = static_cast<uint32_t>(*time);
    } else if (compressedTime) {
      values.Set(fit::kTimestamp, *compressedTime);
    }
    return Take(definition.global, values, recordStart);
  }

  // A message that runs past the records or the file, read as far as it
  // goes so that the problem is told at the field where it stops.
  bool ReadFieldByField(const MessageDefinition& definition, Values& values, uint64_t end,
                        uint64_t recordStart) {
    static constexpr const char* kWhat = "a data message";
    for (const FieldDefinition& field : definition.fields) {
      if (!Need(field.size, end, recordStart, kWhat)) return false;
      if (Values::Needed(field.number))
        values.Set(field.number, ReadValue(bytes_.Next(), ReadingOf(field), definition.bigEndian));
      bytes_.Skip(field.size);
    }
    const auto developerBytes = static_cast<size_t>(definition.developerBytes);
    if (!Need(developerBytes, end, recordStart, kWhat)) return false;
    bytes_.Skip(developerBytes);
    return true;
  }

  static std::optional<double> Scaled(const std::optional<int64_t>& value, double scale) {
    if (!value) return std::nullopt;
    return static_cast<double>(*value) / scale;
  }

  // False when the file brings more than it may.
  bool Take(uint16_t global, const Values& values, uint64_t offset) {
    const Values& v = values;
    switch (global) {
      case fit::kFileId:
        if (v[fit::kFileIdType] && !fileType_) fileType_ = *v[fit::kFileIdType];
        break;
      case fit::kSession: {
        if (sessions_.size() == kMostSessions) {
          Refuse(offset, "more than " + std::to_string(kMostSessions) +
                             " sessions: no activity file holds so many");
          return false;
        }
        SessionFound session;
        session.offset = static_cast<int64_t>(offset);
        session.sport = v[fit::kSport];
        session.subSport = v[fit::kSubSport];
        FillSpan(session.span, values);
        sessions_.push_back(session);
        break;
      }
      case fit::kLap: {
        Span lap;
        FillSpan(lap, values);
        laps_.Add(lap);
        break;
      }
      case fit::kSportMessage:
        if (!fileSport_ && !fileSubSport_) {
          fileSport_ = v[fit::kSportSport];
          fileSubSport_ = v[fit::kSportSubSport];
        }
        break;
      case fit::kRecord:
        if (v[fit::kTimestamp]) {
          records_.Add(static_cast<uint32_t>(*v[fit::kTimestamp]), v[fit::kRecordDistance]);
        }
        // Points without a position (no fix yet, indoors) stay out of the track.
        if (v[fit::kTimestamp] && v[fit::kPositionLat] && v[fit::kPositionLong]) {
          if (points_.size() == kMostTrackPoints) {
            Refuse(offset, "more than " + std::to_string(kMostTrackPoints) +
                               " track points: no activity file holds so many");
            return false;
          }
          FitTrackPoint point;
          point.time = static_cast<uint32_t>(*v[fit::kTimestamp]);
          point.latitude = static_cast<int32_t>(*v[fit::kPositionLat]);
          point.longitude = static_cast<int32_t>(*v[fit::kPositionLong]);
          points_.push_back(point);
        }
        break;
      case fit::kActivity:
        if (!firstOffset_) firstOffset_ = static_cast<int64_t>(offset);
        break;
      default:
        break;
    }
    return true;
  }

  static void FillSpan(Span& span, const Values& values) {
    const Values& v = values;
    const std::optional<int64_t> end = v[fit::kTimestamp];
    span.start = v[fit::kStartTime].value_or(end.value_or(0));
    span.end = end.value_or(span.start);
    span.meters = Scaled(v[fit::kTotalDistance], 100.0);
    span.timerSeconds = Scaled(v[fit::kTotalTimer], 1000.0);
  }

  void Finish() {
    if (problem_) {
      sink_.TakeProblem({static_cast<int64_t>(problem_->offset), problem_->message});
      return;
    }
    for (ActivityProblem& warning : warnings_) sink_.TakeWarning(std::move(warning));
    if (fileType_ && *fileType_ != fit::kFileTypeActivity && sessions_.empty()) {
      // A device folder holds settings, courses and the like beside its
      // activities: such a file is sound, only not a ride.
      sink_.NotAnActivity(FitFileTypeText(*fileType_) + ", not an activity: left out");
      return;
    }
    if (sessions_.empty()) AddSessionOfLapsOrRecords();
    std::optional<FitTrack> track;
    for (const SessionFound& session : sessions_) {
      Activity activity;
      activity.place = session.offset;
      activity.startUtc = session.span.start + kFitEpoch;
      activity.recordedMeters = session.span.meters;
      activity.timerSeconds = session.span.timerSeconds;
      if (session.sport || session.subSport) {
        switch (KindOfFitSport(session.sport, session.subSport)) {
          case FitSportKind::Ride:
            activity.sport = ActivitySport::Cycling;
            break;
          case FitSportKind::Transition:
            activity.sport = ActivitySport::Transition;
            break;
          case FitSportKind::Other:
            activity.sport = ActivitySport::Other;
            break;
        }
        activity.sportName = FitSportText(session.sport, session.subSport);
      }
      if (!activity.recordedMeters || !activity.timerSeconds) {
        // Measured once, for the first session that needs it.
        if (!track) track.emplace(std::move(points_));
        const TrackPart part = track->Between(session.span.start, session.span.end);
        activity.trackMeters = part.meters;
        activity.movingSeconds = part.movingSeconds;
      }
      sink_.TakeActivity(activity);
    }
  }

  // A file the device wrote no session in (cut short before it, or written
  // so by a program): the laps, or else the records, make the one activity,
  // of the sport the file's sport message names.
  void AddSessionOfLapsOrRecords() {
    if (!laps_.any && !records_.any) return;
    SessionFound session;
    session.offset = firstOffset_.value_or(0);
    session.sport = fileSport_;
    session.subSport = fileSubSport_;
    if (laps_.any) {
      session.span = laps_.span;
    } else {
      session.span.start = records_.first;
      session.span.end = records_.last;
      // The distance the device summed, where it did, else the track's.
      if (records_.meters) {
        session.span.meters = records_.meters;
        session.span.timerSeconds = records_.movingSeconds;
      }
    }
    sessions_.push_back(session);
  }

  FitBytes bytes_;
  ActivitySink& sink_;
  std::array<MessageDefinition, 16> definitions_{};
  uint32_t lastTimestamp_ = 0;
  std::vector<SessionFound> sessions_;
  LapsSeen laps_;
  std::vector<FitTrackPoint> points_;
  RecordsSeen records_;
  std::optional<int64_t> fileSport_;
  std::optional<int64_t> fileSubSport_;
  std::vector<ActivityProblem> warnings_;
  std::optional<int64_t> firstOffset_;
  std::optional<int64_t> fileType_;
  std::optional<Problem> problem_;
};

}  // namespace

void DecodeFit(const PieceSource& pieces, ActivitySink& sink) {
  FitReader(pieces, sink).Read();
}

}  // namespace spokepad
