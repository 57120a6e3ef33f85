// A multi-valued table of HTTP header fields, keyed by the canonical form of the name
// ("x-custom-id" is kept as "X-Custom-Id"), iterated in ascending order of the keys.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt::sdk::http {

class Header {
 public:
  using Table = std::map<std::string, std::vector<std::string>, std::less<>>;

  Header() = default;
  Header(std::initializer_list<std::pair<std::string, std::string>> fields);

  // Appends a value under the canonical key.
  void Add(std::string_view key, std::string value);
  // Makes the value the only one of the canonical key.
  void Set(std::string_view key, std::string value);
  void Del(std::string_view key);
  // The first value, or "" when the key has none.
  std::string Get(std::string_view key) const;
  // Every value of the key, in order (empty when none).
  const std::vector<std::string>& Values(std::string_view key) const;
  bool Has(std::string_view key) const;

  bool empty() const { return table_.empty(); }
  const Table& table() const { return table_; }
  Table::const_iterator begin() const { return table_.begin(); }
  Table::const_iterator end() const { return table_.end(); }

  bool operator==(const Header&) const = default;

 private:
  Table table_;
};

}  // namespace zt::sdk::http
