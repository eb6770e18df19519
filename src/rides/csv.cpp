#include "rides/csv.h"

#include <cstdint>
#include <optional>

#include "platform/utf8.h"

namespace spokepad {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// The bytes of a file as the reader steps through them, a piece at a time:
// only the piece being read is held.
class CsvBytes {
 public:
  explicit CsvBytes(const PieceSource& pieces) : pieces_(pieces) {}

  bool AtEnd() { return !Have(1); }
  char Peek() { return buffer_[at_]; }  // after AtEnd() was false
  // The byte after the next one, or none.
  std::optional<char> PeekSecond() {
    if (!Have(2)) return std::nullopt;
    return buffer_[at_ + 1];
  }
  void Step() {
    ++at_;
    ++taken_;
  }
  // How many bytes were stepped over since the start.
  uint64_t taken() const { return taken_; }
  // The first line from the next byte on that is not blank, without its line
  // end; at most kLongestCsvRecord bytes are looked at, so a file of nothing
  // but line ends is never held. None is stepped over.
  std::string_view FirstLineAhead() {
    size_t begin = 0;  // from the next byte: where the line looked at begins
    size_t count = 0;  // bytes looked at
    bool blank = true;
    while (count < kLongestCsvRecord && Have(count + 1)) {
      const char c = buffer_[at_ + count];
      if (IsLineEnd(c)) {
        if (!blank) break;
        begin = count + 1;
      } else if (c != ' ' && c != '\t') {
        blank = false;
      }
      ++count;
    }
    return std::string_view(buffer_).substr(at_ + begin, count - begin);
  }
  // True when the next bytes are `text`; none is stepped over.
  bool Ahead(std::string_view text) {
    return Have(text.size()) && std::string_view(buffer_).substr(at_, text.size()) == text;
  }

 private:
  // True when `count` bytes are there from the next one on.
  bool Have(size_t count) {
    while (buffer_.size() - at_ < count) {
      if (ended_) return false;
      std::string piece;
      if (!pieces_(piece)) {
        ended_ = true;
        return false;
      }
      buffer_.erase(0, at_);
      at_ = 0;
      buffer_ += piece;
    }
    return true;
  }

  const PieceSource& pieces_;
  std::string buffer_;
  size_t at_ = 0;
  uint64_t taken_ = 0;
  bool ended_ = false;
};

// Reads records one after the other, keeping count of the lines.
class CsvReader {
 public:
  explicit CsvReader(const PieceSource& pieces) : bytes_(pieces) {
    if (bytes_.Ahead(kByteOrderMark)) {
      for (size_t i = 0; i < kByteOrderMark.size(); ++i) bytes_.Step();
    }
  }

  void SetSeparator(char separator) { separator_ = separator; }
  void ChooseSeparator(const CsvSeparatorChoice& choose) {
    separator_ = choose(bytes_.FirstLineAhead());
  }

  void ReadAll(const std::function<void(CsvRecord&)>& onRecord,
               const std::function<void(CsvProblem)>& onProblem) {
    CsvRecord record;
    while (!bytes_.AtEnd()) {
      record.fields.clear();
      record.line = line_;
      recordStart_ = bytes_.taken();
      tooLong_ = false;
      std::string problem;
      const bool complete = ReadRecord(record, problem) && !nul_;
      if (nul_) {
        problem = "a NUL byte: this is no UTF-8 text (UTF-16 text, or no text at all)";
      } else if (tooLong_) {
        problem = "a record longer than " + std::to_string(kLongestCsvRecord) +
                  " bytes: no row of rides is so long";
      }
      if (!complete) {
        onProblem({record.line, problem});
        break;
      }
      if (problem.empty() && !AllUtf8(record)) problem = "bytes that are not UTF-8 text";
      if (!problem.empty()) {
        onProblem({record.line, problem});
      } else if (!IsBlank(record)) {
        onRecord(record);
      }
    }
  }

 private:
  // The next byte: false at the end of the file, or at a NUL, which ends
  // the reading.
  bool More() {
    if (bytes_.AtEnd() || nul_) return false;
    if (bytes_.Peek() == '\0') {
      nul_ = true;
      return false;
    }
    return true;
  }
  char Peek() { return bytes_.Peek(); }
  // Steps over a byte of the record, keeping its length.
  void Step() {
    bytes_.Step();
    if (bytes_.taken() - recordStart_ > kLongestCsvRecord) tooLong_ = true;
  }
  // Appends the next byte to `field` (unless the record is past its
  // length, and only counted) and steps over it.
  void Take(std::string& field) {
    if (!tooLong_) field.push_back(Peek());
    Step();
  }

  // Steps over one line end (CR LF counts as one): the record's own, which
  // is no part of its length, or with `field` one inside quotes, which
  // belongs to the field.
  void SkipLineEnd(std::string* field = nullptr) {
    const auto stepOver = [&] {
      if (field) {
        Take(*field);
      } else {
        bytes_.Step();
      }
    };
    if (!More()) return;
    if (Peek() == '\r') {
      stepOver();
      if (More() && Peek() == '\n') stepOver();
    } else if (Peek() == '\n') {
      stepOver();
    }
    ++line_;
  }

  void SkipRestOfLine() {
    while (More() && !IsLineEnd(Peek())) Step();
    SkipLineEnd();
  }

  // How reading one field ended: the record may go on, the rest of its
  // line is refused, or the text ends with it.
  enum class FieldEnd { Read, LineRefused, TextEnded };

  FieldEnd ReadField(std::string& field, std::string& problem) {
    if (More() && Peek() == '"') {
      ++quotedFields_;
      if (!ReadQuoted(field)) {
        problem = "a quoted field is not closed";
        return FieldEnd::TextEnded;
      }
      if (More() && Peek() != separator_ && !IsLineEnd(Peek())) {
        problem = "text after the closing quote of a field";
        return FieldEnd::LineRefused;
      }
      return FieldEnd::Read;
    }
    while (More() && Peek() != separator_ && !IsLineEnd(Peek())) {
      if (Peek() == '"') {
        problem = "a quote inside a field that does not begin with one";
        return FieldEnd::LineRefused;
      }
      Take(field);
    }
    return FieldEnd::Read;
  }

  // Past its length a record keeps no more fields: a row of millions of
  // separators costs no more than a short one.
  void StartNextField(CsvRecord& record) const {
    if (tooLong_) {
      record.fields.resize(1);
      record.fields[0].clear();
    } else {
      record.fields.emplace_back();
    }
  }

  // False when a quoted field runs to the end of the text, or a NUL ends it.
  bool ReadRecord(CsvRecord& record, std::string& problem) {
    record.fields.emplace_back();
    quotedFields_ = 0;
    for (;;) {
      switch (ReadField(record.fields.back(), problem)) {
        case FieldEnd::TextEnded:
          return false;
        case FieldEnd::LineRefused:
          SkipRestOfLine();
          return true;
        case FieldEnd::Read:
          break;
      }
      if (nul_) return false;
      if (!More() || Peek() != separator_) {
        SkipLineEnd();
        return true;
      }
      Step();
      StartNextField(record);
    }
  }

  // After the opening quote: up to and past the closing one.
  bool ReadQuoted(std::string& field) {
    Step();
    while (More()) {
      const char c = Peek();
      if (c == '"') {
        if (bytes_.PeekSecond() == '"') {
          Take(field);
          Step();
          continue;
        }
        Step();
        return true;
      }
      if (IsLineEnd(c)) {
        // A line break inside quotes belongs to the field.
        SkipLineEnd(&field);
        continue;
      }
      Take(field);
    }
    return false;
  }

  bool IsBlank(const CsvRecord& record) const {
    if (record.fields.size() != 1 || quotedFields_ != 0) return false;
    for (char c : record.fields[0]) {
      if (c != ' ' && c != '\t') return false;
    }
    return true;
  }

  static bool AllUtf8(const CsvRecord& record) {
    // The separators are ASCII, so the record is UTF-8 exactly when each of
    // its fields is.
    for (const std::string& field : record.fields) {
      if (!IsUtf8(field)) return false;
    }
    return true;
  }

  CsvBytes bytes_;
  uint64_t recordStart_ = 0;
  int line_ = 1;
  int quotedFields_ = 0;
  char separator_ = ',';
  bool tooLong_ = false;
  bool nul_ = false;
};

}  // namespace

void ReadCsvRecords(const PieceSource& pieces, const std::function<void(CsvRecord&)>& onRecord,
                    const std::function<void(CsvProblem)>& onProblem) {
  CsvReader(pieces).ReadAll(onRecord, onProblem);
}

void ReadCsvRecords(std::string_view bytes, const std::function<void(CsvRecord&)>& onRecord,
                    const std::function<void(CsvProblem)>& onProblem) {
  ReadCsvRecords(PiecesOf(bytes), onRecord, onProblem);
}

void ReadCsvRecords(const PieceSource& pieces, const CsvSeparatorChoice& chooseSeparator,
                    const std::function<void(CsvRecord&)>& onRecord,
                    const std::function<void(CsvProblem)>& onProblem) {
  CsvReader reader(pieces);
  reader.ChooseSeparator(chooseSeparator);
  reader.ReadAll(onRecord, onProblem);
}

CsvDocument ReadCsv(std::string_view bytes, char separator) {
  CsvDocument document;
  const PieceSource pieces = PiecesOf(bytes);
  CsvReader reader(pieces);
  reader.SetSeparator(separator);
  reader.ReadAll([&](CsvRecord& record) { document.records.push_back(record); },
                 [&](CsvProblem problem) { document.problems.push_back(std::move(problem)); });
  return document;
}

CsvDocument ReadCsv(std::string_view bytes) {
  return ReadCsv(bytes, ',');
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

namespace {

// Whether a spreadsheet would take a cell of `text` as a formula once any
// apostrophes at its start were taken off.
bool StartsAFormulaAfterApostrophes(std::string_view text) {
  const size_t first = text.find_first_not_of('\'');
  return first != std::string_view::npos &&
         std::string_view("=+-@\t\r").find(text[first]) != std::string_view::npos;
}

}  // namespace

std::string FormulaGuarded(std::string_view text) {
  if (!StartsAFormulaAfterApostrophes(text)) return std::string(text);
  return "'" + std::string(text);
}

std::string_view WithoutFormulaGuard(std::string_view field) {
  if (field.empty() || field[0] != '\'' || !StartsAFormulaAfterApostrophes(field)) return field;
  return field.substr(1);
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line.push_back(',');
    line += CsvField(fields[i]);
  }
  line += kCsvLineEnd;
  return line;
}

}  // namespace spokepad
