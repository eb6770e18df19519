// A shared library opened while the program runs rather than linked, and the
// functions it is used through found by name: the one way the parts that load
// a library late (the printer's, the PDF maker's, the symbol drawer's, the
// archive and XML readers) open it and tell why it could not be had.
#pragma once
#include <string>

namespace spokepad {

class LoadedLibrary {
 public:
  // Opens `fileName`; `shownName` names it in the problems told
  // ("libchafa could not be loaded: ...").
  LoadedLibrary(const char* fileName, std::string shownName);
  // Closed again unless Keep was called: a library that lacks a function is of
  // no use.
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool opened() const { return handle_ != nullptr; }
  // Why the library or the last function looked for could not be had.
  const std::string& problem() const { return problem_; }

  // Finds one function of the opened library into `function`, typed as the
  // library's header declares it; false, with the problem, if it is missing.
  template <typename Function>
  bool Find(const char* name, Function& function) {
    void* address = FindAddress(name);
    if (address == nullptr) return false;
    function = reinterpret_cast<Function>(address);
    return true;
  }

  // Leaves the library loaded for the rest of the process, as a linked one
  // would be: it keeps per-thread state, handlers and caches that must not
  // outlive its code.
  void Keep() { kept_ = true; }

 private:
  void* FindAddress(const char* name);

  void* handle_ = nullptr;
  std::string shownName_;
  std::string problem_;
  bool kept_ = false;
};

}  // namespace spokepad
