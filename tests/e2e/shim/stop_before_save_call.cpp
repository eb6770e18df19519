// Preloaded into the program by the tests of one writer at a time: the
// process stops itself (SIGSTOP) just before its n-th call of a kind a save
// makes, so that a test can run other processes against the diary at that
// very moment and then let it go on (SIGCONT). Nothing of this is in the
// program itself.
//
// SPOKEPAD_STOP_BEFORE="KIND:N", KIND one of rename, link, unlink, fsync,
// mkostemp, or save for any of them, or open (the program's own opens, as a
// reader's steps); N counts from 1. Several stops, each counted on its own,
// are given apart with commas ("open:5,open:9"), so that a test can look at
// the program twice within one run.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

namespace {

struct Plan {
  char kind[16] = {};
  long remaining = 0;
};

constexpr int kMostStops = 4;

struct Plans {
  Plan stops[kMostStops];
};

Plans& ThePlans() {
  static Plans plans = [] {
    Plans p;
    const char* text = getenv("SPOKEPAD_STOP_BEFORE");
    for (int i = 0; text != nullptr && i < kMostStops; ++i) {
      const char* colon = strchr(text, ':');
      if (colon == nullptr || colon - text >= static_cast<long>(sizeof p.stops[i].kind)) break;
      memcpy(p.stops[i].kind, text, static_cast<size_t>(colon - text));
      char* end = nullptr;
      p.stops[i].remaining = strtol(colon + 1, &end, 10);
      text = *end == ',' ? end + 1 : nullptr;
    }
    return p;
  }();
  return plans;
}

void BeforeCall(const char* kind) {
  const bool saveCall = strcmp(kind, "open") != 0;
  for (Plan& plan : ThePlans().stops) {
    if (plan.remaining <= 0) continue;
    if (!(strcmp(plan.kind, "save") == 0 && saveCall) && strcmp(plan.kind, kind) != 0) continue;
    if (--plan.remaining == 0) raise(SIGSTOP);
  }
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
  static auto real = Next<int (*)(const char*, const char*)>("rename");
  BeforeCall("rename");
  return real(from, to);
}

int link(const char* existing, const char* name) {
  static auto real = Next<int (*)(const char*, const char*)>("link");
  BeforeCall("link");
  return real(existing, name);
}

int unlink(const char* path) {
  static auto real = Next<int (*)(const char*)>("unlink");
  BeforeCall("unlink");
  return real(path);
}

int fsync(int fd) {
  static auto real = Next<int (*)(int)>("fsync");
  BeforeCall("fsync");
  return real(fd);
}

int open(const char* path, int flags, ...) {
  static auto real = Next<int (*)(const char*, int, ...)>("open");
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list more;
    va_start(more, flags);
    mode = static_cast<mode_t>(va_arg(more, int));
    va_end(more);
  }
  BeforeCall("open");
  return real(path, flags, mode);
}

int mkostemp(char* pattern, int flags) {
  static auto real = Next<int (*)(char*, int)>("mkostemp");
  BeforeCall("mkostemp");
  return real(pattern, flags);
}

}  // extern "C"
