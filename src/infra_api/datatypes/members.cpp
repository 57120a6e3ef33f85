#include "infra_api/datatypes/members.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "infra_api/datatypes/record_info.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zt::infra_api::datatypes {

void* FieldStore::FindAmongMany(std::uint16_t number) const noexcept {
  const std::uint16_t* numbers = Numbers(block_);
  std::uint16_t count = block_->count, i = 0;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(number));
  for (; i + 8 <= count; i += 8) {
    __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(numbers + i));
    if (int hits = _mm_movemask_epi8(_mm_cmpeq_epi16(eight, wanted))) {
      return Slots(block_) + i + __builtin_ctz(static_cast<unsigned>(hits)) / 2;
    }
  }
#endif
  for (; i < count; ++i) {
    if (numbers[i] == number) return Slots(block_) + i;
  }
  return nullptr;
}

FieldStore::Block* FieldStore::NewBlock(std::size_t capacity) {
  auto* block = static_cast<Block*>(TakeCell(BlockBytes(capacity)));
  block->count = 0;
  block->capacity = static_cast<std::uint16_t>(capacity);
  return block;
}

void* FieldStore::Insert(std::uint16_t number) {
  std::uint16_t count = block_ != nullptr ? block_->count : 0;
  std::uint16_t capacity = block_ != nullptr ? block_->capacity : 0;
  if (count == capacity) {
    // Doubling from one: most related records hold one or two members, and the few with
    // more are made whole in a few steps (or at once: Reserve).
    Block* block = NewBlock(capacity == 0 ? 1 : std::min<std::size_t>(2u * capacity, 0xFFFF));
    if (block_ != nullptr) {
      std::memcpy(Numbers(block), Numbers(block_), count * sizeof(std::uint16_t));
      // Every slot is one pointer that points away from itself: moved as its bytes.
      std::memcpy(static_cast<void*>(Slots(block)), Slots(block_), count * sizeof(SlotWord));
      GiveCell(block_, BlockBytes(capacity));
    }
    block->count = count;
    block_ = block;
  }
  Numbers(block_)[count] = number;
  SlotWord* slot = Slots(block_) + count;
  *slot = nullptr;
  block_->count = static_cast<std::uint16_t>(count + 1);
  return slot;
}

void FieldStore::EraseIfZero(std::uint16_t number) noexcept {
  auto* slot = static_cast<SlotWord*>(Find(number));
  if (slot == nullptr || *slot != nullptr) return;
  // The last member takes its place: the order of a store's members means nothing.
  std::uint16_t last = static_cast<std::uint16_t>(block_->count - 1);
  auto at = static_cast<std::uint16_t>(slot - Slots(block_));
  Numbers(block_)[at] = Numbers(block_)[last];
  *slot = Slots(block_)[last];
  block_->count = last;
}

namespace {

using SlotWord = void*;

template <class X>
X& SlotAs(void* slot) {
  return *static_cast<X*>(slot);
}

// Calls `act` with a null pointer to the type held in a slot of a value of `kind`, for the
// kinds held by their own type's rules (not records, nor truth values); false for the others.
template <class Act>
bool WithValueType(FieldKind kind, Act&& act) {
  switch (kind) {
    case FieldKind::kText:
      return act(static_cast<Optional<String>*>(nullptr)), true;
    case FieldKind::kInt:
      return act(static_cast<Optional<Int>*>(nullptr)), true;
    case FieldKind::kUint:
      return act(static_cast<Optional<Uint>*>(nullptr)), true;
    case FieldKind::kTime:
      return act(static_cast<Optional<Time>*>(nullptr)), true;
    case FieldKind::kDecimal:
      return act(static_cast<Optional<Float64>*>(nullptr)), true;
    case FieldKind::kBytes:
      return act(static_cast<Optional<Bytes>*>(nullptr)), true;
    case FieldKind::kTextList:
      return act(static_cast<List<String>*>(nullptr)), true;
    case FieldKind::kIntList:
      return act(static_cast<List<Int>*>(nullptr)), true;
    default:
      return false;
  }
}

// Ends the value in `slot` of `field`'s kind, leaving a zero slot.
void DropSlot(const FieldInfo& field, void* slot) noexcept {
  if (WithValueType(field.kind, [&]<class X>(X*) { SlotAs<X>(slot).reset(); })) return;
  if (field.kind == FieldKind::kRecord) {
    if (void*& related = SlotAs<void*>(slot)) {
      field.related->destroy(related);
      related = nullptr;
    }
  } else if (field.kind == FieldKind::kRecordList) {
    field.related->list_field(slot, 2);
  } else {
    SlotAs<SlotWord>(slot) = nullptr;  // a truth value: two bytes, nothing to end
  }
}

// Makes the zero `to` a copy of `from`, of `field`'s kind.
void CopySlot(const FieldInfo& field, void* to, const void* from) {
  void* source = const_cast<void*>(from);
  if (WithValueType(field.kind, [&]<class X>(X*) { SlotAs<X>(to) = SlotAs<X>(source); })) return;
  if (field.kind == FieldKind::kRecord) {
    if (void* related = SlotAs<void*>(source)) SlotAs<void*>(to) = field.related->copy(related);
  } else if (field.kind == FieldKind::kRecordList) {
    field.related->copy_list_field(to, from);
  } else {
    SlotAs<SlotWord>(to) = SlotAs<SlotWord>(source);  // a truth value
  }
}

}  // namespace

void FieldStore::Forget(const FieldInfo& field) noexcept {
  if (void* slot = Find(field.number)) {
    DropSlot(field, slot);
    EraseIfZero(field.number);
  }
}

void FieldStore::Drop(const RecordInfo& info) noexcept {
  if (block_ == nullptr) return;
  const std::uint16_t* numbers = Numbers(block_);
  SlotWord* slots = Slots(block_);
  for (std::uint16_t i = 0; i < block_->count; ++i) {
    if (numbers[i] == kUndeclaredNumber) {
      SlotAs<UndeclaredMembers>(slots + i).~UndeclaredMembers();
    } else {
      DropSlot(info.fields[numbers[i]], slots + i);
    }
  }
  GiveCell(block_, BlockBytes(block_->capacity));
  block_ = nullptr;
}

void FieldStore::CopyFrom(const FieldStore& other, const RecordInfo& info) {
  if (other.block_ == nullptr || other.block_->count == 0) return;
  std::uint16_t count = other.block_->count;
  Block* block = NewBlock(count);
  block_ = block;
  std::memcpy(Numbers(block), Numbers(other.block_), count * sizeof(std::uint16_t));
  SlotWord* slots = Slots(block);
  const SlotWord* from = Slots(other.block_);
  try {
    for (std::uint16_t i = 0; i < count; ++i) {
      slots[i] = nullptr;
      block->count = static_cast<std::uint16_t>(i + 1);
      std::uint16_t number = Numbers(block)[i];
      if (number == kUndeclaredNumber) {
        ::new (static_cast<void*>(slots + i))
            UndeclaredMembers(*reinterpret_cast<const UndeclaredMembers*>(from + i));
      } else {
        CopySlot(info.fields[number], slots + i, from + i);
      }
    }
  } catch (...) {
    Drop(info);
    throw;
  }
}

void FieldStore::Assign(const FieldStore& other, const RecordInfo& info) {
  if (this == &other) return;
  FieldStore copy;
  copy.CopyFrom(other, info);
  Take(copy, info);
}

}  // namespace zt::infra_api::datatypes
