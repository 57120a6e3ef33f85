// Expected outputs kept as files beside the tests ("golden" files).
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "toolkit/product.h"

namespace zt::testing {

// The file at `path` under tests/, with "{{VERSION}}" replaced by the version text, so
// that a new version leaves the files as they are.
inline std::string ReadGolden(const std::string& path) {
  std::ifstream in(std::string(ZT_TESTS_DIR) + "/" + path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::string placeholder = "{{VERSION}}";
  if (std::size_t at = text.find(placeholder); at != std::string::npos) {
    text.replace(at, placeholder.size(), toolkit::kVersionText);
  }
  return text;
}

}  // namespace zt::testing
