// Standard output as the commands write it: an output stream over a file
// descriptor that keeps the errno of the first write that failed, so that
// the line telling that standard output could not be written says why (a
// full disk, a device that takes nothing), as a failed --output does.
#pragma once
#include <array>
#include <streambuf>

namespace spokepad {

class DescriptorOutputBuffer : public std::streambuf {
 public:
  explicit DescriptorOutputBuffer(int fd);
  ~DescriptorOutputBuffer() override;
  DescriptorOutputBuffer(const DescriptorOutputBuffer&) = delete;
  DescriptorOutputBuffer& operator=(const DescriptorOutputBuffer&) = delete;

  // The errno of the first failed write; 0 while every byte went out.
  int failure() const { return failure_; }

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  // Writes what is gathered; false once a write has failed.
  bool Drain();
  bool WriteAll(const char* bytes, size_t count);

  int fd_;
  int failure_ = 0;
  std::array<char, 1 << 16> buffer_{};
};

}  // namespace spokepad
