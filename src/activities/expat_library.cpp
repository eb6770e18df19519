#include "activities/expat_library.h"

#include <expat.h>  // the functions looked up, typed as the table holds them

#include <stdexcept>

#include "platform/loaded_library.h"

namespace spokepad {

std::variant<ExpatLibrary, std::string> OpenExpatLibrary(const char* libraryName) {
  LoadedLibrary library(libraryName, "libexpat");
  ExpatLibrary lib;
  const bool found = library.opened() && library.Find("XML_ParserCreate", lib.ParserCreate) &&
                     library.Find("XML_ParserFree", lib.ParserFree) &&
                     library.Find("XML_SetUserData", lib.SetUserData) &&
                     library.Find("XML_SetElementHandler", lib.SetElementHandler) &&
                     library.Find("XML_SetCharacterDataHandler", lib.SetCharacterDataHandler) &&
                     library.Find("XML_SetDefaultHandlerExpand", lib.SetDefaultHandlerExpand) &&
                     library.Find("XML_Parse", lib.Parse) &&
                     library.Find("XML_StopParser", lib.StopParser) &&
                     library.Find("XML_GetErrorCode", lib.GetErrorCode) &&
                     library.Find("XML_ErrorString", lib.ErrorString) &&
                     library.Find("XML_GetCurrentLineNumber", lib.GetCurrentLineNumber);
  // A library without every function cannot read a GPX or TCX file.
  if (!found) return library.problem();
  library.Keep();
  return lib;
}

const ExpatLibrary& Expat() {
  // Opened once for the process, from whichever thread reads XML first: a
  // function's static is made under the compiler's own lock.
  static const std::variant<ExpatLibrary, std::string> opened = OpenExpatLibrary(kExpatLibraryName);
  if (const auto* problem = std::get_if<std::string>(&opened)) throw std::runtime_error(*problem);
  return std::get<ExpatLibrary>(opened);
}

}  // namespace spokepad
