// The special types of the infrastructure API records: the empty root record, times,
// decimals, byte lists, the marker of methods that return nothing, and the owning pointer
// that holds a record's relations. Only what a record's members need: the records' JSON and
// XML-RPC codec is record_codec.h, for the sources that read or write records.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/time.h"

namespace zt::toolkit {
class JsonReader;
class JsonBuilder;
}  // namespace zt::toolkit

namespace zt::infra_api::datatypes {

// The members of a received record that it has no field for, in received order, when it
// was read under KeepUndeclaredMembers (undeclared.h): a record read and sent back (an edit)
// carries them as the API sent them, each as its own text where the reply gave one (JSON
// text, or the content of an XML-RPC <value>: its kinds and texts as received), so that the
// writer of that notation puts it back unchanged. Holds nothing (one null pointer) when every
// member had its field.
class UndeclaredMembers {
 public:
  // How a member is kept: as its JSON text, as the content of its XML-RPC <value> with the
  // tree its reading gave (for the other notation), or as that tree alone (read from a tree).
  enum class Form : unsigned char { kJsonText, kXmlRpcText, kTree };

  UndeclaredMembers() = default;
  UndeclaredMembers(const UndeclaredMembers& other);
  UndeclaredMembers(UndeclaredMembers&& other) noexcept : members_(other.members_) {
    other.members_ = nullptr;
  }
  UndeclaredMembers& operator=(const UndeclaredMembers& other);
  // Inline: every move of a record moves one, and it is most often empty.
  UndeclaredMembers& operator=(UndeclaredMembers&& other) noexcept {
    if (this != &other) {
      if (members_ != nullptr) Drop();
      members_ = other.members_;
      other.members_ = nullptr;
    }
    return *this;
  }
  ~UndeclaredMembers();
  friend void swap(UndeclaredMembers& a, UndeclaredMembers& b) noexcept {
    std::swap(a.members_, b.members_);
  }

  // Keeps a member under `key`: a key received again keeps its place and takes the new value.
  void SetText(const std::string& key, Form form, std::string_view text,
               const nlohmann::ordered_json* tree = nullptr);
  void SetTree(const std::string& key, const nlohmann::ordered_json& value);

  // The members in received order: for each its key, its form, its text (kJsonText and
  // kXmlRpcText) and its tree (kXmlRpcText and kTree; nullptr otherwise).
  std::size_t size() const;
  const std::string& key(std::size_t index) const;
  Form form(std::size_t index) const;
  std::string_view text(std::size_t index) const;
  const nlohmann::ordered_json* tree(std::size_t index) const;

 private:
  struct Kept;
  struct Member;
  Member& Place(const std::string& key);
  // Deletes the members (their type is complete in the source only).
  void Drop() noexcept;

  Kept* members_ = nullptr;
};

// The base of every root record; it has no fields. What a reply held beyond them, when it is
// kept, is in the root record's store (members.h: kUndeclaredNumber), not in a member of
// every record.
struct Entity {
  static constexpr std::string_view kRecordName = "Entity";
  friend void swap(Entity&, Entity&) noexcept {}
};

// A point in time with its zone offset. Its text is RFC 3339 with whole seconds and "Z"
// for UTC ("2017-11-05T14:03:00-06:00"); reading takes fractional seconds too.
struct Time : toolkit::Time {
  Time() = default;
  Time(const toolkit::Time& time) : toolkit::Time(time) {}  // NOLINT: a Time is one
  std::string String() const;
  friend bool operator==(const Time& a, const Time& b) {
    return a.unix_seconds == b.unix_seconds && a.nanoseconds == b.nanoseconds &&
           a.offset_seconds == b.offset_seconds;
  }
};
// The JSON rules of Time, Float64 and Bytes are declared with the types, not with the codec:
// where they were not seen, a Time would be read and written by toolkit::Time's rules (its
// base) and a Float64 written as its double, without a word from the compiler.
bool ReadJsonValue(toolkit::JsonReader& reader, Time* out);
void WriteJsonValue(toolkit::JsonBuilder& builder, const Time& value);
inline bool IsJsonEmpty(const Time&) { return false; }

// A decimal written as a plain JSON number; reading also takes a number in quotes.
struct Float64 {
  double value = 0;
  Float64() = default;
  Float64(double v) : value(v) {}  // NOLINT: a Float64 is a double
  operator double() const { return value; }
};
bool ReadJsonValue(toolkit::JsonReader& reader, Float64* out);
void WriteJsonValue(toolkit::JsonBuilder& builder, const Float64& value);
inline bool IsJsonEmpty(const Float64&) { return false; }

// A byte list (graph images, file contents); base64 text in JSON.
struct Bytes {
  std::string bytes;
  friend bool operator==(const Bytes&, const Bytes&) = default;
};
bool ReadJsonValue(toolkit::JsonReader& reader, Bytes* out);
void WriteJsonValue(toolkit::JsonBuilder& builder, const Bytes& value);
inline bool IsJsonEmpty(const Bytes&) { return false; }
// Standard base64 with padding, and its reverse (fails on anything else).
std::string EncodeBase64(std::string_view bytes);
Result<std::string> DecodeBase64(std::string_view text);

// The result of API methods that return nothing; nothing is decoded into it.
using Void = int;

// A relation: an optional nested record, owned and copied with its owner. A bare pointer
// inside, not std::unique_ptr: a record header holds over a thousand relations, and each
// unique_ptr type costs the compiler far more than this small class.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T value) : value_(new T(std::move(value))) {}  // NOLINT: wraps a record
  Ref(const Ref& other) : value_(other.value_ ? new T(*other.get()) : nullptr) {}
  Ref(Ref&& other) noexcept : value_(other.value_) { other.value_ = nullptr; }
  Ref& operator=(const Ref& other) {
    if (this != &other) {
      T* copy = other.value_ ? new T(*other.get()) : nullptr;
      delete get();
      value_ = copy;
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      delete get();
      value_ = other.value_;
      other.value_ = nullptr;
    }
    return *this;
  }
  ~Ref() { delete get(); }

  explicit operator bool() const { return value_ != nullptr; }
  bool has_value() const { return value_ != nullptr; }
  T* get() const { return static_cast<T*>(value_); }
  T& operator*() const { return *get(); }
  T* operator->() const { return get(); }
  // The record, made empty first when absent.
  T& emplace() {
    if (value_ == nullptr) value_ = new T();
    return *get();
  }
  void reset() {
    delete get();
    value_ = nullptr;
  }
  friend void swap(Ref& a, Ref& b) noexcept { std::swap(a.value_, b.value_); }

 private:
  // Untyped, and the only member: the record codec reaches it as a void* through the
  // record's table (record_info.h) without knowing T.
  void* value_ = nullptr;
};

// Cells for records and for the values of their Optional and List members: carved from
// large blocks that stay with the process, one free list per size (in steps of
// kCellAlignment bytes, up to kLargestCell; larger ones are heap blocks), so a record or a value
// costs its size and no heap block's bookkeeping, and taking or giving back one is a few
// instructions instead of the heap's search and merging, which for a long listing's records was a
// good part of its time. A cell given back serves the next take of its size on its thread. Under
// AddressSanitizer every cell is a heap block of its own, so that a use after its release is
// caught.
inline constexpr std::size_t kLargestCell = 1024;
// What a cell is aligned to: a pointer's, which records, numbers and texts need; a type that
// needs more (none of the records') takes a heap block. Steps of 8, not 16, as an integer
// or a record of two pointers would otherwise take half again its size.
inline constexpr std::size_t kCellAlignment = 8;
void* TakeCell(std::size_t size);
void GiveCell(void* cell, std::size_t size) noexcept;

// Whether U is a member of a record (members.h), which reads as the Optional, List or Ref it
// names: such a holder compares with a member by the member's own operators.
template <class U>
inline constexpr bool kIsRecordMember = false;

// An optional value of a record's member held behind one pointer: a record has many members
// and a reply fills few of them, so an absent one costs 8 bytes, not the value's size and a
// flag (16 for a number). It reads, is set and compares as the std::optional it stands for.
template <class T>
class Optional {
  template <class U>
  static constexpr bool kPlain = !std::is_same_v<std::remove_cvref_t<U>, Optional> &&
                                 !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t> &&
                                 !std::is_same_v<std::remove_cvref_t<U>, std::optional<T>> &&
                                 !std::is_same_v<std::remove_cvref_t<U>, std::in_place_t> &&
                                 !kIsRecordMember<std::remove_cvref_t<U>>;

 public:
  using value_type = T;

  Optional() = default;
  Optional(std::nullopt_t) {}  // NOLINT: absent, as std::optional's
  template <class U = T>
  requires(kPlain<U>&& std::is_constructible_v<T, U&&>) explicit(!std::is_convertible_v<U&&, T>)
      Optional(U&& value)  // NOLINT
      : value_(Make(std::forward<U>(value))) {}
  Optional(const std::optional<T>& value) : value_(value ? Make(*value) : nullptr) {}  // NOLINT
  Optional(std::optional<T>&& value)                                                   // NOLINT
      : value_(value ? Make(std::move(*value)) : nullptr) {}
  Optional(const Optional& other) : value_(other.value_ ? Make(*other.value_) : nullptr) {}
  Optional(Optional&& other) noexcept : value_(other.value_) { other.value_ = nullptr; }
  ~Optional() { Drop(value_); }

  Optional& operator=(const Optional& other) {
    if (this != &other) {
      if (other.value_) {
        *this = *other.value_;
      } else {
        reset();
      }
    }
    return *this;
  }
  Optional& operator=(Optional&& other) noexcept {
    if (this != &other) {
      Drop(value_);
      value_ = other.value_;
      other.value_ = nullptr;
    }
    return *this;
  }
  Optional& operator=(std::nullopt_t) noexcept {
    reset();
    return *this;
  }
  template <class U = T>
  requires(kPlain<U>&& std::is_constructible_v<T, U&&>&& std::is_assignable_v<T&, U&&>) Optional&
  operator=(U&& value) {
    if (value_) {
      *value_ = std::forward<U>(value);
    } else {
      value_ = Make(std::forward<U>(value));
    }
    return *this;
  }
  Optional& operator=(const std::optional<T>& value) {
    if (value) {
      *this = *value;
    } else {
      reset();
    }
    return *this;
  }
  // A copy as std::optional, for the code that takes one.
  operator std::optional<T>() const {  // NOLINT
    return value_ ? std::optional<T>(*value_) : std::nullopt;
  }

  bool has_value() const noexcept { return value_ != nullptr; }
  explicit operator bool() const noexcept { return value_ != nullptr; }
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  T* operator->() { return value_; }
  const T* operator->() const { return value_; }
  T& value() & { return *Checked(); }
  const T& value() const& { return *Checked(); }
  T&& value() && { return std::move(*Checked()); }
  template <class U>
  T value_or(U&& fallback) const& {
    return value_ ? *value_ : static_cast<T>(std::forward<U>(fallback));
  }
  template <class U>
  T value_or(U&& fallback) && {
    return value_ ? std::move(*value_) : static_cast<T>(std::forward<U>(fallback));
  }
  template <class... Args>
  T& emplace(Args&&... args) {
    reset();
    value_ = Make(std::forward<Args>(args)...);
    return *value_;
  }
  void reset() noexcept {
    Drop(value_);
    value_ = nullptr;
  }
  void swap(Optional& other) noexcept { std::swap(value_, other.value_); }
  friend void swap(Optional& a, Optional& b) noexcept { a.swap(b); }

  // The comparisons of std::optional: absent equals absent and comes before any value.
  friend bool operator==(const Optional& a, const Optional& b) {
    return a && b ? *a == *b : a.has_value() == b.has_value();
  }
  friend bool operator==(const Optional& a, std::nullopt_t) { return !a; }
  friend bool operator==(const Optional& a, const std::optional<T>& b) {
    return a && b ? *a == *b : a.has_value() == b.has_value();
  }
  template <class U>
  requires(kPlain<U>&& requires(const T& t, const U& u) { bool(t == u); }) friend bool operator==(
      const Optional& a, const U& b) {
    return a && *a == b;
  }
  friend auto operator<=>(const Optional& a,
                          const Optional& b) requires std::three_way_comparable<T> {
    return a && b ? *a <=> *b : std::compare_three_way_result_t<T>(a.has_value() <=> b.has_value());
  }
  friend std::strong_ordering operator<=>(const Optional& a, std::nullopt_t) {
    return a.has_value() <=> false;
  }
  template <class U>
  requires(
      kPlain<U>&& std::three_way_comparable_with<T, U>) friend std::compare_three_way_result_t<T, U>
  operator<=>(const Optional& a, const U& b) {
    if (!a) return std::strong_ordering::less;
    return *a <=> b;
  }

 private:
  T* Checked() const {
    if (value_ == nullptr) throw std::bad_optional_access();
    return value_;
  }

  static constexpr bool kInCell = sizeof(T) <= kLargestCell && alignof(T) <= kCellAlignment;
  template <class... Args>
  static T* Make(Args&&... args) {
    if constexpr (kInCell) {
      void* cell = TakeCell(sizeof(T));
      try {
        return ::new (cell) T(std::forward<Args>(args)...);
      } catch (...) {
        GiveCell(cell, sizeof(T));
        throw;
      }
    } else {
      return new T(std::forward<Args>(args)...);
    }
  }
  static void Drop(T* value) noexcept {
    if constexpr (kInCell) {
      if (value != nullptr) {
        value->~T();
        GiveCell(value, sizeof(T));
      }
    } else {
      delete value;
    }
  }

  // The only member: the record codec reaches it by the member's place in the record.
  T* value_ = nullptr;
};

// A list field: its items, and whether the list was received or set at all. A list the API
// sent empty is present; one it left out, or sent as null, is absent. Setting items, or
// assigning a list, makes it present; it reads and writes as its std::vector otherwise. One
// pointer, null while the list is absent and holds nothing: most of a record's lists are.
template <class T>
class List {
 public:
  using Items = std::vector<T>;
  using value_type = T;
  using size_type = typename Items::size_type;
  using difference_type = typename Items::difference_type;
  using reference = T&;
  using const_reference = const T&;
  using iterator = typename Items::iterator;
  using const_iterator = typename Items::const_iterator;
  using reverse_iterator = typename Items::reverse_iterator;
  using const_reverse_iterator = typename Items::const_reverse_iterator;

  List() = default;
  List(Items items) : block_(new Block{std::move(items), true}) {}  // NOLINT
  List(std::initializer_list<T> items) : block_(new Block{Items(items), true}) {}
  List(const List& other) : block_(other.block_ ? new Block(*other.block_) : nullptr) {}
  List(List&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  ~List() { delete block_; }
  List& operator=(const List& other) {
    if (this != &other) {
      Block* copy = other.block_ ? new Block(*other.block_) : nullptr;
      delete block_;
      block_ = copy;
    }
    return *this;
  }
  List& operator=(List&& other) noexcept {
    if (this != &other) {
      delete block_;
      block_ = other.block_;
      other.block_ = nullptr;
    }
    return *this;
  }
  List& operator=(std::initializer_list<T> items) { return *this = List(items); }

  bool has_value() const {
    return block_ != nullptr && (block_->present || !block_->items.empty());
  }
  // Present and empty (as a reply's empty list).
  void set_present() { Made().present = true; }
  // Absent: no items, and not received.
  void reset() {
    delete block_;
    block_ = nullptr;
  }

  // The items as a std::vector; an absent list has none.
  const Items& items() const { return block_ ? block_->items : None(); }
  Items& items() { return Made().items; }
  operator const Items&() const { return items(); }  // NOLINT: a list is its items
  operator Items&() { return items(); }              // NOLINT

  bool empty() const { return block_ == nullptr || block_->items.empty(); }
  size_type size() const { return block_ ? block_->items.size() : 0; }
  const_iterator begin() const { return items().begin(); }
  const_iterator end() const { return items().end(); }
  const_iterator cbegin() const { return items().begin(); }
  const_iterator cend() const { return items().end(); }
  const_reverse_iterator rbegin() const { return items().rbegin(); }
  const_reverse_iterator rend() const { return items().rend(); }
  // An absent list's iterators are those of an empty list that no one changes, so that
  // iterating makes nothing.
  iterator begin() { return Mutable().begin(); }
  iterator end() { return Mutable().end(); }
  reverse_iterator rbegin() { return Mutable().rbegin(); }
  reverse_iterator rend() { return Mutable().rend(); }
  const T& operator[](size_type index) const { return block_->items[index]; }
  T& operator[](size_type index) { return block_->items[index]; }
  const T& at(size_type index) const { return items().at(index); }
  T& at(size_type index) { return Mutable().at(index); }
  const T& front() const { return block_->items.front(); }
  T& front() { return block_->items.front(); }
  const T& back() const { return block_->items.back(); }
  T& back() { return block_->items.back(); }
  const T* data() const { return items().data(); }
  T* data() { return Mutable().data(); }

  void push_back(const T& item) { Made().items.push_back(item); }
  void push_back(T&& item) { Made().items.push_back(std::move(item)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    return Made().items.emplace_back(std::forward<Args>(args)...);
  }
  void pop_back() { block_->items.pop_back(); }
  template <class... Args>
  iterator insert(const_iterator at, Args&&... args) {
    difference_type offset = at - items().cbegin();  // before the list is made
    Items& list = Made().items;
    return list.insert(list.cbegin() + offset, std::forward<Args>(args)...);
  }
  iterator erase(const_iterator at) {
    difference_type offset = at - items().cbegin();
    Items& list = Made().items;
    return list.erase(list.cbegin() + offset);
  }
  iterator erase(const_iterator first, const_iterator last) {
    difference_type from = first - items().cbegin(), to = last - items().cbegin();
    Items& list = Made().items;
    return list.erase(list.cbegin() + from, list.cbegin() + to);
  }
  template <class... Args>
  void assign(Args&&... args) {
    Made().items.assign(std::forward<Args>(args)...);
  }
  void reserve(size_type count) { Made().items.reserve(count); }
  void resize(size_type count) { Made().items.resize(count); }
  void resize(size_type count, const T& item) { Made().items.resize(count, item); }
  void clear() {
    if (block_) block_->items.clear();
  }
  void swap(List& other) noexcept { std::swap(block_, other.block_); }
  friend void swap(List& a, List& b) noexcept { a.swap(b); }

  friend bool operator==(const List& a, const List& b) { return a.items() == b.items(); }
  friend bool operator==(const List& a, const Items& b) { return a.items() == b; }

 private:
  struct Block {
    Items items;
    bool present = false;
    static void* operator new(std::size_t size) { return TakeCell(size); }
    static void operator delete(void* block, std::size_t size) noexcept { GiveCell(block, size); }
  };
  Block& Made() {
    if (block_ == nullptr) block_ = new Block();
    return *block_;
  }
  Items& Mutable() { return block_ ? block_->items : None(); }
  static Items& None() {
    static Items none;
    return none;
  }

  // The only member: a list of records is reached through its record's table
  // (record_info.h: list_field).
  Block* block_ = nullptr;
};

}  // namespace zt::infra_api::datatypes

namespace zt::infra_api::datatypes {
// Scalar field types under names of their own, so that generated members can spell every
// type qualified.
using String = std::string;
using Int = std::int64_t;
using Uint = std::uint64_t;
using Bool = bool;
}  // namespace zt::infra_api::datatypes
