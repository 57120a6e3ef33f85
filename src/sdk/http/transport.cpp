#include "sdk/http/transport.h"

#include <algorithm>
#include <cstring>

namespace zt::sdk::http {
namespace {

class StringBody : public Body {
 public:
  explicit StringBody(std::string content) : content_(std::move(content)) {}

  Result<std::size_t> Read(char* buffer, std::size_t size) override {
    std::size_t count = std::min(size, content_.size() - offset_);
    std::memcpy(buffer, content_.data() + offset_, count);
    offset_ += count;
    return count;
  }

 private:
  std::string content_;
  std::size_t offset_ = 0;
};

}  // namespace

std::unique_ptr<Body> MakeStringBody(std::string content) {
  return std::make_unique<StringBody>(std::move(content));
}

Result<std::string> ReadAll(Body& body) {
  std::string content;
  char buffer[16384];
  while (true) {
    auto count = body.Read(buffer, sizeof buffer);
    if (!count) return Fail(count.error());
    if (*count == 0) return content;
    content.append(buffer, *count);
  }
}

Error MakeTransportError(FailureKind kind, std::string cause) {
  TransportError detail;
  detail.kind = kind;
  detail.cause = cause;
  return Error::WithDetail(std::move(cause), ErrorKind::kNetwork, std::move(detail));
}

std::optional<FailureKind> FailureKindOf(const Error& error) {
  const auto* detail = error.Detail<TransportError>();
  if (detail == nullptr) return std::nullopt;
  return detail->kind;
}

}  // namespace zt::sdk::http
