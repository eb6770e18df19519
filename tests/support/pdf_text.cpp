#include "support/pdf_text.h"

#include <stdio.h>

#include <algorithm>
#include <fstream>
#include <sstream>

// The font library the PDF's drawing library finds its face through keeps
// its configuration and the patterns of the faces asked for until the
// process ends, without a pointer LeakSanitizer can follow. Every test that
// makes a PDF links this reader, so the leak checker of a sanitized build is
// told of them here; the program's own allocations are still checked.
extern "C" const char* __lsan_default_suppressions();   // NOLINT(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:libfontconfig.so\n";
}

namespace spokepad::test {

namespace {

std::optional<std::string> OutputOf(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string text;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  if (pclose(pipe) != 0) return std::nullopt;
  return text;
}

void TrimPage(std::vector<std::string>& page) {
  while (!page.empty() && page.back().empty()) page.pop_back();
}

}  // namespace

std::optional<PdfPages> PdfTextPages(const std::string& pdf, const std::filesystem::path& dir,
                                     double columnWidth, size_t marginColumns) {
  const std::filesystem::path file = dir / "read-back.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  std::ostringstream command;
  command.precision(9);
  command << "pdftotext -fixed " << columnWidth << " '" << file.string() << "' - 2>/dev/null";
  const std::optional<std::string> text = OutputOf(command.str());
  if (!text) return std::nullopt;
  PdfPages pages(1);
  std::string line;
  auto endLine = [&] {
    // Only blanks may stand in the margin; anything else stays, to be seen.
    const size_t margin = line.find_first_not_of(' ');
    line.erase(0, std::min({margin, marginColumns, line.size()}));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty() || !pages.back().empty()) pages.back().push_back(line);
    line.clear();
  };
  for (char c : *text) {
    if (c == '\n') {
      endLine();
    } else if (c == '\f') {
      endLine();
      pages.emplace_back();
    } else {
      line += c;
    }
  }
  endLine();
  for (auto& page : pages) TrimPage(page);
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

}  // namespace spokepad::test
