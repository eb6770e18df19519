/*
 * Turns a screen into lines of text and compares them with a golden file, or writes that file when
 * goldens are being updated. ScreenSnapshot makes the text, Record stores it under a comment
 * header, and MatchesGoldenScreen strips the comments again before SnapshotDifference goes through
 * both texts line by line. The comparison goes by line position, so the order and number of lines
 * in a snapshot are part of the format.
 */
#include "support/screen_snapshot.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/pc_charset.h"
#include "platform/utf8.h"
#include "support/golden_update.h"

namespace spokepad::test {

namespace {

constexpr const char* kGoldenFolder = SPOKEPAD_GOLDEN_SCREENS;
constexpr const char* kHeader =
    "# A whole screen: the cursor, the characters (PC characters as UTF-8), then\n"
    "# the foreground and background colour of every cell as one hex digit\n"
    "# (0 black, 1 blue, 4 red, 7 light grey, e yellow, f white ...).\n"
    "# Written by SPOKEPAD_UPDATE_GOLDENS=1.\n";

// The mask keeps the index inside the 16 digits, so a value of 16 would show as 0.
char HexDigit(int value) {
  return "0123456789abcdef"[value & 0xF];
}

// The label does two jobs besides numbering: its bar tells a row from a section heading in
// SnapshotDifference, and its leading digit keeps a row whose first cell is '#' from being dropped
// by WithoutComments.
std::string RowLabel(int row) {
  char label[8];
  std::snprintf(label, sizeof label, "%02d|", row);
  return label;
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The characters of a line, one per cell, however many bytes each takes.
std::vector<char32_t> CharactersOf(std::string_view line) {
  std::vector<char32_t> chars;
  size_t at = 0;
  while (at < line.size()) {
    std::optional<char32_t> ch = NextUtf8Character(line, at);
    if (!ch) {
      // An undecodable byte counts as one character, and stepping over it keeps the loop moving.
      chars.push_back(U'\uFFFD');
      ++at;
      continue;
    }
    chars.push_back(*ch);
  }
  return chars;
}

// Works by characters, not bytes, so a multi-byte one takes a single column. For "01|ab|" and
// "01|ac|" the result is four spaces and a '^'; where one line is longer, its extra characters are
// marked too.
std::string Marker(std::string_view golden, std::string_view now) {
  const std::vector<char32_t> a = CharactersOf(golden);
  const std::vector<char32_t> b = CharactersOf(now);
  std::string marker;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const bool same = i < a.size() && i < b.size() && a[i] == b[i];
    marker += same ? ' ' : '^';
  }
  while (!marker.empty() && marker.back() == ' ') marker.pop_back();
  return marker;
}

std::string WithoutComments(std::string_view text) {
  std::string kept;
  for (const std::string& line : Lines(text)) {
    if (!line.empty() && line[0] == '#') continue;
    kept += line + "\n";
  }
  return kept;
}

std::filesystem::path GoldenPath(std::string_view name) {
  return std::filesystem::path(kGoldenFolder) / (std::string(name) + ".txt");
}

// Written beside the golden and renamed over it, so that a failed write
// never leaves half a golden behind.
void Record(std::string_view name, const std::string& snapshot) {
  const std::filesystem::path path = GoldenPath(name);
  std::filesystem::path fresh = path;
  fresh += ".new";
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out << kHeader << snapshot;
    // Flushing brings out a write error while it can still be checked; the destructor would hide
    // it. The block then closes the file before the rename.
    out.flush();
    if (!out) throw std::runtime_error("cannot write the golden screen " + fresh.string());
  }
  std::filesystem::rename(fresh, path);
}

}  // namespace

std::string ScreenSnapshot(const CellScreen& screen) {
  std::string text = "cursor " + std::to_string(screen.cursor.col) + "," +
                     std::to_string(screen.cursor.row) +
                     (screen.cursor.visible ? " shown" : " hidden") + "\ncharacters\n";
  for (int row = 1; row <= kScreenRows; ++row) {
    text += RowLabel(row);
    for (int col = 1; col <= kScreenCols; ++col)
      AppendUtf8(text, UnicodeOfPcChar(screen.At(col, row).ch));
    text += "|\n";
  }
  for (const bool foreground : {true, false}) {
    text += foreground ? "foreground\n" : "background\n";
    for (int row = 1; row <= kScreenRows; ++row) {
      text += RowLabel(row);
      for (int col = 1; col <= kScreenCols; ++col) {
        const Cell& cell = screen.At(col, row);
        text += HexDigit(foreground ? cell.fg : cell.bg);
      }
      text += "|\n";
    }
  }
  return text;
}

std::string SnapshotDifference(std::string_view golden, std::string_view now) {
  const std::vector<std::string> a = Lines(golden);
  const std::vector<std::string> b = Lines(now);
  std::string difference;
  // The section a row belongs to, so a changed colour row says which colour.
  std::string section;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string& line = i < b.size() ? b[i] : a[i];
    // Headings are noted before equal lines are skipped, because a heading is usually equal
    // itself. The cursor line has no bar either, so a change to it is reported under its own text.
    if (line.find('|') == std::string::npos) section = line;
    if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
    difference += "in " + (section.empty() ? std::string("the snapshot") : section) + ":\n";
    difference += "  golden " + (i < a.size() ? a[i] : std::string("(no line)")) + "\n";
    difference += "  now    " + (i < b.size() ? b[i] : std::string("(no line)")) + "\n";
    // Nine spaces match the width of the "  golden " and "  now    " prefixes, which puts each '^'
    // under its cell.
    if (i < a.size() && i < b.size()) difference += "         " + Marker(a[i], b[i]) + "\n";
  }
  return difference;
}

::testing::AssertionResult MatchesGoldenScreen(std::string_view name, const CellScreen& screen) {
  const std::string snapshot = ScreenSnapshot(screen);
  if (UpdatingGoldens()) {
    Record(name, snapshot);
    return ::testing::AssertionSuccess();
  }
  const std::filesystem::path path = GoldenPath(name);
  const std::string howTo =
      "if the screen was meant to change, run the tests with "
      "SPOKEPAD_UPDATE_GOLDENS=1 and commit " +
      path.string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "no golden screen " << path << "; " << howTo;
  std::ostringstream content;
  content << in.rdbuf();
  // The stored header is not part of a fresh snapshot and has to go first. An empty golden file
  // reports each line of the snapshot as new.
  const std::string difference = SnapshotDifference(WithoutComments(content.str()), snapshot);
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "screen \"" << name << "\" differs from its golden:\n"
                                       << difference << howTo;
}

}  // namespace spokepad::test
