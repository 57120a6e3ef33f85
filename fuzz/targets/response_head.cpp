// The header-line reader of the HTTP transport from any bytes, split into lines as libcurl
// hands them over: no overflow or other undefined behaviour, a declared length is one of
// the Content-Length fields as written, the status code has three digits, and the head
// never grows past its bound.
#include "sdk/http/response_head.h"

#include <string>

#include "fuzz_target.h"
#include "toolkit/text.h"

namespace response_head_target {

using namespace zt::sdk::http;

ZT_FUZZ_TARGET(response_head) {
  ResponseHeadReader reader;
  std::size_t fed = 0;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find('\n', start);
    end = end == std::string_view::npos ? data.size() : end + 1;
    std::string_view line = data.substr(start, end - start);
    start = end;
    fed += line.size();
    if (!reader.Feed(line)) {
      ZT_FUZZ_CHECK(fed > kMaxResponseHeaderBytes);
      return;
    }
  }
  ZT_FUZZ_CHECK(fed <= kMaxResponseHeaderBytes);
  int code = reader.status_code();
  ZT_FUZZ_CHECK(code == 0 || (code >= 100 && code <= 999));
  long long length = reader.content_length();
  if (length < 0) {
    ZT_FUZZ_CHECK(length == -1);
    return;
  }
  ZT_FUZZ_CHECK(length <= kMaxContentLength);
  bool declared = false;
  for (const std::string& value : reader.header().Values("Content-Length")) {
    if (ParseContentLength(value) == length) declared = true;
  }
  ZT_FUZZ_CHECK_MSG(declared, std::to_string(length));
}

}  // namespace response_head_target
