// What the values read from a document take in memory, counted as they are made, for a
// reader that bounds them: a listing's page, whose text may be small beside its records (a
// page of empty objects, a member list of empty elements, objects of members no record
// declares, read from their tree). The readers count every block they make on the meter that
// counts the thread's reading (JsonMeterScope): a record's own bytes, the text of its strings,
// its lists' room as they grow, a map's nodes, a tree kept, and the trees of the document
// made while they live. What the values hold stays within the meter's room; what is held
// only a moment beside them (the trees, a list's old room while it moves into a larger one)
// may pass it by an eighth. Once a count passes that, the meter is over and stays so: the
// readers make nothing more (they skip what is left of the value) and the parser of the
// document ends (kJsonListsStopped).
//
//   JsonMemoryMeter meter(room);
//   { JsonMeterScope counting(&meter); read the page }
//   if (meter.over()) ...  // the page held more than `room`
//
// The sizes are estimates of the blocks that GNU's allocator hands out (each block's size and
// its header, in steps of 16 bytes), somewhat above what it takes, never a walk of what was
// made.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace zt::toolkit {

class JsonMemoryMeter {
 public:
  explicit JsonMemoryMeter(std::uint64_t room = ~std::uint64_t{0})
      : room_(room), moment_(room + std::min(room / 8, ~std::uint64_t{0} - room)) {}

  // Counts `bytes` now held by a value made; false once the meter is over.
  bool Hold(std::uint64_t bytes) {
    held_ += bytes;
    return Check();
  }
  // A held block given up (a value dropped, a list's room moved into a larger block).
  void Release(std::uint64_t bytes) { held_ = bytes > held_ ? 0 : held_ - bytes; }
  // Whether `bytes` more could be held a moment beside what is held: while a list grows, its
  // old room and its new one. False, and over, when they could not.
  bool Fits(std::uint64_t bytes) {
    if (bytes > free()) over_ = true;
    return !over_;
  }
  // What may still be held a moment.
  std::uint64_t free() const {
    const std::uint64_t taken = held_ + trees_;
    return taken >= moment_ ? 0 : moment_ - taken;
  }
  // The trees of a document, counted while they live: whoever drops one goes back to the
  // count it had before the tree was made (trees are dropped in the reverse order of their
  // making).
  bool HoldTree(std::uint64_t bytes) {
    trees_ += bytes;
    return Check();
  }
  std::uint64_t trees() const { return trees_; }
  void DropTrees(std::uint64_t back_to) {
    if (back_to < trees_) trees_ = back_to;
  }

  std::uint64_t held() const { return held_; }
  std::uint64_t room() const { return room_; }
  bool over() const { return over_; }
  const bool* over_flag() const { return &over_; }

 private:
  bool Check() {
    if (held_ > room_ || held_ + trees_ > moment_) over_ = true;
    return !over_;
  }

  std::uint64_t room_;
  std::uint64_t moment_;  // the room and an eighth more, for what is held a moment
  std::uint64_t held_ = 0;
  std::uint64_t trees_ = 0;
  bool over_ = false;
};

namespace json_internal {
inline thread_local JsonMemoryMeter* current_meter = nullptr;
}  // namespace json_internal

// The meter of this thread's reading; null when nothing counts it.
inline JsonMemoryMeter* CurrentJsonMeter() { return json_internal::current_meter; }

// Makes `meter` count this thread's reading while it lives (null: nothing counts).
class JsonMeterScope {
 public:
  explicit JsonMeterScope(JsonMemoryMeter* meter) : before_(json_internal::current_meter) {
    json_internal::current_meter = meter;
  }
  ~JsonMeterScope() { json_internal::current_meter = before_; }
  JsonMeterScope(const JsonMeterScope&) = delete;
  JsonMeterScope& operator=(const JsonMeterScope&) = delete;

 private:
  JsonMemoryMeter* before_;
};

// The block the allocator hands out for `bytes`: their size and a header of 8 bytes, in
// steps of 16, 32 at least.
constexpr std::uint64_t JsonBlockBytes(std::uint64_t bytes) {
  const std::uint64_t block = (bytes + 8 + 15) & ~std::uint64_t{15};
  return block < 32 ? 32 : block;
}
// What a std::string of `length` characters holds beside itself: nothing for a short one,
// which it keeps inside.
constexpr std::uint64_t JsonTextBytes(std::size_t length) {
  return length < 16 ? 0 : JsonBlockBytes(std::uint64_t{length} + 1);
}

// The trees of a document made while it lives stay counted on the thread's meter, if any,
// until it ends, on every way out: then the count goes back to what it was.
class JsonTreesScope {
 public:
  JsonTreesScope() : meter_(CurrentJsonMeter()), trees_(meter_ != nullptr ? meter_->trees() : 0) {}
  ~JsonTreesScope() {
    if (meter_ != nullptr) meter_->DropTrees(trees_);
  }
  JsonTreesScope(const JsonTreesScope&) = delete;
  JsonTreesScope& operator=(const JsonTreesScope&) = delete;

 private:
  JsonMemoryMeter* meter_;
  std::uint64_t trees_;
};

// Counts `bytes` on the thread's meter; false once it is over (true when none counts).
inline bool JsonHold(std::uint64_t bytes) {
  JsonMemoryMeter* meter = CurrentJsonMeter();
  return meter == nullptr || meter->Hold(bytes);
}
// Counts the text of a std::string of `length` characters, made, on the thread's meter: a
// short one, the most common, takes nothing and asks for no meter.
inline void JsonHoldText(std::size_t length) {
  if (length >= 16) JsonHold(JsonTextBytes(length));
}
// Whether the thread's meter is over.
inline bool JsonMeterOver() {
  JsonMemoryMeter* meter = CurrentJsonMeter();
  return meter != nullptr && meter->over();
}

// A list about to take one more element of `element` bytes, with `size` elements in room for
// `capacity`: the room it grows to (as std::vector grows: twice as many, `first` at first)
// is counted, its old room released once the elements moved. False, with nothing counted,
// once the meter is over; `*grow_to` is the capacity to reserve (unchanged when no growth is
// due).
inline bool JsonGrowList(std::size_t size, std::size_t capacity, std::size_t element,
                         std::size_t first, std::size_t* grow_to) {
  *grow_to = capacity;
  if (size < capacity) return true;
  *grow_to = capacity == 0 ? first : 2 * capacity;
  JsonMemoryMeter* meter = CurrentJsonMeter();
  if (meter == nullptr) return true;
  // The old room and the new one at once, a moment; then the new one alone.
  const std::uint64_t grown = JsonBlockBytes(std::uint64_t{*grow_to} * element);
  if (!meter->Fits(grown)) return false;
  if (capacity != 0) meter->Release(JsonBlockBytes(std::uint64_t{capacity} * element));
  return meter->Hold(grown);
}

// The room that the records of a page's list, `size` of `element` bytes each in room for
// `capacity`, grow to before one more is made (`*grow_to`, unchanged when there is room): twice
// as many, as std::vector grows, but the last growth that the meter leaves room for (the one
// after it would not fit beside the room it moves from) makes room for all that the list's
// text can still make (`most`), so that a page within the room is never refused for the
// moment its records move. False, and the meter over, when the records cannot move: their old
// room and the new one's part they fill are held at once.
inline bool JsonGrowRecords(JsonMemoryMeter& meter, std::size_t size, std::size_t capacity,
                            std::size_t element, std::size_t most, std::size_t* grow_to) {
  *grow_to = capacity;
  if (size < capacity) return true;
  const std::uint64_t moved = std::uint64_t{size} * element;
  if (!meter.Fits(moved)) return false;
  std::uint64_t next = size == 0 ? 1 : 2 * std::uint64_t{size};
  // Filled, the new room holds `moved` more, and moving it takes twice that again.
  if (meter.free() / 3 < moved) {
    next = std::max(next, std::min<std::uint64_t>(most, size + meter.free() / element + 1));
  }
  *grow_to = static_cast<std::size_t>(next);
  return true;
}

// The rule for the items of the lists of one reading that bounds them (a listing's page, read
// in one pass), kept by every reader of such lists: a list that begins gets room for as many
// items as it is expected to hold, within four times its text's size and what the bound
// leaves room for, so that they are never moved, nor held twice while the list grows; each
// item is counted as it is made, with what it holds beside itself and a list's old room beside
// its new one while it grows (JsonGrowRecords); past the bound, full() turns true and nothing
// more is to be made.
class JsonListBound {
 public:
  // The most the items may take (no bound until it is set).
  void Bound(std::uint64_t bytes) { meter_ = JsonMemoryMeter(bytes); }
  bool full() const { return meter_.over(); }
  const bool* full_flag() const { return meter_.over_flag(); }
  // Counts the reading of the items while it counts the thread's (JsonMeterScope).
  JsonMemoryMeter& meter() { return meter_; }
  // What the items made hold, their own bytes and what they keep beside them.
  std::uint64_t held() const { return meter_.held(); }

  // Room in `items` for a list expected to hold `elements` items (0: no count is known) in
  // `bytes` of text, each of which takes `smallest` bytes of it at least. Returns the most
  // items the text can make.
  template <class T>
  std::size_t Begin(std::vector<T>& items, std::size_t elements, std::size_t bytes,
                    std::size_t smallest) {
    const auto fits = static_cast<std::size_t>(std::min<std::uint64_t>(
        meter_.room() / sizeof(T) + 1, std::numeric_limits<std::size_t>::max()));
    items.reserve(std::min({elements, 4 * bytes / sizeof(T) + 1, fits}));
    return bytes / smallest + 2;
  }
  // Counts an item that holds `bytes` about to be made in `items`, a list whose text can make
  // `most` items at most, with room for it; false once the items take more than the bound.
  template <class T>
  bool Charge(std::vector<T>& items, std::size_t most, std::uint64_t bytes = sizeof(T)) {
    std::size_t room = 0;
    if (!JsonGrowRecords(meter_, items.size(), items.capacity(), sizeof(T), most, &room)) {
      return false;
    }
    if (room != items.capacity()) items.reserve(room);
    return meter_.Hold(bytes);
  }
  // An item that was made and is not kept (it is read again another way): what was counted
  // since the count was `held`.
  void Uncharge(std::uint64_t held) { meter_.Release(meter_.held() - held); }

 private:
  JsonMemoryMeter meter_;
};

// What a tree kept as it is holds beside its own value: its objects' and arrays' blocks,
// their members' and elements' room, and the texts of its strings and keys, as the parser
// counts them on the meter while it makes a tree (but for the room an object's members take
// while they are gathered, which a kept tree no longer has).
std::uint64_t JsonTreeBytes(const nlohmann::ordered_json& value);

// The parser's count for each value of a tree it makes (json_tree_parser.cpp): a member of
// an object (its key and value, gathered first and then moved into the object's block of
// their exact number), an element of an array (in a block that grows twice as large: up to
// three times its room while it moves), an object or array's own block, a string's. They are
// the sizes of the library's own types, so that another version of it, or its diagnostics
// (which give every value a pointer to its parent), cannot loosen the bound unseen; the types
// are complete only where the library's header is included, in the files that count.
template <class Json = nlohmann::ordered_json>
struct JsonTreeCounts {
  static constexpr std::uint64_t kMember = 3 * sizeof(typename Json::object_t::value_type);
  static constexpr std::uint64_t kElement = 3 * sizeof(typename Json::array_t::value_type);
  static constexpr std::uint64_t kContainer =
      JsonBlockBytes(std::max(sizeof(typename Json::object_t), sizeof(typename Json::array_t)));
  static constexpr std::uint64_t kString = JsonBlockBytes(sizeof(typename Json::string_t));
};

}  // namespace zt::toolkit
