// Resource files compiled into the executable, gzip-compressed, sorted by name.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace zt::resources {

struct EmbeddedFile {
  std::string_view name;  // path relative to resources/, with "/" separators
  const unsigned char* gzip_data;
  std::size_t gzip_size;
  std::size_t size;  // uncompressed size
};

std::span<const EmbeddedFile> EmbeddedFiles();

// Binary search over the sorted table; nullptr when absent.
const EmbeddedFile* FindEmbeddedFile(std::string_view name);

}  // namespace zt::resources
