// Goldens of every kind (picture hashes, screen snapshots) are compared unless
// SPOKEPAD_UPDATE_GOLDENS=1 asks for them to be recorded instead.
#pragma once
#include <cstdlib>
#include <string_view>

namespace spokepad::test {

inline bool UpdatingGoldens() {
  const char* update = std::getenv("SPOKEPAD_UPDATE_GOLDENS");
  return update != nullptr && std::string_view(update) == "1";
}

}  // namespace spokepad::test
