// Where an output made a buffer at a time goes. A writer that writes at once
// (standard output, a string) takes the bytes and hands the same buffer
// back; one that writes later on a thread of its own keeps the filled buffer
// as it is and hands back another, so that no byte is copied on the way.
#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace spokepad {

class FilledBuffers {
 public:
  virtual ~FilledBuffers() = default;
  // Takes the first `used` bytes of `buffer`, in order after those taken
  // before; `buffer` is then the one to fill next, of the same size.
  virtual void Take(std::vector<char>& buffer, size_t used) = 0;
};

// The bytes of each buffer handed to a writer of pieces, the buffer kept.
class FilledBuffersToPieces final : public FilledBuffers {
 public:
  explicit FilledBuffersToPieces(const std::function<void(std::string_view)>& write)
      : write_(write) {}
  void Take(std::vector<char>& buffer, size_t used) override {
    write_(std::string_view(buffer.data(), used));
  }

 private:
  const std::function<void(std::string_view)>& write_;
};

}  // namespace spokepad
