// Archives and compressed files written by libarchive, as a training
// service's export or gzip writes them, for the import's tests.
#pragma once
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace spokepad::test {

// One file of an archive: its path inside and its bytes.
using Member = std::pair<std::string, std::string>;

// An archive written by libarchive, as the export of a training service or
// gzip would write it: `format` a libarchive format code, `gzipped` with
// the gzip filter on it.
inline std::string Packed(int format, bool gzipped, const std::vector<Member>& members) {
  archive* writer = archive_write_new();
  archive_write_set_format(writer, format);
  if (gzipped) archive_write_add_filter_gzip(writer);
  size_t most = size_t{1} << 16;
  for (const auto& member : members) most += member.second.size() + 1024;
  std::vector<char> buffer(most);
  size_t used = 0;
  EXPECT_EQ(archive_write_open_memory(writer, buffer.data(), buffer.size(), &used), ARCHIVE_OK);
  for (const auto& [path, bytes] : members) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, path.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
    EXPECT_EQ(archive_write_header(writer, entry), ARCHIVE_OK) << archive_error_string(writer);
    EXPECT_EQ(archive_write_data(writer, bytes.data(), bytes.size()),
              static_cast<la_ssize_t>(bytes.size()));
    archive_entry_free(entry);
  }
  EXPECT_EQ(archive_write_close(writer), ARCHIVE_OK);
  archive_write_free(writer);
  return {buffer.data(), used};
}

inline std::string Gzipped(const std::string& bytes) {
  return Packed(ARCHIVE_FORMAT_RAW, true, {{"data", bytes}});
}
inline std::string Zipped(const std::vector<Member>& members) {
  return Packed(ARCHIVE_FORMAT_ZIP, false, members);
}
inline std::string TarGzipped(const std::vector<Member>& members) {
  return Packed(ARCHIVE_FORMAT_TAR_PAX_RESTRICTED, true, members);
}

}  // namespace spokepad::test
