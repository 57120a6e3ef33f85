// The status line and header fields of a reply, read one line at a time as a transport
// receives them. The lines come from the server, so every number in them is read with a
// bound and every size is limited.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/http/header.h"
#include "toolkit/error.h"

namespace zt::sdk::http {

// The most response header bytes taken (status line and fields of the final reply and of
// interim ones together); no real reply comes near it.
inline constexpr std::size_t kMaxResponseHeaderBytes = 256 * 1024;

// The largest Content-Length taken as a number: far beyond any reply we read, and far
// from the end of the integer type.
inline constexpr long long kMaxContentLength = 1LL << 53;

// The number of a Content-Length value: decimal digits only, none too many; nullopt for
// anything else (an empty, signed or spaced value, or one over kMaxContentLength).
std::optional<long long> ParseContentLength(std::string_view value);

class ResponseHeadReader {
 public:
  // One line as received, its line break included or not. An interim 1xx reply is
  // forgotten when the next status line starts. Fails once the lines together pass
  // kMaxResponseHeaderBytes; the reply is then to be dropped.
  Status Feed(std::string_view line);

  // The blank line after the fields of a final (non-1xx) reply was fed.
  bool complete() const { return complete_; }
  int status_code() const { return status_code_; }
  const std::string& reason() const { return reason_; }
  const std::string& proto() const { return proto_; }
  const Header& header() const { return header_; }
  // -1 when the reply declared no usable length.
  long long content_length() const { return content_length_; }

 private:
  std::size_t bytes_ = 0;
  int status_code_ = 0;
  std::string reason_;
  std::string proto_;
  Header header_;
  long long content_length_ = -1;
  bool complete_ = false;
};

}  // namespace zt::sdk::http
