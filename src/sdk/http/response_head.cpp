#include "sdk/http/response_head.h"

#include "sdk/http/transport.h"
#include "toolkit/text.h"
#include "toolkit/url.h"

namespace zt::sdk::http {

std::optional<long long> ParseContentLength(std::string_view value) {
  if (value.empty()) return std::nullopt;
  long long number = 0;
  for (char c : value) {
    if (!toolkit::IsASCIIDigit(c)) return std::nullopt;
    number = number * 10 + (c - '0');
    if (number > kMaxContentLength) return std::nullopt;
  }
  return number;
}

Status ResponseHeadReader::Feed(std::string_view line) {
  bytes_ += line.size();
  if (bytes_ > kMaxResponseHeaderBytes) {
    return Fail(MakeTransportError(
        FailureKind::kProtocol, "net/http: server response headers exceeded " +
                                    std::to_string(kMaxResponseHeaderBytes) + " bytes; aborted"));
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.substr(0, 5) == "HTTP/") {
    // A new status line: an interim 1xx reply ends, or the final one begins.
    header_ = Header();
    content_length_ = -1;
    complete_ = false;
    std::size_t space = line.find(' ');
    proto_ = std::string(line.substr(0, space));
    status_code_ = 0;
    reason_.clear();
    if (space != std::string_view::npos) {
      std::string_view rest = line.substr(space + 1);
      std::size_t digits = 0;
      // A status code has three digits and starts with 1 to 9; anything else ("007", four
      // digits) is not a status code at all.
      while (digits < rest.size() && digits < 4 && toolkit::IsASCIIDigit(rest[digits])) {
        status_code_ = status_code_ * 10 + (rest[digits] - '0');
        ++digits;
      }
      if (digits != 3 || status_code_ < 100) status_code_ = 0;
      if (digits < rest.size() && rest[digits] == ' ') {
        reason_ = std::string(rest.substr(digits + 1));
      }
    }
    // HTTP/2-style status lines carry no minor version; we speak HTTP/1.x only.
    if (proto_ == "HTTP/1") proto_ = "HTTP/1.0";
    return {};
  }
  if (line.empty()) {
    if (status_code_ >= 200) complete_ = true;
    return {};
  }
  std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return {};
  std::string_view name = line.substr(0, colon);
  std::string_view value = toolkit::Trim(line.substr(colon + 1), " \t");
  header_.Add(name, std::string(value));
  if (toolkit::CanonicalHeaderKey(name) == "Content-Length") {
    if (auto declared = ParseContentLength(value)) content_length_ = *declared;
  }
  return {};
}

}  // namespace zt::sdk::http
