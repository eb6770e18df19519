#include "linux/cups_library.h"

#include <dlfcn.h>

namespace spokepad {

namespace {

// Finds one function, or says which is missing.
template <typename Function>
bool Find(void* handle, const char* name, Function& function, std::string& problem) {
  dlerror();  // a null symbol is told apart from a missing one by dlerror alone
  void* address = dlsym(handle, name);
  if (const char* error = dlerror(); error != nullptr || address == nullptr) {
    problem = std::string("the print service's library has no ") + name +
              (error != nullptr ? std::string(": ") + error : std::string());
    return false;
  }
  function = reinterpret_cast<Function>(address);
  return true;
}

}  // namespace

std::variant<CupsLibrary, std::string> OpenCupsLibrary(const char* libraryName) {
  void* handle = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    return std::string("the print service's library could not be loaded: ") +
           (error != nullptr ? error : libraryName);
  }
  CupsLibrary lib;
  std::string problem;
  const bool found = Find(handle, "httpConnect2", lib.httpConnect2, problem) &&
                     Find(handle, "httpSetTimeout", lib.httpSetTimeout, problem) &&
                     Find(handle, "httpClose", lib.httpClose, problem) &&
                     Find(handle, "cupsServer", lib.cupsServer, problem) &&
                     Find(handle, "ippPort", lib.ippPort, problem) &&
                     Find(handle, "cupsEncryption", lib.cupsEncryption, problem) &&
                     Find(handle, "cupsGetNamedDest", lib.cupsGetNamedDest, problem) &&
                     Find(handle, "cupsFreeDests", lib.cupsFreeDests, problem) &&
                     Find(handle, "cupsGetOption", lib.cupsGetOption, problem) &&
                     Find(handle, "cupsAddOption", lib.cupsAddOption, problem) &&
                     Find(handle, "cupsFreeOptions", lib.cupsFreeOptions, problem) &&
                     Find(handle, "cupsLastErrorString", lib.cupsLastErrorString, problem) &&
                     Find(handle, "cupsCreateJob", lib.cupsCreateJob, problem) &&
                     Find(handle, "cupsStartDocument", lib.cupsStartDocument, problem) &&
                     Find(handle, "cupsWriteRequestData", lib.cupsWriteRequestData, problem) &&
                     Find(handle, "cupsFinishDocument", lib.cupsFinishDocument, problem) &&
                     Find(handle, "cupsCancelJob2", lib.cupsCancelJob2, problem);
  // A library without every function is of no use to the printer.
  if (!found) {
    dlclose(handle);
    return problem;
  }
  return lib;
}

}  // namespace spokepad
