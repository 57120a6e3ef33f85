// Reading optional values of the API records: GetOk gives the value and whether it was
// there; Get gives the value, or the first default when it was absent and one was given.
//
//   sk::Get(guest.Hostname, std::string("-"));   // "-" when the host name is absent
#pragma once

#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "infra_api/datatypes/types.h"

namespace zt::infra_api::sk {

template <class T>
std::pair<T, bool> GetOk(const std::optional<T>& value) {
  return value ? std::pair<T, bool>(*value, true) : std::pair<T, bool>(T{}, false);
}
template <class T>
std::pair<T, bool> GetOk(const datatypes::Optional<T>& value) {
  return value ? std::pair<T, bool>(*value, true) : std::pair<T, bool>(T{}, false);
}
template <class T>
std::pair<T, bool> GetOk(const datatypes::Ref<T>& value) {
  return value ? std::pair<T, bool>(*value, true) : std::pair<T, bool>(T{}, false);
}
template <class T>
std::pair<std::remove_const_t<T>, bool> GetOk(T* value) {
  using V = std::remove_const_t<T>;
  return value ? std::pair<V, bool>(*value, true) : std::pair<V, bool>(V{}, false);
}
// A plain value is always there.
template <class T>
std::pair<T, bool> GetOk(const T& value) {
  return {value, true};
}

template <class V, class... Defaults>
auto Get(const V& value, Defaults&&... defaults) {
  auto [got, present] = GetOk(value);
  if constexpr (sizeof...(Defaults) > 0) {
    if (!present) {
      return static_cast<decltype(got)>(std::get<0>(std::forward_as_tuple(defaults...)));
    }
  }
  return got;
}

}  // namespace zt::infra_api::sk
