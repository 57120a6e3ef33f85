#include <stdio.h>

#include "platform/text_stream.h"

namespace zt::platform {

std::FILE* OpenTextStream(std::string_view text) {
  if (text.empty()) return nullptr;  // a memory stream has at least one byte
  // Without a buffer of ours, the stream allocates its own and frees it when it closes.
  std::FILE* stream = fmemopen(nullptr, text.size(), "w+");
  if (stream == nullptr) return nullptr;
  if (fwrite(text.data(), 1, text.size(), stream) != text.size() ||
      fseek(stream, 0, SEEK_SET) != 0) {
    fclose(stream);
    return nullptr;
  }
  return stream;
}

}  // namespace zt::platform
