// A record's members held sparsely: a record type declares hundreds of members and a reply
// fills a dozen, so a record level holds one FieldStore (the values received or set, by the
// member's number among the level's fields) and each member is an empty name, taking no room,
// that finds its value there. A member reads, is set and compares as the Optional, List or
// Ref (types.h) it stands for, so the code that uses records reads as with plain members.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

#include "infra_api/datatypes/types.h"

namespace zt::infra_api::datatypes {

struct FieldInfo;
struct RecordInfo;

// The values of one record level's members that were received or set: their numbers, in
// the order they were first set, beside one slot each. A slot holds an Optional, a List or a Ref,
// each one pointer and all zero while absent, so a slot is made zero and an absent member reads as
// a zero one. A slot keeps its place until another member of its record is first set: what lasts (a
// value, a list's items, a related record) sits behind the slot's pointer.
class FieldStore {
 public:
  FieldStore() = default;
  FieldStore(const FieldStore&) = delete;
  FieldStore& operator=(const FieldStore&) = delete;
  // The record gives its table to Drop and the copies; a store alone does not know its slots.
  FieldStore(FieldStore&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  ~FieldStore() = default;

  // The slot of member `number`, or nullptr when it was never set.
  // A scan: a store holds a dozen members or so, and a new one is only added at the end; a
  // larger one is scanned eight numbers at a time.
  void* Find(std::uint16_t number) const noexcept {
    if (block_ == nullptr) return nullptr;
    std::uint16_t count = block_->count;
    if (count > 8) return FindAmongMany(number);
    const std::uint16_t* numbers = Numbers(block_);
    for (std::uint16_t i = 0; i < count; ++i) {
      if (numbers[i] == number) return Slots(block_) + i;
    }
    return nullptr;
  }
  // The slot of member `number`, made zero when there was none.
  void* Slot(std::uint16_t number) {
    void* slot = Find(number);
    return slot != nullptr ? slot : Insert(number);
  }

  // Makes room for `count` members at once, when the store holds none yet.
  void Reserve(std::uint16_t count) {
    if (block_ == nullptr && count > 0) block_ = NewBlock(count);
  }
  // Forgets the slot of member `number` when it holds nothing (is zero).
  void EraseIfZero(std::uint16_t number) noexcept;
  // Ends the value of `field`'s member, by its kind, and forgets its slot: absent again.
  void Forget(const FieldInfo& field) noexcept;
  // Ends every value by the kinds of `info`'s fields; the store is then empty.
  void Drop(const RecordInfo& info) noexcept;
  // Makes this store (empty) a copy of `other`, a store of the same record level.
  void CopyFrom(const FieldStore& other, const RecordInfo& info);
  // Replaces the values with a copy of `other`'s; unchanged if the copy fails.
  void Assign(const FieldStore& other, const RecordInfo& info);
  // Replaces the values with `other`'s, which is left empty.
  void Take(FieldStore& other, const RecordInfo& info) noexcept {
    if (this == &other) return;
    Drop(info);
    block_ = other.block_;
    other.block_ = nullptr;
  }
  friend void swap(FieldStore& a, FieldStore& b) noexcept { std::swap(a.block_, b.block_); }

  // How many members are stored: for a listing's size hints and the tests.
  std::size_t size() const noexcept { return block_ == nullptr ? 0 : block_->count; }

 private:
  // A cell (TakeCell): the header, `capacity` numbers, then `capacity` slots (from the
  // first multiple of 8), so that a store of one member takes 16 bytes.
  struct Block {
    std::uint16_t count;
    std::uint16_t capacity;
  };
  using SlotWord = void*;
  static constexpr std::size_t kHeader = sizeof(Block);
  static constexpr std::size_t SlotsOffset(std::size_t capacity) {
    return (kHeader + capacity * sizeof(std::uint16_t) + 7) / 8 * 8;
  }
  static constexpr std::size_t BlockBytes(std::size_t capacity) {
    return SlotsOffset(capacity) + capacity * sizeof(SlotWord);
  }
  static std::uint16_t* Numbers(const Block* block) noexcept {
    return reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uintptr_t>(block) + kHeader);
  }
  static SlotWord* Slots(const Block* block) noexcept {
    return reinterpret_cast<SlotWord*>(reinterpret_cast<std::uintptr_t>(block) +
                                       SlotsOffset(block->capacity));
  }
  void* Insert(std::uint16_t number);
  void* FindAmongMany(std::uint16_t number) const noexcept;
  static Block* NewBlock(std::size_t capacity);

  Block* block_ = nullptr;
};

// The number under which a root record's store keeps the members it has no field for
// (types.h: UndeclaredMembers, one pointer too), after every field's.
inline constexpr std::uint16_t kUndeclaredNumber = 0xFFFF;

// The value an absent member reads as: a zero one of its kind, made at its first use (a
// static of each kind, made at start-up, would cost every run, --version too, its
// registration to be ended at exit).
template <class X>
const X& AbsentMember() noexcept {
  static const X none{};
  return none;
}

// What every member has: the record level it names (the record at its own address, as every
// member of a level is empty and sits at the level's start; each record's source checks
// this) and the slot of its value there.
template <class Level, std::uint16_t N, class X>
class Member;

template <class Level, std::uint16_t N, class X>
class MemberBase {
  using Self = Member<Level, N, X>;

 public:
  MemberBase() = default;
  // A member is a name within its record: it is neither copied nor moved alone (the
  // record's own copies copy its store); assigning one assigns its value.
  MemberBase(const MemberBase&) = delete;
  // Assigning a whole value, or the member of another record, assigns the value.
  Self& operator=(const X& value) {
    Assign(value);
    return static_cast<Self&>(*this);
  }
  Self& operator=(X&& value) {
    Assign(std::move(value));
    return static_cast<Self&>(*this);
  }
  template <class L, std::uint16_t M>
  Self& operator=(const Member<L, M, X>& other) {
    Assign(static_cast<const X&>(other));
    return static_cast<Self&>(*this);
  }

  // The value as the Optional, List or Ref it stands for.
  const X& get() const noexcept {
    const void* slot = Store().Find(N);
    return slot != nullptr ? *static_cast<const X*>(slot) : AbsentMember<X>();
  }
  operator const X&() const noexcept { return get(); }  // NOLINT: a member is its value
  // Made (zero, so still absent) when it was not stored: for what is set through it.
  X& set() { return *static_cast<X*>(Store().Slot(N)); }
  operator X&() { return set(); }  // NOLINT

 protected:
  ~MemberBase() = default;
  // The stored value, or nullptr: for what reads or changes only a present value.
  X* found() const noexcept { return static_cast<X*>(Store().Find(N)); }
  // A value assigned, or absence: what an assignment of a whole value does. A copy first:
  // `value` may be another member's slot in this store, which set() may move.
  void Assign(const X& value) {
    if (value.has_value()) {
      X copy(value);
      set() = std::move(copy);
    } else {
      Reset();
    }
  }
  void Assign(X&& value) {
    if (value.has_value()) {
      set() = std::move(value);
    } else {
      Reset();
    }
  }
  void Reset() noexcept {
    if (X* stored = found()) stored->reset();
  }
  // The stored value, or a zero one that nothing changes (for a list's iterators).
  X& found_or_none() const noexcept {
    X* value = found();
    return value != nullptr ? *value : const_cast<X&>(AbsentMember<X>());
  }

 private:
  FieldStore& Store() const noexcept {
    auto* level = reinterpret_cast<Level*>(reinterpret_cast<std::uintptr_t>(this));
    return level->field_values;
  }
};

// A text, number, decimal, time or bytes member as Optional<T>, and a truth value as
// std::optional<bool> (two bytes in its slot, zero while absent): the members of one value.
template <class Level, std::uint16_t N, class X>
class Member : public MemberBase<Level, N, X> {
  using T = typename X::value_type;
  using Base = MemberBase<Level, N, X>;
  template <class U>
  static constexpr bool kPlain =
      !kIsRecordMember<std::remove_cvref_t<U>> && !std::is_same_v<std::remove_cvref_t<U>, X>;

 public:
  using value_type = T;
  using Base::get;
  using Base::set;
  Member() = default;

  using Base::operator=;
  Member& operator=(const Member& other) { return Base::operator=(other.get()); }
  Member& operator=(std::nullopt_t) noexcept { return this->Reset(), *this; }
  template <class U>
  requires(kPlain<U>&& std::is_assignable_v<X&, U&&>) Member& operator=(U&& value) {
    set() = std::forward<U>(value);
    return *this;
  }

  operator std::optional<T>() const  // NOLINT
      requires(!std::is_same_v<X, std::optional<T>>) {
    return get();
  }
  bool has_value() const noexcept { return this->found() != nullptr && this->found()->has_value(); }
  explicit operator bool() const noexcept { return has_value(); }
  const T& operator*() const { return *get(); }
  T& operator*() { return **this->found(); }
  const T* operator->() const { return get().operator->(); }
  T* operator->() { return this->found()->operator->(); }
  const T& value() const { return get().value(); }
  T& value() {
    X* stored = this->found();
    if (stored == nullptr) throw std::bad_optional_access();
    return stored->value();
  }
  template <class U>
  T value_or(U&& fallback) const {
    return get().value_or(std::forward<U>(fallback));
  }
  template <class... Args>
  T& emplace(Args&&... args) {
    return set().emplace(std::forward<Args>(args)...);
  }
  void reset() noexcept { this->Reset(); }

  friend bool operator==(const Member& a, const Member& b) { return a.get() == b.get(); }
  friend bool operator==(const Member& a, std::nullopt_t) { return !a; }
  // Not a template: std::optional's own operators would otherwise tie with the one below.
  friend bool operator==(const Member& a, const std::optional<T>& b) { return a.get() == b; }
  template <class U>
  requires(kPlain<U>&& requires(const X& x, const U& u) { bool(x == u); }) friend bool operator==(
      const Member& a, const U& b) {
    return a.get() == b;
  }
  template <class L, std::uint16_t M>
  friend bool operator==(const Member& a, const Member<L, M, X>& b) {
    return a.get() == b.get();
  }
  friend auto operator<=>(const Member& a, const Member& b) requires std::three_way_comparable<T> {
    return a.get() <=> b.get();
  }
  template <class U>
  requires(kPlain<U>&& requires(const X& x, const U& u) { x <=> u; }) friend auto operator<=>(
      const Member& a, const U& b) {
    return a.get() <=> b;
  }
};

template <class Level, std::uint16_t N, class X>
inline constexpr bool kIsRecordMember<Member<Level, N, X>> = true;

// A list member: as List<T>.
template <class Level, std::uint16_t N, class T>
class Member<Level, N, List<T>> : public MemberBase<Level, N, List<T>> {
  using X = List<T>;
  using Base = MemberBase<Level, N, X>;

 public:
  using Items = typename X::Items;
  using value_type = T;
  using size_type = typename X::size_type;
  using difference_type = typename X::difference_type;
  using reference = T&;
  using const_reference = const T&;
  using iterator = typename X::iterator;
  using const_iterator = typename X::const_iterator;
  using reverse_iterator = typename X::reverse_iterator;
  using const_reverse_iterator = typename X::const_reverse_iterator;
  using Base::get;
  using Base::set;
  Member() = default;

  using Base::operator=;
  Member& operator=(const Member& other) { return Base::operator=(other.get()); }
  Member& operator=(Items items) {
    set() = X(std::move(items));
    return *this;
  }
  Member& operator=(std::initializer_list<T> items) {
    set() = items;
    return *this;
  }

  bool has_value() const { return get().has_value(); }
  void set_present() { set().set_present(); }
  void reset() { this->Reset(); }

  const Items& items() const { return get().items(); }
  Items& items() { return set().items(); }
  operator const Items&() const { return items(); }  // NOLINT: a list is its items
  operator Items&() { return items(); }              // NOLINT

  bool empty() const { return get().empty(); }
  size_type size() const { return get().size(); }
  const_iterator begin() const { return get().begin(); }
  const_iterator end() const { return get().end(); }
  const_iterator cbegin() const { return get().cbegin(); }
  const_iterator cend() const { return get().cend(); }
  const_reverse_iterator rbegin() const { return get().rbegin(); }
  const_reverse_iterator rend() const { return get().rend(); }
  // An absent list's iterators are those of an empty list that no one changes.
  iterator begin() { return this->found_or_none().begin(); }
  iterator end() { return this->found_or_none().end(); }
  reverse_iterator rbegin() { return this->found_or_none().rbegin(); }
  reverse_iterator rend() { return this->found_or_none().rend(); }
  const T& operator[](size_type index) const { return get()[index]; }
  T& operator[](size_type index) { return (*this->found())[index]; }
  const T& at(size_type index) const { return get().at(index); }
  T& at(size_type index) { return this->found_or_none().at(index); }
  const T& front() const { return get().front(); }
  T& front() { return this->found()->front(); }
  const T& back() const { return get().back(); }
  T& back() { return this->found()->back(); }
  const T* data() const { return get().data(); }
  T* data() { return this->found_or_none().data(); }

  void push_back(const T& item) { set().push_back(item); }
  void push_back(T&& item) { set().push_back(std::move(item)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    return set().emplace_back(std::forward<Args>(args)...);
  }
  void pop_back() { this->found()->pop_back(); }
  template <class... Args>
  iterator insert(const_iterator at, Args&&... args) {
    return set().insert(at, std::forward<Args>(args)...);
  }
  iterator erase(const_iterator at) { return set().erase(at); }
  iterator erase(const_iterator first, const_iterator last) { return set().erase(first, last); }
  template <class... Args>
  void assign(Args&&... args) {
    set().assign(std::forward<Args>(args)...);
  }
  void reserve(size_type count) { set().reserve(count); }
  void resize(size_type count) { set().resize(count); }
  void resize(size_type count, const T& item) { set().resize(count, item); }
  void clear() {
    if (X* stored = this->found()) stored->clear();
  }

  friend bool operator==(const Member& a, const Member& b) { return a.get() == b.get(); }
  friend bool operator==(const Member& a, const X& b) { return a.get() == b; }
  friend bool operator==(const Member& a, const Items& b) { return a.get() == b; }
};

// A relation: as Ref<R>.
template <class Level, std::uint16_t N, class R>
class Member<Level, N, Ref<R>> : public MemberBase<Level, N, Ref<R>> {
  using X = Ref<R>;
  using Base = MemberBase<Level, N, X>;

 public:
  using Base::set;
  Member() = default;

  using Base::operator=;
  Member& operator=(const Member& other) { return Base::operator=(other.ref()); }
  Member& operator=(R value) {
    set() = X(std::move(value));
    return *this;
  }

  // The Ref itself (get() is the record's pointer, as Ref's).
  const X& ref() const noexcept { return Base::get(); }
  explicit operator bool() const noexcept { return has_value(); }
  bool has_value() const noexcept { return get() != nullptr; }
  R* get() const noexcept {
    X* stored = this->found();
    return stored != nullptr ? stored->get() : nullptr;
  }
  R& operator*() const { return *get(); }
  R* operator->() const { return get(); }
  R& emplace() { return set().emplace(); }
  void reset() { this->Reset(); }
};

// A table of members of one value type cannot hold pointers to them, as each member has a
// type of its own; it holds these functions instead. MemberValue<&Record::Member> reads the
// value the member stands for, MemberToSet<&Record::Member> sets it.
template <class>
struct MemberPointerTraits;
template <class Record, class Level, std::uint16_t N, class X>
struct MemberPointerTraits<Member<Level, N, X> Record::*> {
  using RecordType = Record;
  using Value = X;
};
template <auto M>
const typename MemberPointerTraits<decltype(M)>::Value& MemberValue(
    const typename MemberPointerTraits<decltype(M)>::RecordType& record) {
  return record.*M;
}
template <auto M>
typename MemberPointerTraits<decltype(M)>::Value& MemberToSet(
    typename MemberPointerTraits<decltype(M)>::RecordType& record) {
  return (record.*M).set();
}

}  // namespace zt::infra_api::datatypes
