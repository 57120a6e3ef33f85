/*
 * Gives a test its own directory under the system's temporary one, with helpers that write and
 * read files by relative name. The constructor creates it or throws, and the destructor removes
 * the whole tree, ignoring errors.
 */
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/file_tree.h"

namespace zt::testing {

TempDir::TempDir() {
  auto made =
      platform::CreateTempDirectory(std::filesystem::temp_directory_path().string(), "zt-test-");
  if (!made) throw std::runtime_error(made.error().message());
  path_ = *made;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may remove permissions; give them back so removal succeeds.
  for (auto it = std::filesystem::recursive_directory_iterator(
           path_, std::filesystem::directory_options::skip_permission_denied, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // Changing permissions follows symbolic links, so without this test a link could alter a file
    // outside the tree.
    if (!it->is_symlink(ignored)) {
      // Access is restored before the iterator advances, because advancing is what opens this
      // directory and lists its entries.
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& relative, const std::string& content) const {
  std::filesystem::path full = std::filesystem::path(path_) / relative;
  // An output stream creates the file but not its missing parent directories.
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out << content;
  return full.string();
}

// A file that cannot be opened reads as "", just like an empty one.
std::string TempDir::Read(const std::string& relative) const {
  std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

}  // namespace zt::testing
