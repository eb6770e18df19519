/*
 * Wraps dlopen and dlsym so that a library or function that cannot be had leaves its reason in
 * problem_.
 */
#include "platform/loaded_library.h"

#include <dlfcn.h>

#include <utility>

namespace spokepad {

LoadedLibrary::LoadedLibrary(const char* fileName, std::string shownName)
    : shownName_(std::move(shownName)) {
  // RTLD_NOW makes unresolved functions fail here, not at a later call.
  handle_ = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* error = dlerror();
    problem_ = shownName_ + " could not be loaded: " + (error != nullptr ? error : fileName);
  }
}

LoadedLibrary::~LoadedLibrary() {
  if (handle_ != nullptr && !kept_) dlclose(handle_);
}

void* LoadedLibrary::FindAddress(const char* name) {
  if (handle_ == nullptr) return nullptr;
  dlerror();  // a null symbol is told apart from a missing one by dlerror alone
  void* address = dlsym(handle_, name);
  // A symbol that resolves to null without an error is refused too, since Find takes null as
  // missing.
  if (const char* error = dlerror(); error != nullptr || address == nullptr) {
    problem_ = shownName_ + " has no " + name +
               (error != nullptr ? std::string(": ") + error : std::string());
    return nullptr;
  }
  return address;
}

}  // namespace spokepad
