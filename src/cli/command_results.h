// What every command gives back and where it speaks: the exit codes and the
// three standard streams, shared by the command runner and the commands it
// carries out.
#pragma once
#include <iosfwd>

#include "app/data_folder_startup.h"

namespace spokepad {

namespace exit_code {
inline constexpr int kOk = 0;
// The command could not be carried out (no such data folder, a file that
// cannot be written, nothing to draw).
inline constexpr int kFailure = 1;
inline constexpr int kUsage = 2;
// The import file has bad rows; nothing was changed.
inline constexpr int kDataError = 65;
// A fault of the program itself.
inline constexpr int kInternal = kInternalFaultExit;
// The diary is open in another process that writes it; nothing was changed.
inline constexpr int kOpenElsewhere = kDiaryOpenElsewhereExit;
}  // namespace exit_code

struct CommandStreams {
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
};

}  // namespace spokepad
