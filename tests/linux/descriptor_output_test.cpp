// Standard output through a descriptor: every byte in order, whatever the
// size of the pieces, and the reason of a write that failed.
#include "linux/descriptor_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "support/test_rig.h"

namespace spokepad {
namespace {

TEST(DescriptorOutput, HandsOnEveryByteInOrderAroundItsBufferSize) {
  test::TempDir dir;
  const std::filesystem::path path = dir.path() / "out";
  std::string expected;
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    DescriptorOutputBuffer buffer(fd);
    std::ostream out(&buffer);
    // Characters one by one, lines, and pieces just under, at and past the
    // buffer's 64 KiB, mixed so that each follows a partly filled buffer.
    for (size_t size : {size_t{1}, size_t{100}, size_t{65535}, size_t{65536}, size_t{65537},
                        size_t{1} << 20, size_t{7}}) {
      std::string piece(size, static_cast<char>('a' + size % 26));
      piece.back() = '\n';
      out << 'x';
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      expected += 'x' + piece;
    }
    out.flush();
    EXPECT_TRUE(out);
    EXPECT_EQ(buffer.failure(), 0);
    ::close(fd);
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), expected);
}

TEST(DescriptorOutput, AFailedWriteFailsTheStreamAndKeepsItsReason) {
  const int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  DescriptorOutputBuffer buffer(fd);
  std::ostream out(&buffer);
  out << "a line\n";
  out.flush();
  EXPECT_FALSE(out);
  EXPECT_EQ(buffer.failure(), ENOSPC);
  ::close(fd);
}

}  // namespace
}  // namespace spokepad
