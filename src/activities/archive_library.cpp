#include "activities/archive_library.h"

#include <archive.h>  // the functions looked up, typed as the table holds them
#include <archive_entry.h>

#include <stdexcept>

#include "platform/loaded_library.h"

namespace spokepad {

std::variant<ArchiveLibrary, std::string> OpenArchiveLibrary(const char* libraryName) {
  LoadedLibrary library(libraryName, "libarchive");
  ArchiveLibrary lib;
  const bool found =
      library.opened() && library.Find("archive_read_new", lib.read_new) &&
      library.Find("archive_read_free", lib.read_free) &&
      library.Find("archive_read_support_filter_all", lib.read_support_filter_all) &&
      library.Find("archive_read_support_format_zip", lib.read_support_format_zip) &&
      library.Find("archive_read_support_format_tar", lib.read_support_format_tar) &&
      library.Find("archive_read_support_format_gnutar", lib.read_support_format_gnutar) &&
      library.Find("archive_read_support_format_raw", lib.read_support_format_raw) &&
      library.Find("archive_read_set_callback_data", lib.read_set_callback_data) &&
      library.Find("archive_read_set_read_callback", lib.read_set_read_callback) &&
      library.Find("archive_read_set_seek_callback", lib.read_set_seek_callback) &&
      library.Find("archive_read_open1", lib.read_open1) &&
      library.Find("archive_read_next_header", lib.read_next_header) &&
      library.Find("archive_read_data", lib.read_data) &&
      library.Find("archive_error_string", lib.error_string) &&
      library.Find("archive_format", lib.format) &&
      library.Find("archive_entry_filetype", lib.entry_filetype) &&
      library.Find("archive_entry_pathname", lib.entry_pathname) &&
      library.Find("archive_entry_pathname_utf8", lib.entry_pathname_utf8);
  // A library without every function cannot read an archive.
  if (!found) return library.problem();
  library.Keep();
  return lib;
}

const ArchiveLibrary& Archives() {
  // Opened once for the process, from whichever thread reads an archive
  // first: a function's static is made under the compiler's own lock.
  static const std::variant<ArchiveLibrary, std::string> opened =
      OpenArchiveLibrary(kArchiveLibraryName);
  if (const auto* problem = std::get_if<std::string>(&opened)) throw std::runtime_error(*problem);
  return std::get<ArchiveLibrary>(opened);
}

}  // namespace spokepad
