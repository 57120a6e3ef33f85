// The frame of the listing commands' sort orders: a named view of a list of records with
// Len, Less and Swap, sorted in place by Sort with the toolkit's safe sort, which ends and
// keeps every record once even when Less answers in a circle (the by-id and number-in-text
// orders can).
//
//   cells::Sort(cells::VirtualGuestByHostname(guests));
//
// Absent keys: in the by-id orders a pair where either lacks the key is ordered by Id; in
// the others a record without the key comes before every record with one. A record
// without an Id comes before those with one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "infra_api/datatypes/members.h"
#include "infra_api/datatypes/types.h"
#include "toolkit/number.h"
#include "toolkit/sort.h"
#include "toolkit/time.h"

namespace zt::infra_plugin::cells {

// An order's Less as a comparison of one pointer per record, where it is one (a key that a
// pointer reads, absent keys first): the sort then reads each record's key once, not the
// records again at every comparison, which are far apart in a long list.
template <class Record>
struct KeyedLess {
  const void* (*key)(const Record&) = nullptr;
  bool (*less)(const void*, const void*) = nullptr;
  // For a text key (key gives a const std::string*): the order of two present texts. The sort
  // then compares copies of the texts side by side, not the texts where their records keep
  // them.
  bool (*text_less)(std::string_view, std::string_view) = nullptr;
};

template <class Record>
class SortOrder {
 public:
  using LessFunction = bool (*)(const Record&, const Record&);
  SortOrder(std::vector<Record>& records, LessFunction less, KeyedLess<Record> keyed = {})
      : records_(records), less_(less), keyed_(keyed) {}

  std::size_t Len() const { return records_.size(); }
  bool Less(std::size_t i, std::size_t j) const { return less_(records_[i], records_[j]); }
  void Swap(std::size_t i, std::size_t j) {
    using std::swap;
    swap(records_[i], records_[j]);
  }
  const KeyedLess<Record>& keyed() const { return keyed_; }
  const Record& at(std::size_t i) const { return records_[i]; }

 private:
  std::vector<Record>& records_;
  LessFunction less_;
  KeyedLess<Record> keyed_;
};

// Ascending by the order's Less, in place. SortSequence asks every question before its first
// swap, so keys read up front answer as the records would.
template <class Record>
void Sort(SortOrder<Record>&& order) {
  if (const KeyedLess<Record>& keyed = order.keyed(); keyed.text_less != nullptr) {
    constexpr std::size_t kAbsentText = static_cast<std::size_t>(-1);
    std::string texts;
    std::vector<std::pair<std::size_t, std::size_t>> spans(order.Len());  // offset, size
    for (std::size_t i = 0; i < spans.size(); ++i) {
      const auto* text = static_cast<const std::string*>(keyed.key(order.at(i)));
      spans[i] =
          text ? std::pair(texts.size(), text->size()) : std::pair(kAbsentText, std::size_t{0});
      if (text) texts += *text;
    }
    auto view = [&](std::size_t i) {
      return std::string_view(texts).substr(spans[i].first, spans[i].second);
    };
    toolkit::SortSequence(
        order.Len(),
        [&](std::size_t i, std::size_t j) {
          bool x = spans[i].first != kAbsentText, y = spans[j].first != kAbsentText;
          if (x && y) return keyed.text_less(view(i), view(j));
          return !x && y;
        },
        [&](std::size_t i, std::size_t j) { order.Swap(i, j); });
    return;
  }
  if (const KeyedLess<Record>& keyed = order.keyed(); keyed.key != nullptr) {
    std::vector<const void*> keys(order.Len());
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = keyed.key(order.at(i));
    toolkit::SortSequence(
        order.Len(), [&](std::size_t i, std::size_t j) { return keyed.less(keys[i], keys[j]); },
        [&](std::size_t i, std::size_t j) { order.Swap(i, j); });
    return;
  }
  toolkit::SortSequence(
      order.Len(), [&](std::size_t i, std::size_t j) { return order.Less(i, j); },
      [&](std::size_t i, std::size_t j) { order.Swap(i, j); });
}
template <class Record>
void Sort(SortOrder<Record>& order) {
  Sort(std::move(order));
}

namespace sort_keys {

// The value of an optional field or relation, or null.
template <class T>
const T* Field(const std::optional<T>& value) {
  return value ? &*value : nullptr;
}
template <class T>
const T* Field(const infra_api::datatypes::Optional<T>& value) {
  return value ? &*value : nullptr;
}
template <class T>
const T* Field(const infra_api::datatypes::Ref<T>& value) {
  return value.get();
}
template <class Level, std::uint16_t N, class X>
auto Field(const infra_api::datatypes::Member<Level, N, X>& member) {
  return Field(static_cast<const X&>(member));
}

// The field at the end of a path of relations: null when it or a relation on the way is
// absent. Follow(&guest, &Virtual_Guest::Datacenter, &Location::Name).
template <class T>
const T* Follow(const T* value) {
  return value;
}
template <class T, class Member, class... Rest>
auto Follow(const T* value, Member member, Rest... rest) {
  decltype(Field(value->*member)) next = value == nullptr ? nullptr : Field(value->*member);
  return Follow(next, rest...);
}

enum class Kind { kNumber, kText, kNumberInText, kTime, kDecimal };
enum class Absent { kFirst, kById };

template <Kind kind, class T>
bool KeyLess(const T& a, const T& b) {
  if constexpr (kind == Kind::kTime) {
    return toolkit::CompareInstants(a, b) < 0;
  } else if constexpr (kind == Kind::kNumberInText) {
    auto x = toolkit::ParseInt64(a);
    auto y = toolkit::ParseInt64(b);
    if (x && y) return *x < *y;
    return a < b;
  } else if constexpr (kind == Kind::kDecimal) {
    return static_cast<double>(a) < static_cast<double>(b);
  } else {
    return a < b;
  }
}

// Less of two records by the key that `key` reads (a pointer or an optional).
template <Kind kind, Absent absent, class Record, class Key>
bool LessBy(const Record& a, const Record& b, Key key) {
  auto x = key(a);
  auto y = key(b);
  if (x && y) return KeyLess<kind>(*x, *y);
  if constexpr (absent == Absent::kById) {
    return a.Id < b.Id;  // std::optional: an absent id first
  } else {
    return !x && y;
  }
}

// The KeyedLess of LessBy's order, where its key is a pointer and absent keys come first
// (LessBy then reads nothing else); none otherwise.
template <Kind kind, Absent absent, class Record, class KeyOf>
KeyedLess<Record> Keyed(KeyOf) {
  using Key = decltype(std::declval<KeyOf>()(std::declval<const Record&>()));
  if constexpr (absent == Absent::kFirst && std::is_pointer_v<Key>) {
    using Value = std::remove_pointer_t<Key>;
    KeyedLess<Record> keyed = {[](const Record& r) -> const void* { return KeyOf{}(r); },
                               [](const void* a, const void* b) {
                                 const auto* x = static_cast<Value*>(a);
                                 const auto* y = static_cast<Value*>(b);
                                 if (x && y) return KeyLess<kind>(*x, *y);
                                 return !x && y;
                               }};
    // A text compares as its view: std::string's order is its characters' (char_traits').
    if constexpr (std::is_same_v<std::remove_const_t<Value>, std::string> &&
                  (kind == Kind::kText || kind == Kind::kNumberInText)) {
      keyed.text_less = [](std::string_view a, std::string_view b) { return KeyLess<kind>(a, b); };
    }
    return keyed;
  } else {
    return {};
  }
}

}  // namespace sort_keys

// Declares a sort order over records of one type.
#define ZT_SORT_ORDER(Name, Record)                                          \
  struct Name : SortOrder<::zt::infra_api::datatypes::Record> {              \
    explicit Name(std::vector<::zt::infra_api::datatypes::Record>& records); \
  }

// Defines an order declared with ZT_SORT_ORDER: Less compares the key that KEY, an
// expression over the record `r`, reads (a pointer or an optional), of the kind KIND, with
// absent keys placed as ABSENT says (sort_keys::LessBy).
#define ZT_SORT_BY(Name, Record, KIND, ABSENT, KEY)                                       \
  Name::Name(std::vector<::zt::infra_api::datatypes::Record>& records)                    \
      : SortOrder(                                                                        \
            records,                                                                      \
            [](const ::zt::infra_api::datatypes::Record& a,                               \
               const ::zt::infra_api::datatypes::Record& b) {                             \
              return ::zt::infra_plugin::cells::sort_keys::LessBy<                        \
                  ::zt::infra_plugin::cells::sort_keys::Kind::KIND,                       \
                  ::zt::infra_plugin::cells::sort_keys::Absent::ABSENT>(                  \
                  a, b, [](const ::zt::infra_api::datatypes::Record& r) { return KEY; }); \
            },                                                                            \
            ::zt::infra_plugin::cells::sort_keys::Keyed<                                  \
                ::zt::infra_plugin::cells::sort_keys::Kind::KIND,                         \
                ::zt::infra_plugin::cells::sort_keys::Absent::ABSENT,                     \
                ::zt::infra_api::datatypes::Record>(                                      \
                [](const ::zt::infra_api::datatypes::Record& r) { return KEY; })) {}

}  // namespace zt::infra_plugin::cells
