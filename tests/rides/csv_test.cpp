/*
 * Tests CSV reading and writing. One table of well-formed texts goes through ReadCsv whole and
 * then through ReadCsvRecords one byte at a time, and both must give the same fields and line
 * numbers. A second table holds malformed texts, with the problems expected and the lines of the
 * records that survive them. The writing tests pin the exact quoting, then read written lines back
 * through ReadCsv.
 */
#include "rides/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spokepad {
namespace {

using Fields = std::vector<std::string>;

struct ReadCase {
  const char* name;
  std::string bytes;
  // The line is where the record starts, counted from 1 in the text, so skipped lines and line
  // breaks in quotes leave gaps between the numbers.
  std::vector<std::pair<int, Fields>> records;  // line, fields
};

class CsvReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvReadTest, GivesTheRecordsWithTheirLines) {
  const ReadCase& c = GetParam();
  CsvDocument document = ReadCsv(c.bytes);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(document.problems.empty()) << document.problems.front().message;
  ASSERT_EQ(document.records.size(), c.records.size());
  for (size_t i = 0; i < c.records.size(); ++i) {
    EXPECT_EQ(document.records[i].line, c.records[i].first) << i;
    EXPECT_EQ(document.records[i].fields, c.records[i].second) << i;
  }
}

// A file is read a piece at a time: a line end, a doubled quote or the
// byte-order mark split between pieces reads the same.
TEST_P(CsvReadTest, PiecesOfOneByteReadTheSame) {
  const ReadCase& c = GetParam();
  size_t at = 0;
  std::vector<std::pair<int, Fields>> records;
  // The first callback supplies input until it returns false, the second collects records, and the
  // third fails the test on any problem reported.
  ReadCsvRecords(
      [&](std::string& piece) {
        if (at == c.bytes.size()) return false;
        piece.assign(1, c.bytes[at++]);
        return true;
      },
      [&](CsvRecord& record) { records.emplace_back(record.line, record.fields); },
      [](CsvProblem problem) { ADD_FAILURE() << problem.line << ": " << problem.message; });
  // Comparing the whole vectors checks the count, the lines and the fields at once.
  EXPECT_EQ(records, c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReadTest,
    ::testing::Values(
        ReadCase{"Lf", "a,b\n1,2\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        ReadCase{"CrLf", "a,b\r\n1,2\r\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        ReadCase{"LoneCr", "a,b\r1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        ReadCase{"NoFinalLineEnd", "a\n1", {{1, {"a"}}, {2, {"1"}}}},
        ReadCase{"ByteOrderMark",
                 "\xEF\xBB\xBF"
                 "a,b\n",
                 {{1, {"a", "b"}}}},
        ReadCase{"BlankLinesSkipped", "\na\n\r\n  \t\n1\n\n", {{2, {"a"}}, {5, {"1"}}}},
        ReadCase{"EmptyFields", ",,\n", {{1, {"", "", ""}}}},
        ReadCase{"QuotedEmptyFieldIsNoBlankLine", "\"\"\n", {{1, {""}}}},
        ReadCase{
            "QuotedCommaAndQuote", "\"a,b\",\"say \"\"hi\"\"\"\n", {{1, {"a,b", "say \"hi\""}}}},
        ReadCase{"LineBreakInQuotesCountsLines",
                 "\"x\r\ny\",1\nz\n",
                 {{1, {"x\r\ny", "1"}}, {3, {"z"}}}},
        ReadCase{"SpacesKept", " a , b \n", {{1, {" a ", " b "}}}},
        ReadCase{"Utf8Kept", "Caf\xC3\xA9\n", {{1, {"Caf\xC3\xA9"}}}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

struct ProblemCase {
  const char* name;
  std::string bytes;
  // Messages are compared in full, so rewording one in the reader means changing it here too.
  std::vector<std::pair<int, std::string>> problems;
  std::vector<int> recordLines;  // the records still read
};

class CsvProblemTest : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(CsvProblemTest, NamesTheLineAndGoesOn) {
  const ProblemCase& c = GetParam();
  CsvDocument document = ReadCsv(c.bytes);
  ASSERT_EQ(document.problems.size(), c.problems.size());
  for (size_t i = 0; i < c.problems.size(); ++i) {
    EXPECT_EQ(document.problems[i].line, c.problems[i].first);
    EXPECT_EQ(document.problems[i].message, c.problems[i].second);
  }
  std::vector<int> lines;
  for (const CsvRecord& r : document.records) lines.push_back(r.line);
  EXPECT_EQ(lines, c.recordLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvProblemTest,
    ::testing::Values(
        ProblemCase{"UnterminatedQuoteEndsTheReading",
                    "a\n\"open,1\n2\n3\n",
                    {{2, "a quoted field is not closed"}},
                    {1}},
        ProblemCase{"TextAfterClosingQuote",
                    "a\n\"x\"y,1\n2\n",
                    {{2, "text after the closing quote of a field"}},
                    {1, 3}},
        ProblemCase{"QuoteInsideUnquotedField",
                    "a\nab\"c\n2\n",
                    {{2, "a quote inside a field that does not begin with one"}},
                    {1, 3}},
        ProblemCase{"NotUtf8",
                    "a\nCaf\xE9\n\xC3\x28\n\xEF\xBF\xBD\n",
                    {{2, "bytes that are not UTF-8 text"}, {3, "bytes that are not UTF-8 text"}},
                    {1, 4}},
        ProblemCase{"OverlongAndSurrogateAreNotUtf8",
                    "\xC0\xAF\n\xED\xA0\x80\n",
                    {{1, "bytes that are not UTF-8 text"}, {2, "bytes that are not UTF-8 text"}},
                    {}}),
    [](const ::testing::TestParamInfo<ProblemCase>& info) { return info.param.name; });

TEST(CsvWriteTest, QuotesOnlyWhatMustBeQuoted) {
  EXPECT_EQ(CsvField("Home"), "Home");
  // Spaces at the ends need no quotes because the reader keeps them.
  EXPECT_EQ(CsvField(" padded "), " padded ");
  EXPECT_EQ(CsvField("Hill, road"), "\"Hill, road\"");
  EXPECT_EQ(CsvField("the \"big\" hill"), "\"the \"\"big\"\" hill\"");
  EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(CsvLine({"a", "", "b,c"}), "a,,\"b,c\"\r\n");
}

TEST(CsvWriteTest, WhatIsWrittenReadsBack) {
  const Fields fields = {"", "plain", "a,b", "\"", "x\r\ny", " sp ", "\"\"q,\"\n"};
  // The second record shows that the first ends where it should, although its last field closes
  // with a line break in quotes.
  CsvDocument document = ReadCsv(CsvLine(fields) + CsvLine({"end"}));
  ASSERT_TRUE(document.problems.empty());
  ASSERT_EQ(document.records.size(), 2u);
  EXPECT_EQ(document.records[0].fields, fields);
  // Two breaks inside fields and the line end after the first record take the count from 1 to 4.
  EXPECT_EQ(document.records[1].line, 4);  // after the two line breaks in quotes
}

}  // namespace
}  // namespace spokepad
