#include "infra_api/datatypes/members.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "infra_api/datatypes/record_info.h"

namespace zt::infra_api::datatypes {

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

// Ends the value in `slot` of `field`'s kind, leaving a zero slot.
void DropSlot(const FieldInfo& field, void* slot) noexcept {
  switch (field.kind) {
    case FieldKind::kText:
      SlotAs<Optional<String>>(slot).reset();
      break;
    case FieldKind::kInt:
      SlotAs<Optional<Int>>(slot).reset();
      break;
    case FieldKind::kUint:
      SlotAs<Optional<Uint>>(slot).reset();
      break;
    case FieldKind::kTime:
      SlotAs<Optional<Time>>(slot).reset();
      break;
    case FieldKind::kDecimal:
      SlotAs<Optional<Float64>>(slot).reset();
      break;
    case FieldKind::kBytes:
      SlotAs<Optional<Bytes>>(slot).reset();
      break;
    case FieldKind::kTextList:
      SlotAs<List<String>>(slot).reset();
      break;
    case FieldKind::kIntList:
      SlotAs<List<Int>>(slot).reset();
      break;
    case FieldKind::kRecord:
      if (void*& related = SlotAs<void*>(slot)) {
        field.related->destroy(related);
        related = nullptr;
      }
      break;
    case FieldKind::kRecordList:
      field.related->list_field(slot, 2);
      break;
    case FieldKind::kBool:
      SlotAs<SlotWord>(slot) = nullptr;  // two bytes, nothing to end
      break;
    case FieldKind::kRecordListAlways:
      break;  // a plain member, never stored
  }
}

// Makes the zero `to` a copy of `from`, of `field`'s kind.
void CopySlot(const FieldInfo& field, void* to, const void* from) {
  void* source = const_cast<void*>(from);
  switch (field.kind) {
    case FieldKind::kText:
      SlotAs<Optional<String>>(to) = SlotAs<Optional<String>>(source);
      break;
    case FieldKind::kInt:
      SlotAs<Optional<Int>>(to) = SlotAs<Optional<Int>>(source);
      break;
    case FieldKind::kUint:
      SlotAs<Optional<Uint>>(to) = SlotAs<Optional<Uint>>(source);
      break;
    case FieldKind::kTime:
      SlotAs<Optional<Time>>(to) = SlotAs<Optional<Time>>(source);
      break;
    case FieldKind::kDecimal:
      SlotAs<Optional<Float64>>(to) = SlotAs<Optional<Float64>>(source);
      break;
    case FieldKind::kBytes:
      SlotAs<Optional<Bytes>>(to) = SlotAs<Optional<Bytes>>(source);
      break;
    case FieldKind::kTextList:
      SlotAs<List<String>>(to) = SlotAs<List<String>>(source);
      break;
    case FieldKind::kIntList:
      SlotAs<List<Int>>(to) = SlotAs<List<Int>>(source);
      break;
    case FieldKind::kRecord:
      if (void* related = SlotAs<void*>(source)) SlotAs<void*>(to) = field.related->copy(related);
      break;
    case FieldKind::kRecordList:
      field.related->copy_list_field(to, from);
      break;
    case FieldKind::kBool:
      SlotAs<SlotWord>(to) = SlotAs<SlotWord>(source);
      break;
    case FieldKind::kRecordListAlways:
      break;
  }
}

}  // namespace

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
