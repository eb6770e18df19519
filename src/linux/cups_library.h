// The print service's client library, opened the first time the printer is
// used instead of when the program starts: it brings about two dozen shared
// libraries of its own, whose loading would otherwise be paid by every run,
// a report to standard output as much as a session that never prints.
#pragma once
#include <cups/cups.h>

#include <string>
#include <variant>

namespace spokepad {

// The library's name as the dynamic loader finds it (its ABI version).
inline constexpr const char* kCupsLibraryName = "libcups.so.2";

// The functions the printer calls, each typed from the library's own header,
// so a call through the table is checked as a direct call would be.
struct CupsLibrary {
  decltype(&::httpConnect2) httpConnect2 = nullptr;
  decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
  decltype(&::httpClose) httpClose = nullptr;
  decltype(&::cupsServer) cupsServer = nullptr;
  decltype(&::ippPort) ippPort = nullptr;
  decltype(&::cupsEncryption) cupsEncryption = nullptr;
  decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
  decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
  decltype(&::cupsGetOption) cupsGetOption = nullptr;
  decltype(&::cupsAddOption) cupsAddOption = nullptr;
  decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
  decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
  decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
  decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
  decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
  decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
  decltype(&::cupsCopyDestInfo) cupsCopyDestInfo = nullptr;
  decltype(&::cupsFreeDestInfo) cupsFreeDestInfo = nullptr;
  decltype(&::cupsFindDestSupported) cupsFindDestSupported = nullptr;
  decltype(&::cupsFindDestDefault) cupsFindDestDefault = nullptr;
  decltype(&::ippContainsString) ippContainsString = nullptr;
  decltype(&::ippGetString) ippGetString = nullptr;
  decltype(&::ippNewRequest) ippNewRequest = nullptr;
  decltype(&::ippAddString) ippAddString = nullptr;
  decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
  decltype(&::ippFindAttribute) ippFindAttribute = nullptr;
  decltype(&::ippDelete) ippDelete = nullptr;
};

// The table with every function found, or the loader's words for why not (the
// library is missing, or lacks a function). A library once opened stays
// loaded for the rest of the process, as a linked one would: it keeps
// per-thread state and handlers that must not outlive its code.
std::variant<CupsLibrary, std::string> OpenCupsLibrary(const char* libraryName);

}  // namespace spokepad
