/*
 * Provides the in-memory bodies, the ways to read a body whole, and the errors that describe
 * failed or oversized replies. A body is pulled piece by piece until a read gives zero bytes, and
 * an error ends the reading at once. ReadUpTo stops just past a limit, while
 * DeclaredLengthOverBound lets a caller refuse a reply before reading it.
 */
#include "sdk/http/transport.h"

#include <algorithm>
#include <cstring>

#include "platform/pages.h"
#include "sdk/http/reply_bound.h"

namespace zt::sdk::http {
namespace {

// 262144 bytes; shorter bodies are read without touching their pages in advance.
constexpr std::size_t kPrefaultedBody = std::size_t{1} << 18;

class StringBody : public Body {
 public:
  explicit StringBody(std::string content) : content_(std::move(content)) {}

  Result<std::size_t> Read(char* buffer, std::size_t size) override {
    // Once everything has been handed out the count is zero, which is the end mark readers wait
    // for.
    std::size_t count = std::min(size, content_.size() - offset_);
    std::memcpy(buffer, content_.data() + offset_, count);
    offset_ += count;
    return count;
  }

 private:
  std::string content_;
  std::size_t offset_ = 0;
};

class JoinedBody : public Body {
 public:
  JoinedBody(std::string head, std::unique_ptr<Body> rest)
      : head_(std::move(head)), rest_(std::move(rest)) {}

  Result<std::size_t> Read(char* buffer, std::size_t size) override {
    // One read never spans both parts, so it may return fewer bytes than asked for at the seam.
    // Only zero means the end. The rest must not be null, as it is used once the head is
    // exhausted.
    if (offset_ < head_.size()) {
      std::size_t count = std::min(size, head_.size() - offset_);
      std::memcpy(buffer, head_.data() + offset_, count);
      offset_ += count;
      return count;
    }
    return rest_->Read(buffer, size);
  }

 private:
  std::string head_;
  std::size_t offset_ = 0;
  std::unique_ptr<Body> rest_;
};

}  // namespace

std::unique_ptr<Body> MakeStringBody(std::string content) {
  return std::make_unique<StringBody>(std::move(content));
}

std::unique_ptr<Body> MakeJoinedBody(std::string head, std::unique_ptr<Body> rest) {
  return std::make_unique<JoinedBody>(std::move(head), std::move(rest));
}

// Takes at most 16384 bytes a call, however large the size, and leaves the string as it was on
// failure.
Result<std::size_t> Body::ReadAppend(std::string& out, std::size_t size) {
  char buffer[16384];
  auto count = Read(buffer, std::min(size, sizeof buffer));
  if (count) out.append(buffer, *count);
  return count;
}

Result<BoundedBody> ReadUpTo(Body& body, std::size_t limit, long long declared_length) {
  BoundedBody read;
  // The declared length is only a hint for reserving memory, and one over the limit is ignored, so
  // a false value cannot force a huge allocation. Testing for a positive number first keeps -1
  // from becoming enormous in the cast.
  if (declared_length > 0 && static_cast<unsigned long long>(declared_length) <= limit) {
    const auto length = static_cast<std::size_t>(declared_length);
    read.bytes.reserve(length);
    // A large body fills fresh pages: made present at once, they cost less than one fault
    // each as the bytes come.
    if (length >= kPrefaultedBody) platform::PrefaultPages(read.bytes.data(), length);
  }
  // With a limit of 10 and 10 bytes read, one more byte is asked for: zero means the body fitted,
  // an eleventh byte that it did not. The size asked for is never zero, so a zero count can only
  // mean the end.
  while (true) {
    // Never more than one byte past the limit, so that a body too large is known as such.
    auto count = body.ReadAppend(read.bytes, limit + 1 - read.bytes.size());
    if (!count) return Fail(count.error());
    if (*count == 0) return read;
    if (read.bytes.size() > limit) {
      read.complete = false;
      return read;
    }
  }
}

Error ReplyTooLargeError(std::string_view declared_length, std::size_t limit) {
  std::string message = "response body too large: ";
  if (!declared_length.empty()) message += std::string(declared_length) + " bytes, ";
  message += "more than the limit of " + std::to_string(limit) + " bytes";
  return Error::WithDetail(std::move(message), ErrorKind::kGeneric, ReplyTooLarge{});
}

std::string DeclaredLengthOverBound(const Response& reply, std::size_t limit) {
  if (reply.content_length >= 0 && static_cast<unsigned long long>(reply.content_length) > limit) {
    return std::to_string(reply.content_length);
  }
  std::string declared = reply.header.Get("Content-Length");
  bool digits = !declared.empty();
  for (char c : declared) digits = digits && c >= '0' && c <= '9';
  // All digits, yet no length: more of them than a length can have.
  if (digits && reply.content_length < 0) return declared;
  return "";
}

Result<std::string> ReadAll(Body& body) {
  std::string content;
  char buffer[16384];
  while (true) {
    auto count = body.Read(buffer, sizeof buffer);
    // What was read before the failure is discarded; the caller gets either the whole body or the
    // error.
    if (!count) return Fail(count.error());
    if (*count == 0) return content;
    content.append(buffer, *count);
  }
}

Error MakeTransportError(FailureKind kind, std::string cause) {
  TransportError detail;
  detail.kind = kind;
  // The cause is copied here and moved only afterwards, as it serves both as the detail's text and
  // as the error's message.
  detail.cause = cause;
  return Error::WithDetail(std::move(cause), ErrorKind::kNetwork, std::move(detail));
}

std::optional<FailureKind> FailureKindOf(const Error& error) {
  const auto* detail = error.Detail<TransportError>();
  // An error without this detail did not come from MakeTransportError, so it has no kind to
  // report.
  if (detail == nullptr) return std::nullopt;
  return detail->kind;
}

}  // namespace zt::sdk::http
