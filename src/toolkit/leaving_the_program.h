// The two ways a user leaves what the program is doing from any key wait:
// Escape in a problem box that cannot be fixed from here abandons the
// operation that needed the file, and Ctrl-C ends the program. Both unwind
// to where the program can go on (the main menu) or end (main): nothing
// half begun is committed on the way, since every save commits last.
#pragma once
#include <stdexcept>
#include <string>

namespace spokepad {

// Escape in the problem box: the file named in `what()` could not be had,
// and the operation that wanted it is given up with nothing written.
class OperationAbandoned : public std::runtime_error {
 public:
  explicit OperationAbandoned(const std::string& problem) : std::runtime_error(problem) {}
};

// Ctrl-C (the key, or SIGINT noted by the console): the program ends at
// the key wait it was in, after whatever save came before that wait.
class ProgramInterrupted : public std::exception {
 public:
  const char* what() const noexcept override { return "interrupted"; }
};

}  // namespace spokepad
