// GPX and TCX files, read with expat as a stream of elements, so that a
// track of hundreds of megabytes is measured in constant memory. The root
// element tells the two apart.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/activity.h"
#include "cli/import_input.h"

namespace spokepad {

// What a reader of one XML dialect does with the elements, by local name
// (any namespace prefix taken off). `parent` is the enclosing element's
// local name.
class XmlActivityHandler {
 public:
  virtual ~XmlActivityHandler() = default;
  virtual void Start(std::string_view name, std::string_view parent, const char** attributes,
                     int64_t line) = 0;
  // The element's text, for the elements WantsText named at their start.
  virtual void End(std::string_view name, std::string_view parent, std::string_view text,
                   int64_t line) = 0;
  virtual bool WantsText(std::string_view name, std::string_view parent) const = 0;
  // What the reading found; called once at the end.
  virtual ActivityFile Finish() = 0;
};

std::unique_ptr<XmlActivityHandler> MakeGpxHandler();
std::unique_ptr<XmlActivityHandler> MakeTcxHandler();

// The activities of a GPX or TCX file, every problem with its line.
ActivityFile ReadXmlActivities(ImportInput& input);

// An attribute's value, or empty.
std::string_view AttributeOf(const char** attributes, std::string_view name);

}  // namespace spokepad
