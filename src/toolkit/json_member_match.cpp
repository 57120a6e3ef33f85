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

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// `size` bytes (at most eight) at `at` as a word, the rest zero.
std::uint64_t Word(const char* at, std::size_t size) {
  std::uint64_t word = 0;
  if (size == 8) {
    std::memcpy(&word, at, 8);
    return word;
  }
  std::size_t k = 0;
  if (size & 4) {
    std::uint32_t part;
    std::memcpy(&part, at, 4);
    word = part;
    k = 4;
  }
  if (size & 2) {
    std::uint16_t part;
    std::memcpy(&part, at + k, 2);
    word |= std::uint64_t{part} << (8 * k);
    k += 2;
  }
  if (size & 1) word |= std::uint64_t{static_cast<unsigned char>(at[k])} << (8 * k);
  return word;
}

// The ASCII letters of a word of ASCII bytes in upper case: a byte from 'a' to 'z' loses 0x20.
std::uint64_t UpperWord(std::uint64_t word) {
  const std::uint64_t from_a = word + 0x1F1F1F1F1F1F1F1Full;  // high bit set from 'a' on
  const std::uint64_t past_z = word + 0x0505050505050505ull;  // high bit set past 'z'
  return word ^ ((from_a & ~past_z & kHighBits) >> 2);
}

// The words of a folded text, each folded by `fold`, mixed with its size.
template <class Fold>
std::uint64_t HashWords(std::string_view text, Fold fold) {
  std::uint64_t hash = 14695981039346656037ull ^ text.size();
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    hash = (hash ^ fold(Word(text.data() + i, 8))) * 1099511628211ull;
  }
  if (i < text.size()) {
    hash = (hash ^ fold(Word(text.data() + i, text.size() - i))) * 1099511628211ull;
  }
  // A product's low bits, which place a field, come from its factors' low bits alone.
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDull;
  return hash ^ (hash >> 33);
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
  // Most keys are ASCII: they are folded eight bytes at a time. Any other byte, and the
  // KELVIN SIGN and the LONG S that fold to one letter, are folded into a copy first.
  std::uint64_t high = 0;
  const std::uint64_t hash = HashWords(key, [&high](std::uint64_t word) {
    high |= word;
    return UpperWord(word);
  });
  if ((high & kHighBits) == 0) return hash;
  std::string folded;
  folded.reserve(key.size());
  for (std::size_t i = 0; i < key.size();) {
    if (key.substr(i, 3) == kKelvinSign) {
      folded += 'K';
      i += 3;
    } else if (key.substr(i, 2) == kLongS) {
      folded += 'S';
      i += 2;
    } else {
      folded += AsciiUpper(key[i++]);
    }
  }
  return HashWords(folded, [](std::uint64_t word) { return word; });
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
