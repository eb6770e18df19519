#include "linux/descriptor_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace spokepad {

DescriptorOutputBuffer::DescriptorOutputBuffer(int fd) : fd_(fd) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutputBuffer::~DescriptorOutputBuffer() {
  Drain();
}

bool DescriptorOutputBuffer::WriteAll(const char* bytes, size_t count) {
  if (failure_ != 0) return false;
  while (count > 0) {
    const ssize_t n = ::write(fd_, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Output another program made non-blocking: wait for room.
      pollfd room{fd_, POLLOUT, 0};
      if (::poll(&room, 1, -1) < 0 && errno != EINTR) {
        failure_ = errno;
        return false;
      }
      continue;
    }
    if (n <= 0) {
      // A write that takes nothing is a full device that says so without errno.
      failure_ = n < 0 && errno != 0 ? errno : ENOSPC;
      return false;
    }
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

bool DescriptorOutputBuffer::Drain() {
  const bool written = WriteAll(pbase(), static_cast<size_t>(pptr() - pbase()));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return written;
}

DescriptorOutputBuffer::int_type DescriptorOutputBuffer::overflow(int_type ch) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  return ch;
}

std::streamsize DescriptorOutputBuffer::xsputn(const char* bytes, std::streamsize count) {
  const auto size = static_cast<size_t>(count);
  if (size <= static_cast<size_t>(epptr() - pptr())) {
    traits_type::copy(pptr(), bytes, size);
    pbump(static_cast<int>(count));
    return count;
  }
  // A large piece (an export's megabyte) goes out as it is, not copied.
  if (!Drain() || !WriteAll(bytes, size)) return 0;
  return count;
}

int DescriptorOutputBuffer::sync() {
  return Drain() ? 0 : -1;
}

}  // namespace spokepad
