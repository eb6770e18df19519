// In a benchmark's forked child: the program of argv run with its standard
// output to `out` and its standard error and input on /dev/null, as the
// benches measure a command against its peers.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace spokepad {

[[noreturn]] inline void ExecWritingTo(const std::vector<std::string>& argv,
                                       const std::filesystem::path& out) {
  const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int null = open("/dev/null", O_RDWR);
  dup2(fd, 1);
  dup2(null, 2);
  dup2(null, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

}  // namespace spokepad
