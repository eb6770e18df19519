/*
 * Gives a unit test a private folder on disk and a program context wired to the fake devices.
 * TestRig builds its members in the order they are declared, so the folder and the devices exist
 * before ctx is given them. The file helpers work on real files in that folder and throw when a
 * fixture cannot be written or opened, which stops the test there.
 */
#include "support/test_rig.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace spokepad::test {
namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "spokepad-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so path_ is taken from pattern
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Give back write permission first so that read-only fixtures go too.
  for (auto it = fs::recursive_directory_iterator(path_, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // The walk enters a folder at the increment, so a folder made unreadable has its permissions
    // back by then.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  // The error_code form reports a failure without throwing, which a destructor must not do.
  fs::remove_all(path_, ec);
}

TestRig::TestRig() : ctx(Devices{console, clock, speaker, printer, display}, folder) {}

void TestRig::WriteFile(std::string_view name, std::string_view bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + std::string(name));
}

std::string TestRig::ReadFile(std::string_view name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) throw std::runtime_error("no file " + std::string(name));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool TestRig::HasFile(std::string_view name) const {
  return fs::exists(PathOf(name));
}

std::vector<std::string> TestRig::FileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (!entry.is_directory()) names.push_back(entry.path().filename().string());
  // directory_iterator promises no order, so tests could not compare the list unsorted.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace spokepad::test
