#include "toolkit/json_member_match.h"

#include <cstring>
#include <nlohmann/json.hpp>

namespace zt::toolkit {
namespace {

constexpr std::string_view kKelvinSign = "\xE2\x84\xAA";
constexpr std::string_view kLongS = "\xC5\xBF";

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool FoldedEqual(std::string_view key, std::string_view field) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < key.size() && j < field.size()) {
    char upper = AsciiUpper(field[j]);
    if (AsciiUpper(key[i]) == upper) {
      ++i;
      ++j;
    } else if (upper == 'K' && key.substr(i, 3) == kKelvinSign) {
      i += 3;
      ++j;
    } else if (upper == 'S' && key.substr(i, 2) == kLongS) {
      i += 2;
      ++j;
    } else {
      return false;
    }
  }
  return i == key.size() && j == field.size();
}

}  // namespace

bool JsonKeyMatches(std::string_view key, std::string_view field) {
  if (key.size() == field.size()) {
    if (std::memcmp(key.data(), field.data(), key.size()) == 0) return true;
  } else if (key.size() < field.size() || key.size() > 3 * field.size()) {
    // A folded letter takes one byte of the field and at most three of the key.
    return false;
  }
  return FoldedEqual(key, field);
}

std::uint64_t JsonFoldedHash(std::string_view key) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t i = 0; i < key.size();) {
    char c;
    // Most keys are ASCII, which only a byte's case changes.
    if (static_cast<unsigned char>(key[i]) < 0x80) {
      c = AsciiUpper(key[i++]);
    } else if (key.substr(i, 3) == kKelvinSign) {
      c = 'K';
      i += 3;
    } else if (key.substr(i, 2) == kLongS) {
      c = 'S';
      i += 2;
    } else {
      c = key[i++];
    }
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  return hash;
}

JsonMemberMatcher::JsonMemberMatcher(std::vector<std::string> names) : names_(std::move(names)) {
  std::size_t size = 8;
  while (size < 2 * names_.size()) size *= 2;
  table_.assign(size, Entry{});
  for (std::size_t k = 0; k < names_.size(); ++k) {
    const std::uint64_t hash = JsonFoldedHash(names_[k]);
    std::size_t at = hash & (size - 1);
    // Fields of one hash stand along one probe in field order, as ForEachField gives them.
    for (; table_[at].used; at = (at + 1) & (size - 1)) {
      if (table_[at].hash == hash) folds_apart_ = false;
    }
    table_[at] = Entry{hash, static_cast<std::uint32_t>(k), true};
  }
}

std::size_t JsonMemberMatcher::FieldOf(std::string_view key) const {
  if (table_.empty()) return size();
  const std::size_t mask = table_.size() - 1;
  const std::uint64_t hash = JsonFoldedHash(key);
  for (std::size_t at = hash & mask; table_[at].used; at = (at + 1) & mask) {
    const Entry& entry = table_[at];
    if (entry.hash == hash && JsonKeyMatches(key, names_[entry.field])) return entry.field;
  }
  return size();
}

std::size_t JsonMemberMatcher::Match(const nlohmann::ordered_json& object,
                                     const nlohmann::ordered_json** slots) const {
  std::size_t unmatched = 0;
  for (const auto& member : object.get_ref<const nlohmann::ordered_json::object_t&>()) {
    bool matched = false;
    ForEachField(member.first, [&](std::size_t field) {
      slots[field] = &member.second;
      matched = true;
    });
    if (!matched) ++unmatched;
  }
  return unmatched;
}

}  // namespace zt::toolkit
