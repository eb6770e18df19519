/*
 * Turns a library name into a table of callable print-service functions, looked up at run time, or
 * into a text saying what went wrong. The result is all or nothing: a partly filled table is
 * dropped, so the printer code can call through any field without testing it for null.
 */
#include "linux/cups_library.h"

#include <cups/cups.h>  // the functions looked up, typed as the table holds them

#include "platform/loaded_library.h"

namespace spokepad {

std::variant<CupsLibrary, std::string> OpenCupsLibrary(const char* libraryName) {
  LoadedLibrary library(libraryName, "the print service's library");
  CupsLibrary lib;
  // The chain stops at the first failure, so nothing is looked up in a library that did not open.
  // Each name is a plain string the compiler cannot match to its field, and a field added to the
  // table without a lookup here would stay null though the open succeeds.
  const bool found =
      library.opened() && library.Find("httpConnect2", lib.httpConnect2) &&
      library.Find("httpSetTimeout", lib.httpSetTimeout) &&
      library.Find("httpClose", lib.httpClose) && library.Find("cupsServer", lib.cupsServer) &&
      library.Find("ippPort", lib.ippPort) && library.Find("cupsEncryption", lib.cupsEncryption) &&
      library.Find("cupsGetNamedDest", lib.cupsGetNamedDest) &&
      library.Find("cupsFreeDests", lib.cupsFreeDests) &&
      library.Find("cupsGetOption", lib.cupsGetOption) &&
      library.Find("cupsAddOption", lib.cupsAddOption) &&
      library.Find("cupsFreeOptions", lib.cupsFreeOptions) &&
      library.Find("cupsLastErrorString", lib.cupsLastErrorString) &&
      library.Find("cupsCreateJob", lib.cupsCreateJob) &&
      library.Find("cupsStartDocument", lib.cupsStartDocument) &&
      library.Find("cupsWriteRequestData", lib.cupsWriteRequestData) &&
      library.Find("cupsFinishDocument", lib.cupsFinishDocument) &&
      library.Find("cupsCancelJob2", lib.cupsCancelJob2) &&
      library.Find("cupsCopyDestInfo", lib.cupsCopyDestInfo) &&
      library.Find("cupsFreeDestInfo", lib.cupsFreeDestInfo) &&
      library.Find("cupsFindDestSupported", lib.cupsFindDestSupported) &&
      library.Find("cupsFindDestDefault", lib.cupsFindDestDefault) &&
      library.Find("ippContainsString", lib.ippContainsString) &&
      library.Find("ippGetString", lib.ippGetString) &&
      library.Find("ippNewRequest", lib.ippNewRequest) &&
      library.Find("ippAddString", lib.ippAddString) &&
      library.Find("cupsDoRequest", lib.cupsDoRequest) &&
      library.Find("ippFindAttribute", lib.ippFindAttribute) &&
      library.Find("ippDelete", lib.ippDelete);
  // A library without every function is of no use to the printer.
  if (!found) return library.problem();
  // Must come before the return: `library` is a local that ends there, while the pointers in `lib`
  // still lead into its code.
  library.Keep();
  return lib;
}

}  // namespace spokepad
