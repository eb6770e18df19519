// libarchive, opened the first time an archive or a compressed file is read
// instead of when the program starts: it brings about a dozen shared
// libraries of its own (XML, Unicode tables, compressors, crypto), whose
// loading would otherwise be paid by every command, a report to standard
// output as much as an import of plain files.
#pragma once
#include <archive.h>
#include <archive_entry.h>

#include <string>
#include <variant>

namespace spokepad {

// The library's name as the dynamic loader finds it (its ABI version).
inline constexpr const char* kArchiveLibraryName = "libarchive.so.13";

// The functions the archive reader calls, each typed from the library's own
// header, so a call through the table is checked as a direct call would be.
struct ArchiveLibrary {
  decltype(&::archive_read_new) read_new = nullptr;
  decltype(&::archive_read_free) read_free = nullptr;
  decltype(&::archive_read_support_filter_all) read_support_filter_all = nullptr;
  decltype(&::archive_read_support_format_zip) read_support_format_zip = nullptr;
  decltype(&::archive_read_support_format_tar) read_support_format_tar = nullptr;
  decltype(&::archive_read_support_format_gnutar) read_support_format_gnutar = nullptr;
  decltype(&::archive_read_support_format_raw) read_support_format_raw = nullptr;
  decltype(&::archive_read_set_callback_data) read_set_callback_data = nullptr;
  decltype(&::archive_read_set_read_callback) read_set_read_callback = nullptr;
  decltype(&::archive_read_set_seek_callback) read_set_seek_callback = nullptr;
  decltype(&::archive_read_open1) read_open1 = nullptr;
  decltype(&::archive_read_next_header) read_next_header = nullptr;
  decltype(&::archive_read_data) read_data = nullptr;
  decltype(&::archive_error_string) error_string = nullptr;
  decltype(&::archive_format) format = nullptr;
  decltype(&::archive_entry_filetype) entry_filetype = nullptr;
  decltype(&::archive_entry_pathname) entry_pathname = nullptr;
  decltype(&::archive_entry_pathname_utf8) entry_pathname_utf8 = nullptr;
};

// The table with every function found, or the loader's words for why not (the
// library is missing, or lacks a function). A library once opened stays
// loaded for the rest of the process, as a linked one would.
std::variant<ArchiveLibrary, std::string> OpenArchiveLibrary(const char* libraryName);

// The library of the program, opened once at the first call; a library that
// cannot be had is a std::runtime_error with the loader's words, as a missing
// PDF library is for the reports.
const ArchiveLibrary& Archives();

}  // namespace spokepad
