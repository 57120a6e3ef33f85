#include "toolkit/sort.h"

#include <numeric>

namespace zt::toolkit {
namespace {

using Less = std::function<bool(std::size_t, std::size_t)>;

constexpr std::size_t kInsertionRun = 12;

// Straight insertion on order[lo, hi): each step looks only at neighbours inside the run, so
// it ends and stays in bounds whatever `less` says.
void InsertionSort(std::vector<std::size_t>& order, std::size_t lo, std::size_t hi,
                   const Less& less) {
  for (std::size_t i = lo + 1; i < hi; ++i) {
    for (std::size_t j = i; j > lo && less(order[j], order[j - 1]); --j) {
      std::swap(order[j], order[j - 1]);
    }
  }
}

// Bottom-up merge sort: every pass copies each index exactly once into the other buffer, and a
// merge takes from the right run only when `less(right, left)` says so (ties keep the left).
void MergeSort(std::vector<std::size_t>& order, const Less& less) {
  const std::size_t n = order.size();
  for (std::size_t lo = 0; lo < n; lo += kInsertionRun) {
    InsertionSort(order, lo, std::min(n, lo + kInsertionRun), less);
  }
  std::vector<std::size_t> buffer(n);
  for (std::size_t width = kInsertionRun; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const std::size_t mid = std::min(n, lo + width);
      const std::size_t hi = std::min(n, lo + 2 * width);
      std::size_t left = lo;
      std::size_t right = mid;
      std::size_t out = lo;
      while (left < mid && right < hi) {
        buffer[out++] = less(order[right], order[left]) ? order[right++] : order[left++];
      }
      while (left < mid) buffer[out++] = order[left++];
      while (right < hi) buffer[out++] = order[right++];
    }
    order.swap(buffer);
  }
}

}  // namespace

std::vector<std::size_t> StableSortOrder(std::size_t length, const Less& less) {
  std::vector<std::size_t> order(length);
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (length > 1) MergeSort(order, less);
  return order;
}

void ApplyOrder(std::vector<std::size_t> order,
                const std::function<void(std::size_t, std::size_t)>& swap) {
  // order[k] = original position of the element that belongs at k. Follow each cycle: the
  // element for slot k sits at order[k]; after swapping it in, the slot it came from wants
  // the element order[order[k]], and so on until the cycle closes.
  for (std::size_t start = 0; start < order.size(); ++start) {
    std::size_t slot = start;
    while (order[slot] != start) {
      const std::size_t source = order[slot];
      swap(slot, source);
      order[slot] = slot;
      slot = source;
    }
    order[slot] = slot;
  }
}

void SortSequence(std::size_t length, const Less& less,
                  const std::function<void(std::size_t, std::size_t)>& swap) {
  ApplyOrder(StableSortOrder(length, less), swap);
}

}  // namespace zt::toolkit
