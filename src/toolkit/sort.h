// Sorting that stays safe when the comparison is inconsistent.
//
// Several list orders compare some pairs by one key and others by another, so `less` can
// answer in a circle (a < b, b < c, c < a). std::sort and std::stable_sort have undefined
// behaviour then (they may run off the end of the range). These functions never do: the
// merge below only ever asks `less` about two elements it holds, always ends after
// O(n log n) questions, and yields a permutation of the input whatever the answers. With a
// consistent `less` the result is the stable ascending order.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace zt::toolkit {

// The order in which positions 0..length-1 should be taken: result[k] is the position of the
// element that belongs at k. `less(i, j)` compares the elements now at positions i and j.
std::vector<std::size_t> StableSortOrder(std::size_t length,
                                         const std::function<bool(std::size_t, std::size_t)>& less);

// Rearranges a sequence in place by the order above using only `swap(i, j)`, for callers that
// own a Len/Less/Swap view rather than a container. `less` is asked all its questions before
// the first swap, so it always sees the original positions.
void SortSequence(std::size_t length, const std::function<bool(std::size_t, std::size_t)>& less,
                  const std::function<void(std::size_t, std::size_t)>& swap);

// Applies an order from StableSortOrder with swaps (cycle by cycle, each element moved once).
void ApplyOrder(std::vector<std::size_t> order,
                const std::function<void(std::size_t, std::size_t)>& swap);

// Stable in-place sort of `items` by `less(const T&, const T&)`, safe for inconsistent `less`.
template <typename T, typename Less>
void SafeStableSort(std::span<T> items, Less less) {
  std::vector<std::size_t> order = StableSortOrder(
      items.size(), [&](std::size_t i, std::size_t j) { return less(items[i], items[j]); });
  ApplyOrder(std::move(order), [&](std::size_t i, std::size_t j) {
    using std::swap;
    swap(items[i], items[j]);
  });
}

template <typename T, typename Less>
void SafeStableSort(std::vector<T>& items, Less less) {
  SafeStableSort(std::span<T>(items), std::move(less));
}

// Ascending by operator<.
template <typename T>
void SafeStableSort(std::vector<T>& items) {
  SafeStableSort(std::span<T>(items), [](const T& a, const T& b) { return a < b; });
}

}  // namespace zt::toolkit
