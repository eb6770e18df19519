// Build-time generator: turns Hershey font files (.jhf) into a C++ source
// that compiles the strokes into the program, so no font file is read at
// run time.
//
//   hershey_fonts_to_cpp OUTPUT.cpp Name=/path/face.jhf [Name=/path/face.jhf ...]
//
// Each Name gives a function `const StrokedFontData& <Name>FontData()`.
//
// A .jhf line describes one glyph: columns 1-5 a glyph number, 6-8 the count
// of coordinate pairs (the first pair included), then the pairs, each
// coordinate a character minus 'R'. The first pair is the glyph's left and
// right extent; the pair " R" lifts the pen. Lines come in ASCII order from 32.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
constexpr int kPenUpMarker = -128;

constexpr const char* kAcknowledgement =
    "The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the U. S. "
    "National Bureau of Standards. The format of the Font data in this distribution was "
    "originally created by James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, "
    "MA 01821 (mit-eddie!ci-dandelion!hurt).";

struct Point {
  int x;
  int y;
};

struct Glyph {
  int left = 0;
  int right = 0;
  std::vector<Point> points;  // x == kPenUpMarker lifts the pen
};

struct Face {
  std::string name;
  std::string path;
  std::vector<Glyph> glyphs;
  int top = 0;
  int bottom = 0;
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "hershey_fonts_to_cpp: " << message << "\n";
  std::exit(1);
}

Glyph ParseGlyph(const std::string& line, const std::string& where) {
  if (line.size() < 10) Fail(where + ": line too short");
  int pairs = std::atoi(line.substr(5, 3).c_str());
  if (pairs < 1) Fail(where + ": no extent pair");
  std::string body = line.substr(8);
  if (body.size() < static_cast<size_t>(2 * pairs)) Fail(where + ": fewer pairs than announced");
  Glyph glyph;
  glyph.left = body[0] - 'R';
  glyph.right = body[1] - 'R';
  for (int i = 1; i < pairs; ++i) {
    char cx = body[2 * i];
    char cy = body[2 * i + 1];
    if (cx == ' ' && cy == 'R') {
      glyph.points.push_back({kPenUpMarker, 0});
    } else {
      glyph.points.push_back({cx - 'R', cy - 'R'});
    }
  }
  return glyph;
}

Face ReadFace(const std::string& name, const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail("cannot open " + path);
  Face face{name, path, {}, 0, 0};
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line) && static_cast<int>(face.glyphs.size()) <= kLastChar - kFirstChar) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    face.glyphs.push_back(ParseGlyph(line, path + ":" + std::to_string(lineNumber)));
  }
  if (static_cast<int>(face.glyphs.size()) != kLastChar - kFirstChar + 1) {
    Fail(path + ": expected a glyph for every character from 32 to 126");
  }
  // The text box: from the top of the tallest glyph to the lowest descender,
  // so any line of text sits wholly inside it.
  bool first = true;
  for (const Glyph& glyph : face.glyphs) {
    for (const Point& p : glyph.points) {
      if (p.x == kPenUpMarker) continue;
      if (first || p.y < face.top) face.top = p.y;
      if (first || p.y > face.bottom) face.bottom = p.y;
      first = false;
    }
  }
  return face;
}

void WriteFace(std::ostream& out, const Face& face) {
  out << "constexpr StrokePoint k" << face.name << "Points[] = {";
  size_t written = 0;
  for (const Glyph& g : face.glyphs) {
    for (const Point& p : g.points) {
      if (written % 10 == 0) out << "\n   ";
      if (p.x == kPenUpMarker) {
        out << " {kPenUp, 0},";
      } else {
        out << " {" << p.x << ", " << p.y << "},";
      }
      ++written;
    }
  }
  out << "\n};\n\n";
  out << "constexpr StrokedGlyph k" << face.name << "Glyphs[] = {\n";
  size_t first = 0;
  for (size_t i = 0; i < face.glyphs.size(); ++i) {
    const Glyph& g = face.glyphs[i];
    out << "    {" << g.left << ", " << g.right << ", " << first << ", " << g.points.size()
        << "},  // " << static_cast<int>(kFirstChar + i) << "\n";
    first += g.points.size();
  }
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) Fail("usage: hershey_fonts_to_cpp OUTPUT.cpp Name=face.jhf ...");
  std::vector<Face> faces;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) Fail("expected Name=path, got " + arg);
    faces.push_back(ReadFace(arg.substr(0, eq), arg.substr(eq + 1)));
  }

  std::ostringstream out;
  out << "// Generated at build time by tools/hershey_fonts_to_cpp from the Hershey font data\n"
         "// (Debian package hershey-fonts-data). Do not edit.\n//\n"
         "// "
      << kAcknowledgement
      << "\n\n#include \"graphics/fonts/stroked_font_data.h\"\n\nnamespace spokepad {\n\nnamespace "
         "{\n\n"
         "constexpr std::string_view kOrigin =\n    \"Hershey font data. "
      << kAcknowledgement << "\";\n\n";
  for (const Face& face : faces) WriteFace(out, face);
  out << "}  // namespace\n\n";
  for (const Face& face : faces) {
    std::string file = face.path.substr(face.path.find_last_of('/') + 1);
    out << "const StrokedFontData& " << face.name << "FontData() {\n"
        << "  static const StrokedFontData data{\"" << face.name << " (from " << file
        << ")\", kOrigin, " << face.top << ", " << face.bottom << ", k" << face.name << "Glyphs, k"
        << face.name << "Points};\n  return data;\n}\n\n";
  }
  out << "}  // namespace spokepad\n";

  // Written only when changed, so an unchanged font does not rebuild the library.
  std::string text = out.str();
  {
    std::ifstream existing(argv[1]);
    if (existing) {
      std::stringstream old;
      old << existing.rdbuf();
      if (old.str() == text) return 0;
    }
  }
  std::ofstream file(argv[1]);
  if (!file) Fail(std::string("cannot write ") + argv[1]);
  file << text;
  return file ? 0 : 1;
}
