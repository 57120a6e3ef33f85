// The frame every infrastructure API service binding shares: a service value holds the
// session (not owned; one session serves every service value of a command) and its per-call
// options, and its setters return changed copies. Each operation copies the value and makes
// exactly one DoRequest of the session.
//
//   auto keys = services::GetUserCustomerService(session).Id(user_id).GetApiAuthenticationKeys();
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "infra_api/session/session.h"
#include "infra_api/sk/options.h"

namespace zt::infra_api::services {

// A record argument of an operation, which may be absent: a record, a pointer to one (null
// for absent) or std::nullopt. It refers to the caller's record for the length of the call.
template <class R>
class RecordArg {
 public:
  RecordArg(const R& record) : record(&record) {}  // NOLINT: any record stands for itself
  RecordArg(const R* record) : record(record) {}   // NOLINT
  RecordArg(std::nullopt_t) {}                     // NOLINT: absent
  const R* record = nullptr;
};

// A list argument of an operation, which may be absent (sent as null) or empty (sent as
// []): a std::vector, a braced list, a pointer to a vector (null for absent) or
// std::nullopt. A vector is referred to, not copied, for the length of the call.
template <class T>
class ListArg {
 public:
  ListArg(const std::vector<T>& items) : list(&items) {}  // NOLINT: any list stands for itself
  ListArg(std::initializer_list<T> items) : owned_(items) { list = &owned_; }  // NOLINT
  ListArg(const std::vector<T>* items) : list(items) {}                        // NOLINT
  ListArg(std::nullopt_t) {}                                                   // NOLINT: absent
  ListArg(const ListArg&) = delete;
  ListArg& operator=(const ListArg&) = delete;
  const std::vector<T>* list = nullptr;

 private:
  std::vector<T> owned_;
};

// "mask[...]" around a text holding "[" or "," unless it begins with "mask[" already.
std::string MaskText(std::string_view mask);

// One call of `session` with a copy of `options`, for every generated operation. The result
// is read by the sink that `sink` makes for it; the call and the sink are out of line, so
// that each of the thousands of operations compiles to little more than a call.
Status CallSession(session::Session& session, const sk::Options& options, std::string_view service,
                   std::string_view method, std::initializer_list<datatypes::Value> args,
                   void* result, session::ResultSink (*sink)(void* result),
                   session::ResultTrace trace);
// An operation without a result.
Status CallNone(session::Session& session, const sk::Options& options, std::string_view service,
                std::string_view method, std::initializer_list<datatypes::Value> args,
                session::ResultTrace trace = session::ResultTrace::kShown);

template <class T>
session::ResultSink SinkOf(void* result) {
  return session::MakeResult(static_cast<T*>(result));
}

// An operation's result of type T, or the call's error: one function per result type, which
// the operations giving that type share.
template <class T>
Result<T> Fetch(session::Session& session, const sk::Options& options, std::string_view service,
                std::string_view method, std::initializer_list<datatypes::Value> args,
                session::ResultTrace trace = session::ResultTrace::kShown) {
  T result{};
  Status status = CallSession(session, options, service, method, args, &result, &SinkOf<T>, trace);
  if (!status) return Fail(status.error());
  return result;
}

template <class Self>
class Service {
 public:
  explicit Service(session::Session& session) : Session(&session) {}

  Self Id(std::int64_t id) const {
    return With([&](sk::Options& o) { o.Id = id; });
  }
  Self Mask(std::string_view mask) const {
    return With([&](sk::Options& o) { o.Mask = MaskText(mask); });
  }
  Self Filter(std::string_view filter) const {
    return With([&](sk::Options& o) { o.Filter = std::string(filter); });
  }
  Self Limit(std::int64_t limit) const {
    return With([&](sk::Options& o) { o.Limit = limit; });
  }
  Self Offset(std::int64_t offset) const {
    return With([&](sk::Options& o) { o.Offset = offset; });
  }

  session::Session* Session;
  sk::Options Options;

 protected:
 private:
  template <class Change>
  Self With(Change change) const {
    Self copy = static_cast<const Self&>(*this);
    change(copy.Options);
    return copy;
  }
};

}  // namespace zt::infra_api::services
