// Which member of a JSON object a field of a record takes. A field takes the members whose key
// is its exact name or that name case-folded as a JSON decoder folds it (ASCII letters
// regardless of case, the KELVIN SIGN for k and the LONG S for s), and the last such member
// in the object's tree order wins. In a tree a repeated key keeps its first place with its
// last value; so, reading the members as they come, a key seen earlier in the object loses
// to a different key that chose the field after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt::toolkit {

// Whether a document key names a field by the rule above.
bool JsonKeyMatches(std::string_view key, std::string_view field);

// A hash of a key as JsonKeyMatches compares it: a key and the fields it matches hash alike.
std::uint64_t JsonFoldedHash(std::string_view key);

// The fields of one record type, numbered in the order of the names it is built from (a
// record and its bases give theirs one level after the other), and the fields each key
// matches, found by the hash of the folded key.
class JsonMemberMatcher {
 public:
  JsonMemberMatcher() = default;
  explicit JsonMemberMatcher(std::vector<std::string> names);

  std::size_t size() const { return names_.size(); }
  const std::string& name(std::size_t field) const { return names_[field]; }
  // Whether no key can match two fields: then FieldOf finds a key's only field.
  bool folds_apart() const { return folds_apart_; }

  // Calls each(field) for each field that `key` matches, in field order.
  template <class Each>
  void ForEachField(std::string_view key, Each&& each) const {
    if (table_.empty()) return;
    const std::size_t mask = table_.size() - 1;
    const std::uint64_t hash = JsonFoldedHash(key);
    for (std::size_t at = hash & mask; table_[at].used; at = (at + 1) & mask) {
      const Entry& entry = table_[at];
      if (entry.hash == hash && JsonKeyMatches(key, names_[entry.field])) each(entry.field);
    }
  }
  // The first field that `key` matches, or size() when none does.
  std::size_t FieldOf(std::string_view key) const;

  // Puts into slots[k] the member of `object` (an object) that field k takes; slots (size()
  // of them, null) of fields no member matches stay null. Gives how many members matched no
  // field.
  std::size_t Match(const nlohmann::ordered_json& object,
                    const nlohmann::ordered_json** slots) const;

 private:
  struct Entry {
    std::uint64_t hash = 0;
    std::uint32_t field = 0;
    bool used = false;
  };
  std::vector<std::string> names_;
  std::vector<Entry> table_;  // open addressing, a power of two in size
  bool folds_apart_ = true;
};

// What a member read as it comes does to a field it matches.
enum class JsonMemberChoice : unsigned char {
  kFirst,  // the field's first member in the object: read it
  kAgain,  // the field had a member already: this one replaces it, read afresh
  kLoses,  // its key came before the key that chose the field last: skip it
};

// The fields one object has given a member so far, and by which key, for reading its members
// in document order by the rule of the tree. Begin starts each object; one object's choices
// at a time, so nested objects take one each.
class JsonMemberChoices {
 public:
  // Starts the members of an object whose fields `matcher` numbers.
  void Begin(const JsonMemberMatcher& matcher) {
    ++object_;
    if (slots_.size() < matcher.size()) slots_.resize(matcher.size());
    earlier_.clear();
  }

  // Whether `field` has had no member in this object yet; marks it as having one. For a
  // reader that leaves every field given twice to the object's tree, and so keeps no keys: an
  // object's members take either this or Choose.
  bool First(std::size_t field) {
    Slot& slot = slots_[field];
    if (slot.object == object_) return false;
    slot.object = object_;
    return true;
  }

  // The member of `key`, one of the keys that match `field`.
  [[gnu::always_inline]] JsonMemberChoice Choose(std::size_t field, std::string_view key) {
    Slot& slot = slots_[field];
    if (slot.object != object_) {
      slot.object = object_;
      slot.key.assign(key);
      return JsonMemberChoice::kFirst;
    }
    if (key == slot.key) return JsonMemberChoice::kAgain;
    for (const auto& [earlier_field, earlier_key] : earlier_) {
      if (earlier_field == field && earlier_key == key) return JsonMemberChoice::kLoses;
    }
    earlier_.emplace_back(field, std::move(slot.key));
    slot.key.assign(key);
    return JsonMemberChoice::kAgain;
  }

 private:
  struct Slot {
    std::uint64_t object = 0;  // the object it was chosen in
    std::string key;           // kept, as a key's text lasts only until the next event
  };

  std::uint64_t object_ = 0;
  std::vector<Slot> slots_;
  // The other keys that chose a field of this object before the one that holds it now.
  std::vector<std::pair<std::size_t, std::string>> earlier_;
};

}  // namespace zt::toolkit
