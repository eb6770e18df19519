// expat, opened the first time a GPX or TCX file is read instead of when the
// program starts: only an import reads XML, and every other command would
// otherwise pay for loading it.
#pragma once
#include <expat.h>

#include <string>
#include <variant>

namespace spokepad {

// The library's name as the dynamic loader finds it (its ABI version).
inline constexpr const char* kExpatLibraryName = "libexpat.so.1";

// The functions the XML reader calls, each typed from the library's own
// header, so a call through the table is checked as a direct call would be.
struct ExpatLibrary {
  decltype(&::XML_ParserCreate) ParserCreate = nullptr;
  decltype(&::XML_ParserFree) ParserFree = nullptr;
  decltype(&::XML_SetUserData) SetUserData = nullptr;
  decltype(&::XML_SetElementHandler) SetElementHandler = nullptr;
  decltype(&::XML_SetCharacterDataHandler) SetCharacterDataHandler = nullptr;
  decltype(&::XML_SetDefaultHandlerExpand) SetDefaultHandlerExpand = nullptr;
  decltype(&::XML_Parse) Parse = nullptr;
  decltype(&::XML_StopParser) StopParser = nullptr;
  decltype(&::XML_GetErrorCode) GetErrorCode = nullptr;
  decltype(&::XML_ErrorString) ErrorString = nullptr;
  decltype(&::XML_GetCurrentLineNumber) GetCurrentLineNumber = nullptr;
};

// The table with every function found, or the loader's words for why not (the
// library is missing, or lacks a function). A library once opened stays
// loaded for the rest of the process, as a linked one would.
std::variant<ExpatLibrary, std::string> OpenExpatLibrary(const char* libraryName);

// The library of the program, opened once at the first call; a library that
// cannot be had is a std::runtime_error with the loader's words, as a missing
// archive library is.
const ExpatLibrary& Expat();

}  // namespace spokepad
