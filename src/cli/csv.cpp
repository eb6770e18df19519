/*
 * Splits CSV bytes into records or line-numbered problems, and builds CSV lines from field texts.
 * For reading, one cursor moves forward through the bytes: ReadAll has ReadRecord take a record,
 * checks it and hands it to one of two callbacks, so a bad row does not stop the rows after it
 * unless its quote never closes. ReadCsv gathers the same stream into a document. For writing,
 * CsvLine quotes its fields through CsvField; the formula guard is a separate step that CsvLine
 * does not apply.
 */
#include "cli/csv.h"

#include "platform/utf8.h"

namespace spokepad {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Reads records one after the other, keeping count of the lines.
class CsvReader {
 public:
  explicit CsvReader(std::string_view bytes) : bytes_(bytes) {
    // The mark is stepped over here, or it would become the first characters of the first field.
    if (bytes_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      at_ = kByteOrderMark.size();
    }
  }

  void ReadAll(const std::function<void(CsvRecord&)>& onRecord,
               const std::function<void(CsvProblem)>& onProblem) {
    // One record is refilled for every row, so a callback that keeps it has to copy or move the
    // contents out.
    CsvRecord record;
    while (at_ < bytes_.size()) {
      const size_t start = at_;
      record.fields.clear();
      record.line = line_;
      std::string problem;
      const bool complete = ReadRecord(record, problem);
      if (!complete) {
        // There is no later line to resume at, as the open quote has taken everything to the end.
        // The line reported is where the record began.
        onProblem({record.line, problem});
        break;
      }
      // The raw bytes are checked, and only when nothing else is wrong, so a record gives one
      // problem at most.
      if (problem.empty() && !IsUtf8(bytes_.substr(start, at_ - start))) {
        problem = "bytes that are not UTF-8 text";
      }
      if (!problem.empty()) {
        onProblem({record.line, problem});
      } else if (!IsBlank(record)) {
        onRecord(record);
      }
    }
  }

 private:
  bool AtEnd() const { return at_ >= bytes_.size(); }
  char Peek() const { return bytes_[at_]; }

  // Steps over one line end (CR LF counts as one).
  void SkipLineEnd() {
    if (AtEnd()) return;
    if (Peek() == '\r') {
      ++at_;
      if (!AtEnd() && Peek() == '\n') ++at_;
    } else if (Peek() == '\n') {
      ++at_;
    }
    ++line_;
  }

  void SkipRestOfLine() {
    while (!AtEnd() && !IsLineEnd(Peek())) ++at_;
    SkipLineEnd();
  }

  // False when a quoted field runs to the end of the text.
  bool ReadRecord(CsvRecord& record, std::string& problem) {
    record.fields.emplace_back();
    quotedFields_ = 0;
    for (;;) {
      // Taken afresh on each pass, because emplace_back may move the fields.
      std::string& field = record.fields.back();
      if (!AtEnd() && Peek() == '"') {
        ++quotedFields_;
        if (!ReadQuoted(field)) {
          problem = "a quoted field is not closed";
          return false;
        }
        if (!AtEnd() && Peek() != ',' && !IsLineEnd(Peek())) {
          problem = "text after the closing quote of a field";
          SkipRestOfLine();
          return true;
        }
      } else {
        while (!AtEnd() && Peek() != ',' && !IsLineEnd(Peek())) {
          if (Peek() == '"') {
            problem = "a quote inside a field that does not begin with one";
            SkipRestOfLine();
            return true;
          }
          field.push_back(Peek());
          ++at_;
        }
      }
      if (!AtEnd() && Peek() == ',') {
        ++at_;
        // The comma opens another field even at the end of a line, so a line "a," gives two
        // fields, the second empty.
        record.fields.emplace_back();
        continue;
      }
      SkipLineEnd();
      return true;
    }
  }

  // After the opening quote: up to and past the closing one.
  bool ReadQuoted(std::string& field) {
    ++at_;
    while (!AtEnd()) {
      const char c = Peek();
      if (c == '"') {
        if (at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '"') {
          field.push_back('"');
          at_ += 2;
          continue;
        }
        ++at_;
        return true;
      }
      if (IsLineEnd(c)) {
        // A line break inside quotes belongs to the field.
        const size_t before = at_;
        // SkipLineEnd keeps the line count right inside quotes; the break's own bytes are then
        // copied, so CR LF stays CR LF.
        SkipLineEnd();
        field.append(bytes_.substr(before, at_ - before));
        continue;
      }
      field.push_back(c);
      ++at_;
    }
    return false;
  }

  bool IsBlank(const CsvRecord& record) const {
    // A line holding just "" is a record with one empty field, not a blank line, which is why
    // quoted fields are counted.
    if (record.fields.size() != 1 || quotedFields_ != 0) return false;
    for (char c : record.fields[0]) {
      if (c != ' ' && c != '\t') return false;
    }
    return true;
  }

  std::string_view bytes_;
  size_t at_ = 0;
  int line_ = 1;
  int quotedFields_ = 0;
};

}  // namespace

void ReadCsvRecords(std::string_view bytes, const std::function<void(CsvRecord&)>& onRecord,
                    const std::function<void(CsvProblem)>& onProblem) {
  CsvReader(bytes).ReadAll(onRecord, onProblem);
}

CsvDocument ReadCsv(std::string_view bytes) {
  CsvDocument document;
  ReadCsvRecords(
      bytes, [&](CsvRecord& record) { document.records.push_back(record); },
      [&](CsvProblem problem) { document.problems.push_back(std::move(problem)); });
  return document;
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

// Text that already has apostrophes before a formula sign gets one more, so that taking one off
// restores it: '=1 becomes ''=1 and comes back as '=1, while 'tis is left alone both ways.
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
