// The text of a PDF as an independent reader gives it back: pdftotext
// (Debian package poppler-utils) at a fixed pitch, which puts each word at
// the column its place on the sheet stands for. Its flowing layout guesses
// columns from the gaps instead and may close a double blank to one, so it
// cannot tell whether the report's columns stayed where they were.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace spokepad::test {

using PdfPages = std::vector<std::vector<std::string>>;

// The lines of each page, read at `columnWidth` points a character, with
// the first `marginColumns` columns (the sheet's blank margin) taken off,
// trailing blanks taken off, and the page's leading and trailing empty lines
// left out. Nothing when pdftotext cannot be run.
std::optional<PdfPages> PdfTextPages(const std::string& pdf, const std::filesystem::path& dir,
                                     double columnWidth, size_t marginColumns);

}  // namespace spokepad::test
