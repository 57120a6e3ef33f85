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
  RecordArg(std::nullopt_t) {}                      // NOLINT: absent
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
  ListArg(const std::vector<T>* items) : list(items) {}  // NOLINT
  ListArg(std::nullopt_t) {}                               // NOLINT: absent
  ListArg(const ListArg&) = delete;
  ListArg& operator=(const ListArg&) = delete;
  const std::vector<T>* list = nullptr;

 private:
  std::vector<T> owned_;
};

// "mask[...]" around a text holding "[" or "," unless it begins with "mask[" already.
std::string MaskText(std::string_view mask);

template <class Self>
class Service {
 public:
  explicit Service(session::Session& session) : Session(&session) {}

  Self Id(std::int64_t id) const { return With([&](sk::Options& o) { o.Id = id; }); }
  Self Mask(std::string_view mask) const {
    return With([&](sk::Options& o) { o.Mask = MaskText(mask); });
  }
  Self Filter(std::string_view filter) const {
    return With([&](sk::Options& o) { o.Filter = std::string(filter); });
  }
  Self Limit(std::int64_t limit) const { return With([&](sk::Options& o) { o.Limit = limit; }); }
  Self Offset(std::int64_t offset) const {
    return With([&](sk::Options& o) { o.Offset = offset; });
  }

  session::Session* Session;
  sk::Options Options;

 protected:
  // One call of the session with a copy of the options.
  template <class T>
  Status Call(std::string_view service, std::string_view method, const datatypes::Args& args,
              T* result, session::ResultTrace trace = session::ResultTrace::kShown) const {
    sk::Options options = Options;
    return Session->DoRequest(service, method, args, &options, result, trace);
  }

 private:
  template <class Change>
  Self With(Change change) const {
    Self copy = static_cast<const Self&>(*this);
    change(copy.Options);
    return copy;
  }
};

}  // namespace zt::infra_api::services
