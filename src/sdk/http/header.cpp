/*
 * Canonicalises the name on insertion, lookup and removal alike, so "x-custom-id" and
 * "X-Custom-Id" reach the same entry. Get and Has both build on Values, which leaves one place
 * that decides what a missing key looks like.
 */
#include "sdk/http/header.h"

#include "toolkit/url.h"

namespace zt::sdk::http {

Header::Header(std::initializer_list<std::pair<std::string, std::string>> fields) {
  for (const auto& [key, value] : fields) Add(key, value);
}

void Header::Add(std::string_view key, std::string value) {
  table_[toolkit::CanonicalHeaderKey(key)].push_back(std::move(value));
}

void Header::Set(std::string_view key, std::string value) {
  table_[toolkit::CanonicalHeaderKey(key)] = {std::move(value)};
}

void Header::Del(std::string_view key) {
  auto found = table_.find(toolkit::CanonicalHeaderKey(key));
  if (found != table_.end()) table_.erase(found);
}

std::string Header::Get(std::string_view key) const {
  const auto& values = Values(key);
  return values.empty() ? std::string() : values.front();
}

const std::vector<std::string>& Header::Values(std::string_view key) const {
  // A missing key needs an empty vector that outlives the call, because the result is a reference.
  static const std::vector<std::string> kNone;
  auto found = table_.find(toolkit::CanonicalHeaderKey(key));
  return found == table_.end() ? kNone : found->second;
}

bool Header::Has(std::string_view key) const { return !Values(key).empty(); }

}  // namespace zt::sdk::http
