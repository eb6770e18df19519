// Any bytes as a name-list file: names of at most 20 characters, the trailing
// entry last, and a list that writes back to a file which reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lists/name_list.h"

using namespace spokepad;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string trailing = NewEntryText(ListKind::Start);
  NameList list = ParseNameList(bytes, trailing);
  if (list.count() < 1 || list.Entry(list.count()) != trailing) std::abort();
  for (const std::string& name : list.entries) {
    if (name.size() > static_cast<size_t>(kNameLength)) std::abort();
    if (name.find_first_of("\r\n\x1a") != std::string::npos) std::abort();
  }
  NameList again = ParseNameList(EncodeNameList(list), trailing);
  if (again.entries != list.entries) std::abort();
  return 0;
}
