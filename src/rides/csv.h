// Comma-separated values as RFC 4180 has them: fields separated by commas,
// records by line ends, a field holding a comma, a quote or a line break
// enclosed in quotes with its quotes doubled. Spreadsheets where the comma is
// the decimal mark save the same form with semicolons between the fields,
// which the reader takes too.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/piece_source.h"

namespace spokepad {

// The most bytes one record may take (its line end left out): a ride's row
// is a few dozen, a spreadsheet's with notes some hundreds. A longer one is
// one problem, read past without being held.
inline constexpr size_t kLongestCsvRecord = size_t{64} * 1024;

struct CsvRecord {
  int line = 0;  // the line the record begins on, from 1
  std::vector<std::string> fields;
};

struct CsvProblem {
  int line = 0;
  std::string message;
};

struct CsvDocument {
  std::vector<CsvRecord> records;    // the well-formed records, in order
  std::vector<CsvProblem> problems;  // one for each record that is not
};

// Reads every record. A byte-order mark at the start is skipped, and so is a
// blank line (nothing but spaces and tabs outside quotes). Line ends may be
// CR LF, LF or CR. A record that is not well formed (a quote inside an
// unquoted field, text after a closing quote, bytes that are not UTF-8, more
// than kLongestCsvRecord bytes) gives a problem and reading goes on after
// it; a quoted field that is never closed, or a NUL byte (no text file holds
// one: it is UTF-16 text or no text at all), gives a problem and ends the
// reading.
CsvDocument ReadCsv(std::string_view bytes);

// The same reading, one record at a time from the pieces of a file, so a
// large file is never held, whole or as a table of strings: onRecord gets
// each well-formed record (the same object, refilled), onProblem each
// problem, in the order of the lines.
void ReadCsvRecords(const PieceSource& pieces, const std::function<void(CsvRecord&)>& onRecord,
                    const std::function<void(CsvProblem)>& onProblem);
void ReadCsvRecords(std::string_view bytes, const std::function<void(CsvRecord&)>& onRecord,
                    const std::function<void(CsvProblem)>& onProblem);

// The byte between the fields of a file: ',' or ';'. Only the file's own
// first line can tell, so the reader shows it that line before it reads a
// record: the first line that is not blank, its line end left out, as its
// bytes stand (quotes and all), cut at kLongestCsvRecord bytes.
using CsvSeparatorChoice = std::function<char(std::string_view firstLine)>;
void ReadCsvRecords(const PieceSource& pieces, const CsvSeparatorChoice& chooseSeparator,
                    const std::function<void(CsvRecord&)>& onRecord,
                    const std::function<void(CsvProblem)>& onProblem);
// The records of `bytes` with fields separated by `separator`.
CsvDocument ReadCsv(std::string_view bytes, char separator);

// The line end the writer uses.
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// A field as written: in quotes, its quotes doubled, when it holds a comma,
// a quote or a line break; otherwise as it is.
std::string CsvField(std::string_view text);
// A spreadsheet takes a cell that begins with =, +, -, @, a tab or a carriage
// return as a formula, which a crafted name could make run. A text field
// (never a number) is written with one apostrophe in front when it begins
// with one of those, after any run of apostrophes: the spreadsheet shows
// the apostrophe's cell as text, and import takes that one apostrophe off
// again. Counting the apostrophes already there keeps export and import
// exact for a name that itself begins with "'=".
std::string FormulaGuarded(std::string_view text);
// A text field as import reads it: one leading apostrophe off where a run
// of them is followed by one of those characters; else the field as it is.
std::string_view WithoutFormulaGuard(std::string_view field);

// The fields joined by commas, ended by kCsvLineEnd.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace spokepad
