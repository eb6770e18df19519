// GPX and TCX files, read with expat as a stream of elements, so that a
// track of hundreds of megabytes is measured in constant memory. The root
// element tells the two apart.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "activities/activity.h"
#include "activities/import_input.h"

// expat's parser, declared as expat.h declares it.
struct XML_ParserStruct;

namespace spokepad {

// The line of the markup the parser is at, worked out only when asked: the
// parser finds it by going over every byte since it was last asked, so
// asking at every element would read the file twice.
class XmlLine {
 public:
  explicit XmlLine(XML_ParserStruct* parser) : parser_(parser) {}
  int64_t operator()() const;

 private:
  XML_ParserStruct* parser_;
};

// What a reader of one XML dialect does with the elements, by local name
// (any namespace prefix taken off). `parent` is the enclosing element's
// local name. Each activity goes to the reader's sink as its element ends,
// each problem as it is found.
class XmlActivityHandler {
 public:
  virtual ~XmlActivityHandler() = default;
  // True where the element's text is wanted at its end.
  virtual bool Start(std::string_view name, std::string_view parent, const char** attributes,
                     const XmlLine& line) = 0;
  // The element's text, for the elements whose start asked for it.
  virtual void End(std::string_view name, std::string_view parent, std::string_view text,
                   const XmlLine& line) = 0;
};

std::unique_ptr<XmlActivityHandler> MakeGpxHandler(ActivitySink& sink);
std::unique_ptr<XmlActivityHandler> MakeTcxHandler(ActivitySink& sink);

// Past this depth of elements a file is refused: GPX and TCX nest a dozen
// deep, and the reader keeps a name for every element open.
inline constexpr size_t kDeepestXmlElements = 64;
// The most bytes of one piece of markup (a tag with its attributes, a
// comment, a declaration) the reader waits for; the XML parser holds such a
// piece whole until its end, and no GPX or TCX file has one near this long.
inline constexpr size_t kLongestXmlMarkup = size_t{4} << 20;

// The activities of a GPX or TCX file handed to `sink` as they end, every
// problem with its line.
void ReadXmlActivities(ImportInput& input, ActivitySink& sink);

// An attribute's value, or empty.
std::string_view AttributeOf(const char** attributes, std::string_view name);

// A name's part after its last colon (its namespace prefix).
std::string_view LocalName(const char* name);

}  // namespace spokepad
