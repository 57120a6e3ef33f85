/*
 * Gives the record types their small-object memory, the store for members received without a
 * field, and the JSON forms of times, decimals and bytes. TakeCell serves small sizes from the
 * thread's own free lists and blocks, and GiveCell must get the same size to find the right list
 * again. The store holds each key once, in order of first arrival, as text or as a tree. The value
 * readers change their target only on success; a failure goes to the reader.
 */
#include "infra_api/datatypes/types.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "infra_api/datatypes/record_codec.h"
#include "platform/crypto.h"
#include "platform/pages.h"
#include "toolkit/number.h"

namespace zt::infra_api::datatypes {

void DescribeJson(toolkit::JsonFields&, Entity&) {}

namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer tracks what operator new hands out. Cells reused within a block would hide a
// use after release from it, so each one then gets its own allocation.
constexpr bool kCellsKept = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCellsKept = false;
#else
constexpr bool kCellsKept = true;
#endif
#else
constexpr bool kCellsKept = true;
#endif

// The link lies in the returned cell's own memory, so the free lists need none besides; a cell
// must have room for a pointer.
struct FreeCell {
  FreeCell* next;
};
constexpr std::size_t kCellStep = kCellAlignment;
constexpr std::size_t kBlockSize = 64 * 1024;

// One list for each size step, without locks as they belong to the thread. A cell given back on
// another thread joins that thread's list, since no cell is tied to its block.
thread_local FreeCell* free_cells[kLargestCell / kCellStep] = {};
thread_local char* block_next = nullptr;
thread_local char* block_end = nullptr;

}  // namespace

void* TakeCell(std::size_t size) {
  if (!kCellsKept || size > kLargestCell || size == 0) return ::operator new(size);
  // Rounds up to whole steps. Were the step 16, sizes 1 to 16 would take list 0 and 17 to 32 list
  // 1. Size 0 would wrap around here, so it went to operator new above.
  std::size_t index = (size - 1) / kCellStep;
  if (FreeCell* cell = free_cells[index]) {
    free_cells[index] = cell->next;
    return cell;
  }
  std::size_t bytes = (index + 1) * kCellStep;
  // Both pointers start as nullptr, which leaves 0 bytes, so a thread's first cell makes its first
  // block.
  if (static_cast<std::size_t>(block_end - block_next) < bytes) {
    // What is left of the block is too small for this size: a few hundred bytes at most.
    block_next = static_cast<char*>(::operator new(kBlockSize));
    block_end = block_next + kBlockSize;
    // A listing fills block after block: their pages made present at once cost less than a
    // fault each.
    platform::PrefaultPages(block_next, kBlockSize);
  }
  void* cell = block_next;
  // Moves on by whole steps, which keeps the next cell aligned.
  block_next += bytes;
  return cell;
}

void GiveCell(void* cell, std::size_t size) noexcept {
  if (cell == nullptr) return;
  // Must stay the same test as in TakeCell: a pool cell lies inside a block and may not be passed
  // to operator delete.
  if (!kCellsKept || size > kLargestCell || size == 0) {
    ::operator delete(cell);
    return;
  }
  auto* given = static_cast<FreeCell*>(cell);
  std::size_t index = (size - 1) / kCellStep;
  // Put at the head, so the cell given back last is the next one taken.
  given->next = free_cells[index];
  free_cells[index] = given;
}

struct UndeclaredMembers::Member {
  std::string key;
  Form form = Form::kTree;
  std::string text;
  nlohmann::ordered_json tree;
};

// Made by Place when the first member arrives; until then the pointer to it is nullptr.
struct UndeclaredMembers::Kept {
  std::vector<Member> members;
};

UndeclaredMembers::UndeclaredMembers(const UndeclaredMembers& other)
    : members_(other.members_ ? new Kept(*other.members_) : nullptr) {}

UndeclaredMembers& UndeclaredMembers::operator=(const UndeclaredMembers& other) {
  // The copy is complete before anything here changes, so if it throws, the old members stay. The
  // temporary goes to the move assignment.
  if (this != &other) *this = UndeclaredMembers(other);
  return *this;
}

UndeclaredMembers::~UndeclaredMembers() { delete members_; }

void UndeclaredMembers::Drop() noexcept {
  delete members_;
  // Cleared so that size() gives 0 and the destructor deletes nothing twice.
  members_ = nullptr;
}

// A key seen before gets its old place back, so the newer value replaces the older and the order
// stays. The reference holds only until another member is added, as the vector may then move its
// items.
UndeclaredMembers::Member& UndeclaredMembers::Place(const std::string& key) {
  if (members_ == nullptr) members_ = new Kept();
  for (Member& member : members_->members) {
    if (member.key == key) return member;
  }
  return members_->members.emplace_back(Member{key, Form::kTree, {}, {}});
}

void UndeclaredMembers::SetText(const std::string& key, Form form, std::string_view text,
                                const nlohmann::ordered_json* tree) {
  Member& member = Place(key);
  member.form = form;
  member.text.assign(text);
  // Without a tree this stores a null value, so a reused place does not keep the tree of its
  // former value.
  member.tree = tree != nullptr ? *tree : nlohmann::ordered_json();
}

void UndeclaredMembers::SetTree(const std::string& key, const nlohmann::ordered_json& value) {
  Member& member = Place(key);
  member.form = Form::kTree;
  member.text.clear();
  member.tree = value;
}

std::size_t UndeclaredMembers::size() const {
  return members_ != nullptr ? members_->members.size() : 0;
}
// This and the three accessors below do not test members_ or the index, which must be less than
// size().
const std::string& UndeclaredMembers::key(std::size_t index) const {
  return members_->members[index].key;
}
UndeclaredMembers::Form UndeclaredMembers::form(std::size_t index) const {
  return members_->members[index].form;
}
std::string_view UndeclaredMembers::text(std::size_t index) const {
  return members_->members[index].text;
}
const nlohmann::ordered_json* UndeclaredMembers::tree(std::size_t index) const {
  const Member& member = members_->members[index];
  // XML-RPC text also gives a tree here, which is a null value when SetText got none.
  return member.form == Form::kJsonText ? nullptr : &member.tree;
}

std::string Time::String() const { return toolkit::FormatRFC3339(*this); }

bool ReadJsonValue(toolkit::JsonReader& reader, Time* out) {
  // Null is no failure and leaves the target as it was.
  if (reader.IsNull()) return true;
  auto text = reader.StringValue();
  if (!text) return reader.WrongType("time");
  auto parsed = toolkit::ParseRFC3339(*text);
  if (!parsed) {
    reader.Fail(parsed.error());
    return false;
  }
  *out = *parsed;
  return true;
}

void WriteJsonValue(toolkit::JsonBuilder& builder, const Time& value) {
  builder.String(value.String());
}

bool ReadJsonValue(toolkit::JsonReader& reader, Float64* out) {
  const nlohmann::ordered_json& value = reader.value();
  if (value.is_number()) {
    out->value = value.get<double>();
    return true;
  }
  // Text is taken too: 1.5 and "1.5" give the same value.
  if (value.is_string()) {
    auto parsed = toolkit::ParseFloat(value.get_ref<const std::string&>());
    if (!parsed) {
      reader.Fail(parsed.error());
      return false;
    }
    out->value = *parsed;
    return true;
  }
  // null included: a decimal is never null in a reply.
  reader.Fail(Error("malformed data", ErrorKind::kParse));
  return false;
}

void WriteJsonValue(toolkit::JsonBuilder& builder, const Float64& value) {
  builder.Double(value.value);
}

bool ReadJsonValue(toolkit::JsonReader& reader, Bytes* out) {
  if (reader.IsNull()) return true;
  auto text = reader.StringValue();
  if (!text) return reader.WrongType("base64 text");
  auto decoded = DecodeBase64(*text);
  if (!decoded) {
    reader.Fail(decoded.error());
    return false;
  }
  out->bytes = std::move(*decoded);
  return true;
}

void WriteJsonValue(toolkit::JsonBuilder& builder, const Bytes& value) {
  builder.String(EncodeBase64(value.bytes));
}

std::string EncodeBase64(std::string_view bytes) { return platform::EncodeBase64(bytes); }

Result<std::string> DecodeBase64(std::string_view text) {
  auto failure = [&] {
    // Quotes at most 40 characters, so a long value does not fill the message.
    return Fail("illegal base64 data in \"" + std::string(text.substr(0, 40)) + "\"",
                ErrorKind::kParse);
  };
  // "YWI" has 3 characters and fails here, while "YWI=" goes on. Empty text passes both checks.
  if (text.size() % 4 != 0) return failure();
  for (char c : text) {
    // Spaces and line breaks are refused. An equals sign passes at any position here; the
    // platform's decoder has the last word.
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '+' || c == '/' || c == '=';
    if (!ok) return failure();
  }
  auto decoded = platform::DecodeBase64(text);
  if (!decoded) return failure();
  return std::move(*decoded);
}

}  // namespace zt::infra_api::datatypes
