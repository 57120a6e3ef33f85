// A temporary directory removed with everything in it when the test ends.
#pragma once

#include <string>

namespace zt::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() joined with a relative name.
  std::string Path(const std::string& relative) const { return path_ + "/" + relative; }
  // Writes a file (creating its directories) and returns its full path.
  std::string Write(const std::string& relative, const std::string& content) const;
  std::string Read(const std::string& relative) const;

 private:
  std::string path_;
};

}  // namespace zt::testing
