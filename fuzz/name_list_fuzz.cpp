// Any bytes as a name-list file: names of at most 20 characters, and names
// that write back to a file which reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lists/name_list.h"

using namespace spokepad;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> names = ParseNames(bytes);
  for (const std::string& name : names) {
    if (name.size() > static_cast<size_t>(kNameLength)) std::abort();
    if (name.find_first_of("\r\n\x1a") != std::string::npos) std::abort();
  }
  if (ParseNames(EncodeNames(names)) != names) std::abort();
  return 0;
}
