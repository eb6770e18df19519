/*
 * Decodes the bytes of one or more FIT files laid end to end into activities. Each file's header,
 * length and checksums are tested before its records are walked. Definition messages fill a table
 * of 16 local types, data messages are read through that table, and the few values needed are
 * collected as sessions, laps and record points. Once the input is used up, these become
 * activities, with the record points measured where a session lacks its distance or timer. The
 * first problem ends the decoding, and then no activity is returned, not even from files already
 * read.
 */
#include "cli/fit_decoder.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/track_measure.h"

namespace spokepad {

namespace {

// Global message numbers and field numbers of the FIT profile.
namespace fit {
constexpr int kFileId = 0;
constexpr int kSession = 18;
constexpr int kLap = 19;
constexpr int kRecord = 20;
constexpr int kActivity = 34;
// The one field number above 9 that is kept; it has the same meaning in sessions, laps and
// records, while low numbers change meaning with the message.
constexpr int kTimestamp = 253;
constexpr int kFileIdType = 0;
constexpr int kFileTypeActivity = 4;
constexpr int kStartTime = 2;      // session, lap
constexpr int kSport = 5;          // session
constexpr int kTotalTimer = 8;     // session, lap: ms
constexpr int kTotalDistance = 9;  // session, lap: cm
constexpr int kPositionLat = 0;    // record: semicircles
constexpr int kPositionLong = 1;
constexpr int kSportCycling = 2;
constexpr int kSportEBiking = 21;
}  // namespace fit

// The FIT profile's names of the commonest sports, for the messages.
std::string SportName(int64_t sport) {
  // A number without a name here still gives a usable text: 3 becomes "sport 3".
  switch (sport) {
    case 0:
      return "generic";
    case 1:
      return "running";
    case 2:
      return "cycling";
    case 4:
      return "fitness_equipment";
    case 5:
      return "swimming";
    case 10:
      return "training";
    case 11:
      return "walking";
    case 12:
      return "cross_country_skiing";
    case 13:
      return "alpine_skiing";
    case 15:
      return "rowing";
    case 17:
      return "hiking";
    case 21:
      return "e_biking";
    default:
      return "sport " + std::to_string(sport);
  }
}

// A half circle is 2^31 semicircles, so a raw position of 2^30 becomes 90 degrees.
constexpr double kDegreesPerSemicircle = 180.0 / 2147483648.0;

// One three-byte entry of a definition message. The members stand in the order of the bytes, which
// the brace initialization in ReadDefinition relies on.
struct FieldDefinition {
  uint8_t number = 0;
  uint8_t size = 0;
  uint8_t baseType = 0;
};

// The layout of the data messages of one local type. It stays in force until another definition
// takes the same local number or the next FIT file starts.
struct MessageDefinition {
  bool defined = false;
  bool bigEndian = false;
  uint16_t global = 0;
  std::vector<FieldDefinition> fields;
  // Developer fields are kept only as the sum of their sizes, as they follow the ordinary fields
  // and are stepped over in one go.
  int developerBytes = 0;
};

// A data message's fields that the rides need (numbers 0 to 9 and the
// timestamp): none where the field is missing or holds its invalid value.
// Only these are kept, so a message costs no more than the few it needs.
class Values {
 public:
  static bool Needed(int number) { return number < 10 || number == fit::kTimestamp; }
  // The number must be one that Needed accepts: anything else would index past the ten slots. The
  // callers pass only the constants of namespace fit.
  const std::optional<int64_t>& operator[](int number) const {
    return number == fit::kTimestamp ? timestamp_ : low_[static_cast<size_t>(number)];
  }
  // A field number that occurs twice in a message keeps its last value, and an invalid last value
  // clears an earlier valid one.
  void Set(int number, std::optional<int64_t> value) {
    if (number == fit::kTimestamp) {
      timestamp_ = value;
    } else if (number < 10) {
      low_[static_cast<size_t>(number)] = value;
    }
  }

 private:
  std::array<std::optional<int64_t>, 10> low_{};
  std::optional<int64_t> timestamp_;
};

// The value of one field, none when it holds the base type's invalid value
// or has a size its type does not fill.
std::optional<int64_t> ReadValue(const uint8_t* p, const FieldDefinition& field, bool bigEndian) {
  // The low five bits select the type; the upper bits are ignored, as the width comes from the
  // switch and the byte order from the definition.
  const int type = field.baseType & 0x1F;
  int width = 0;
  bool isSigned = false;
  bool zeroInvalid = false;
  switch (type) {
    case 0:
    case 2:
    case 13:
      width = 1;
      break;  // enum, uint8, byte
    case 1:
      width = 1;
      isSigned = true;
      break;  // sint8
    case 3:
      width = 2;
      isSigned = true;
      break;  // sint16
    case 4:
      width = 2;
      break;  // uint16
    case 5:
      width = 4;
      isSigned = true;
      break;  // sint32
    case 6:
      width = 4;
      break;  // uint32
    case 10:
      width = 1;
      zeroInvalid = true;
      break;  // uint8z
    case 11:
      width = 2;
      zeroInvalid = true;
      break;  // uint16z
    case 12:
      width = 4;
      zeroInvalid = true;
      break;  // uint32z
    case 14:
      width = 8;
      isSigned = true;
      break;  // sint64
    case 15:
      width = 8;
      break;  // uint64
    case 16:
      width = 8;
      zeroInvalid = true;
      break;  // uint64z
    default:
      return std::nullopt;  // strings, floats: not needed
  }
  // A field larger than its type is an array, of which the first element is read: a uint16 field
  // of 6 bytes gives the value of its first two. A smaller one must be refused, or the loop would
  // read into the next field.
  if (field.size < width) return std::nullopt;
  uint64_t raw = 0;
  for (int i = 0; i < width; ++i) {
    // The most significant byte is taken first in either order. For a little-endian uint16 stored
    // as 34 12, p[1] and then p[0] give 0x1234.
    const uint8_t byte = bigEndian ? p[i] : p[width - 1 - i];
    raw = (raw << 8) | byte;
  }
  // The 8-byte case stands apart because shifting a 64-bit value by 64 is undefined.
  const uint64_t allOnes = width == 8 ? ~0ULL : ((1ULL << (8 * width)) - 1);
  if (zeroInvalid) {
    if (raw == 0) return std::nullopt;
  } else if (isSigned) {
    // The invalid value of a signed type is its largest positive one: for sint16, 0xFFFF >> 1 =
    // 0x7FFF.
    if (raw == (allOnes >> 1)) return std::nullopt;
  } else if (raw == allOnes) {
    return std::nullopt;
  }
  // Fills the bits above a narrow negative value with ones: the sint16 0xFFFE becomes -2, not
  // 65534. Eight-byte values have no bits left to fill.
  if (isSigned && width < 8 && (raw >> (8 * width - 1)) != 0) {
    return static_cast<int64_t>(raw | ~allOnes);
  }
  return static_cast<int64_t>(raw);
}

// The times are seconds of the FIT epoch, not yet of 1970. Distance and timer stay empty when the
// message gives none, which is what later calls for measuring the records.
struct Span {
  int64_t start = 0;
  int64_t end = 0;
  std::optional<double> meters;
  std::optional<double> timerSeconds;
};

// Positions stay in raw semicircles and are turned into degrees only when a track is measured.
struct RecordPoint {
  uint32_t time = 0;
  int32_t latitude = 0;
  int32_t longitude = 0;
};

// The offset is that of the message's header byte and ends up as the activity's place in messages
// to the user.
struct SessionFound {
  int64_t offset = 0;
  Span span;
  std::optional<int64_t> sport;
};

// Holds the state of one decoding and is meant for a single Read, since Finish moves the problems
// out. It keeps a pointer into the caller's bytes, which must outlive it.
class FitReader {
 public:
  explicit FitReader(std::string_view bytes)
      : bytes_(reinterpret_cast<const uint8_t*>(bytes.data())), size_(bytes.size()) {}

  // Sessions, laps and records of all the files in the input gather in the same vectors, so Finish
  // runs once, after the last of them. Empty input gives neither problems nor activities.
  ActivityFile Read() {
    size_t at = 0;
    while (at < size_ && problems_.empty()) {
      const size_t next = ReadOneFile(at);
      if (next == 0) break;
      at = next;
    }
    return Finish();
  }

 private:
  void Problem(size_t offset, std::string message) {
    problems_.push_back({static_cast<int64_t>(offset), std::move(message)});
  }

  // One FIT file from `at`: the offset after it, 0 after a problem.
  size_t ReadOneFile(size_t at) {
    // Twelve bytes are the shorter of the two header forms. Testing for them first allows the size
    // byte and the signature at offset 8 to be read; a 14-byte header is tested against the
    // remaining length next.
    if (size_ - at < 12) {
      Problem(at, "the file ends inside a FIT header");
      return 0;
    }
    const uint8_t headerSize = bytes_[at];
    if ((headerSize != 12 && headerSize != 14) || size_ - at < headerSize ||
        std::string_view(reinterpret_cast<const char*>(bytes_ + at + 8), 4) != ".FIT") {
      Problem(at, "no FIT header");
      return 0;
    }
    const std::string_view all(reinterpret_cast<const char*>(bytes_), size_);
    if (headerSize == 14) {
      const uint16_t stored = static_cast<uint16_t>(bytes_[at + 12] | (bytes_[at + 13] << 8));
      // A stored zero means that the header carries no checksum. Otherwise it covers the 12 bytes
      // before it.
      if (stored != 0 && stored != FitCrc(all.substr(at, 12))) {
        Problem(at + 12, "the FIT header's CRC does not match: the file is damaged");
        return 0;
      }
    }
    const uint32_t dataSize = static_cast<uint32_t>(bytes_[at + 4]) |
                              (static_cast<uint32_t>(bytes_[at + 5]) << 8) |
                              (static_cast<uint32_t>(bytes_[at + 6]) << 16) |
                              (static_cast<uint32_t>(bytes_[at + 7]) << 24);
    const size_t dataStart = at + headerSize;
    // The header was found to fit, so dataStart is at most size_ and the subtraction cannot wrap.
    // The 2 is the closing CRC, which the announced size leaves out.
    if (size_ - dataStart < static_cast<size_t>(dataSize) + 2) {
      Problem(size_, "the file is cut off: its header announces " + std::to_string(dataSize) +
                         " bytes of records and a CRC, " + std::to_string(size_ - dataStart) +
                         " bytes follow");
      return 0;
    }
    const size_t dataEnd = dataStart + dataSize;
    const uint16_t stored = static_cast<uint16_t>(bytes_[dataEnd] | (bytes_[dataEnd + 1] << 8));
    // This checksum runs over the header as well as the records. With a 14-byte header at offset 0
    // and 100 bytes of records, it covers bytes 0 to 113, is stored at 114 and 115, and the next
    // file starts at 116.
    if (stored != FitCrc(all.substr(at, dataEnd - at))) {
      Problem(dataEnd, "the file's CRC does not match: the file is damaged");
      return 0;
    }
    // Local types belong to one file: without the reset, a data message could be read with a
    // layout from the file before it.
    for (MessageDefinition& definition : definitions_) definition = {};
    if (!ReadRecords(dataStart, dataEnd)) return 0;
    return dataEnd + 2;
  }

  // Walks the messages between the two offsets. The readers it calls move `at` past what they
  // consume, and as the header byte is always taken, even a message without fields brings the loop
  // forward.
  bool ReadRecords(size_t at, size_t end) {
    while (at < end) {
      const size_t recordStart = at;
      const uint8_t header = bytes_[at++];
      // This bit has to be tested first, because in a compressed header the bits below it hold the
      // local type and the time offset instead of the definition and developer flags.
      if (header & 0x80) {
        // Compressed timestamp: the low 5 bits of the time since the last one.
        const int local = (header >> 5) & 0x03;
        const uint32_t offset = header & 0x1F;
        // The offset replaces the low five bits of the last time, and a smaller offset means that
        // they have wrapped, which adds 32. After time 100 (96 + 4), offset 10 gives 106 and
        // offset 2 gives 130.
        uint32_t time = (lastTimestamp_ & ~0x1Fu) | offset;
        if (offset < (lastTimestamp_ & 0x1Fu)) time += 0x20;
        lastTimestamp_ = time;
        if (!ReadData(local, at, end, recordStart, time)) return false;
      } else if (header & 0x40) {
        if (!ReadDefinition(header & 0x0F, (header & 0x20) != 0, at, end, recordStart))
          return false;
      } else {
        if (!ReadData(header & 0x0F, at, end, recordStart, std::nullopt)) return false;
      }
    }
    return true;
  }

  // Reads the five fixed bytes (one skipped, byte order, two of global number, field count) and
  // then three bytes per field. Each length is tested before its bytes are read, and `at` is left
  // on the next message.
  bool ReadDefinition(int local, bool developer, size_t& at, size_t end, size_t recordStart) {
    if (end - at < 5) {
      Problem(recordStart, "a definition message runs past the end of the records");
      return false;
    }
    MessageDefinition definition;
    definition.defined = true;
    definition.bigEndian = bytes_[at + 1] == 1;
    if (bytes_[at + 1] > 1) {
      Problem(recordStart, "a definition message of an unknown byte order");
      return false;
    }
    definition.global = definition.bigEndian
                            ? static_cast<uint16_t>((bytes_[at + 2] << 8) | bytes_[at + 3])
                            : static_cast<uint16_t>(bytes_[at + 2] | (bytes_[at + 3] << 8));
    const int fieldCount = bytes_[at + 4];
    at += 5;
    if (end - at < static_cast<size_t>(fieldCount) * 3) {
      Problem(recordStart, "a definition message runs past the end of the records");
      return false;
    }
    for (int i = 0; i < fieldCount; ++i) {
      definition.fields.push_back({bytes_[at], bytes_[at + 1], bytes_[at + 2]});
      at += 3;
    }
    if (developer) {
      if (end - at < 1) {
        Problem(recordStart, "a definition message runs past the end of the records");
        return false;
      }
      const int developerCount = bytes_[at++];
      if (end - at < static_cast<size_t>(developerCount) * 3) {
        Problem(recordStart, "a definition message runs past the end of the records");
        return false;
      }
      for (int i = 0; i < developerCount; ++i) {
        // The middle byte of each entry is the field's size; the other two are not needed to skip
        // it.
        definition.developerBytes += bytes_[at + 1];
        at += 3;
      }
    }
    // Stored only when the whole definition has been read, replacing an earlier one of the same
    // local number.
    definitions_[static_cast<size_t>(local)] = std::move(definition);
    return true;
  }

  // Steps through the message by the sizes its definition gives, since the message itself has no
  // length. Fields that are not needed are tested and stepped over too, or the following ones
  // would be read from the wrong place.
  bool ReadData(int local, size_t& at, size_t end, size_t recordStart,
                std::optional<uint32_t> compressedTime) {
    const MessageDefinition& definition = definitions_[static_cast<size_t>(local)];
    if (!definition.defined) {
      Problem(recordStart, "a data message of local type " + std::to_string(local) +
                               " that no definition message defines");
      return false;
    }
    Values values;
    for (const FieldDefinition& field : definition.fields) {
      if (end - at < field.size) {
        Problem(recordStart, "a data message runs past the end of the records");
        return false;
      }
      if (Values::Needed(field.number))
        values.Set(field.number, ReadValue(bytes_ + at, field, definition.bigEndian));
      at += field.size;
    }
    if (end - at < static_cast<size_t>(definition.developerBytes)) {
      Problem(recordStart, "a data message runs past the end of the records");
      return false;
    }
    at += static_cast<size_t>(definition.developerBytes);
    // A timestamp field in the message wins over the time from a compressed header, and it becomes
    // the base for later compressed headers.
    if (const auto& time = values[fit::kTimestamp]) {
      lastTimestamp_ = static_cast<uint32_t>(*time);
    } else if (compressedTime) {
      values.Set(fit::kTimestamp, *compressedTime);
    }
    Take(definition.global, values, recordStart);
    return true;
  }

  // Keeps a missing value missing, so that it is not taken for a recorded zero. A total distance
  // of 1234567 cm becomes 12345.67 m.
  static std::optional<double> Scaled(const std::optional<int64_t>& value, double scale) {
    if (!value) return std::nullopt;
    return static_cast<double>(*value) / scale;
  }

  // Sorts a message by its global number before looking at any field, because the same field
  // number differs between messages: 0 is the type in file_id and the latitude in a record.
  void Take(uint16_t global, const Values& values, size_t offset) {
    const Values& v = values;
    switch (global) {
      case fit::kFileId:
        // The first file_id with a valid type decides for the whole input.
        if (v[fit::kFileIdType] && !fileType_) fileType_ = *v[fit::kFileIdType];
        break;
      case fit::kSession: {
        SessionFound session;
        session.offset = static_cast<int64_t>(offset);
        session.sport = v[fit::kSport];
        FillSpan(session.span, values);
        sessions_.push_back(session);
        break;
      }
      case fit::kLap: {
        Span lap;
        FillSpan(lap, values);
        laps_.push_back(lap);
        break;
      }
      case fit::kRecord:
        if (v[fit::kTimestamp]) {
          RecordPoint point;
          point.time = static_cast<uint32_t>(*v[fit::kTimestamp]);
          // Points without a position (no fix yet, indoors) stay out of the track.
          if (v[fit::kPositionLat] && v[fit::kPositionLong]) {
            point.latitude = static_cast<int32_t>(*v[fit::kPositionLat]);
            point.longitude = static_cast<int32_t>(*v[fit::kPositionLong]);
            records_.push_back(point);
          }
        }
        break;
      case fit::kActivity:
        if (!firstOffset_) firstOffset_ = static_cast<int64_t>(offset);
        break;
      default:
        break;
    }
  }

  static void FillSpan(Span& span, const Values& values) {
    const Values& v = values;
    const std::optional<int64_t> end = v[fit::kTimestamp];
    // A message without a start time starts at its own timestamp, and one without a timestamp ends
    // where it starts, so the span is then a single moment.
    span.start = v[fit::kStartTime].value_or(end.value_or(0));
    span.end = end.value_or(span.start);
    span.meters = Scaled(v[fit::kTotalDistance], 100.0);
    span.timerSeconds = Scaled(v[fit::kTotalTimer], 1000.0);
  }

  // The track of the records from `start` to `end` (FIT times).
  void MeasureRecords(int64_t start, int64_t end, Activity& activity) const {
    TrackMeasure measure;
    for (const RecordPoint& point : records_) {
      // Both ends are included, so a point at the very second where one session ends and the next
      // starts counts for both.
      if (point.time < start || point.time > end) continue;
      measure.AddPoint(point.latitude * kDegreesPerSemicircle,
                       point.longitude * kDegreesPerSemicircle, static_cast<double>(point.time));
    }
    activity.trackMeters = measure.meters();
    activity.movingSeconds = measure.movingSeconds();
  }

  ActivityFile Finish() {
    ActivityFile file;
    file.problems = std::move(problems_);
    // Returning here leaves the activities empty, so a damaged file is never half imported.
    if (!file.problems.empty()) return file;
    // A session outweighs the file type, and a file that states no type is treated like an
    // activity.
    if (fileType_ && *fileType_ != fit::kFileTypeActivity && sessions_.empty()) {
      // A device folder holds settings, courses and the like beside its
      // activities: such a file is sound, only not a ride.
      file.notAnActivity =
          "a FIT file of type " + std::to_string(*fileType_) + ", not an activity: left out";
      return file;
    }
    std::vector<SessionFound> sessions = sessions_;
    if (sessions.empty() && (!laps_.empty() || !records_.empty())) {
      // A file cut short by the device before it wrote its session: the
      // laps, or else the records, make the one activity.
      SessionFound session;
      session.offset = firstOffset_.value_or(0);
      if (!laps_.empty()) {
        session.span.start = laps_.front().start;
        session.span.end = laps_.back().end;
        for (const Span& lap : laps_) {
          // The sum comes into being with the first lap that has a value: laps of 1000 m, none and
          // 500 m give 1500 m, while laps without any distance leave it empty and the records are
          // measured.
          if (lap.meters) session.span.meters = session.span.meters.value_or(0) + *lap.meters;
          if (lap.timerSeconds)
            session.span.timerSeconds = session.span.timerSeconds.value_or(0) + *lap.timerSeconds;
        }
      } else {
        session.span.start = records_.front().time;
        session.span.end = records_.back().time;
      }
      sessions.push_back(session);
    }
    for (const SessionFound& session : sessions) {
      Activity activity;
      activity.place = session.offset;
      // Shifts FIT time to seconds since 1970: a start of 1000000000 becomes 1631065600.
      activity.startUtc = session.span.start + kFitEpoch;
      activity.recordedMeters = session.span.meters;
      activity.timerSeconds = session.span.timerSeconds;
      // Without a sport, the activity keeps its default sport and name, which also holds for one
      // made up from laps or records.
      if (session.sport) {
        activity.sport =
            *session.sport == fit::kSportCycling || *session.sport == fit::kSportEBiking
                ? ActivitySport::Cycling
                : ActivitySport::Other;
        activity.sportName = SportName(*session.sport);
      }
      // One missing value is enough to measure the track, and the measured values go into fields
      // of their own, so a recorded distance or timer is not overwritten.
      if (!activity.recordedMeters || !activity.timerSeconds) {
        MeasureRecords(session.span.start, session.span.end, activity);
      }
      file.activities.push_back(activity);
    }
    return file;
  }

  const uint8_t* bytes_;
  size_t size_;
  // Indexed by local type: an ordinary header gives 0 to 15 and a compressed one 0 to 3, so no
  // index falls outside.
  std::array<MessageDefinition, 16> definitions_{};
  uint32_t lastTimestamp_ = 0;
  std::vector<SessionFound> sessions_;
  std::vector<Span> laps_;
  std::vector<RecordPoint> records_;
  std::optional<int64_t> firstOffset_;
  std::optional<int64_t> fileType_;
  std::vector<ActivityProblem> problems_;
};

}  // namespace

// Works through each byte in two halves, the low four bits first, with a 16-entry table. Passing
// an earlier result as `crc` continues it, so two pieces done in turn give the same checksum as
// both at once.
uint16_t FitCrc(std::string_view bytes, uint16_t crc) {
  static constexpr uint16_t kTable[16] = {0x0000, 0xCC01, 0xD801, 0x1400, 0xF001, 0x3C00,
                                          0x2800, 0xE401, 0xA001, 0x6C00, 0x7800, 0xB401,
                                          0x5000, 0x9C01, 0x8801, 0x4400};
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    uint16_t tmp = kTable[crc & 0xF];
    crc = static_cast<uint16_t>((crc >> 4) & 0x0FFF);
    crc = static_cast<uint16_t>(crc ^ tmp ^ kTable[byte & 0xF]);
    tmp = kTable[crc & 0xF];
    crc = static_cast<uint16_t>((crc >> 4) & 0x0FFF);
    crc = static_cast<uint16_t>(crc ^ tmp ^ kTable[(byte >> 4) & 0xF]);
  }
  return crc;
}

ActivityFile DecodeFit(std::string_view bytes) {
  return FitReader(bytes).Read();
}

}  // namespace spokepad
