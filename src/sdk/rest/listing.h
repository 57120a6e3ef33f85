// The records of a paged listing, kept page by page where the walk read them. A list that
// grew by each page would move every record again at each growth and hold the old and the
// new buffer together meanwhile; a page kept whole is its one buffer, made to size when the
// page was read.
//
//   rest::Listing<ServiceInstance> all;
//   all.Add(std::move(page.items));        // an empty page is not kept
//   for (const ServiceInstance& instance : all) ...
//   all[3], all.size(), all.front()        // by position across the pages
//   std::move(all).Spend([&](ServiceInstance& instance) { table->Add(...); });
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace zt::sdk::rest {

template <class T>
class Listing {
  using Pages = std::vector<std::vector<T>>;

  template <bool kConst>
  class Iterator {
    using PagesOf = std::conditional_t<kConst, const Pages, Pages>;

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<kConst, const T*, T*>;
    using reference = std::conditional_t<kConst, const T&, T&>;

    Iterator() = default;
    Iterator(PagesOf* pages, std::size_t page) : pages_(pages), page_(page) {}
    // The mutable iterator converts to the constant one.
    template <bool kOther>
    requires(kConst && !kOther)
        Iterator(const Iterator<kOther>& other)  // NOLINT: as a container's iterators do
        : pages_(other.pages_), page_(other.page_), index_(other.index_) {}

    reference operator*() const { return (*pages_)[page_][index_]; }
    pointer operator->() const { return &(*pages_)[page_][index_]; }
    Iterator& operator++() {
      // No page is kept empty, so the end of one page is the start of the next.
      if (++index_ == (*pages_)[page_].size()) {
        ++page_;
        index_ = 0;
      }
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const {
      return page_ == other.page_ && index_ == other.index_;
    }

   private:
    friend class Iterator<!kConst>;
    PagesOf* pages_ = nullptr;
    std::size_t page_ = 0;
    std::size_t index_ = 0;
  };

 public:
  using value_type = T;
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  Listing() = default;
  // One page of `items`.
  explicit Listing(std::vector<T> items) { Add(std::move(items)); }

  // Keeps `page` after the pages before it, its buffer as it is.
  void Add(std::vector<T> page) {
    if (page.empty()) return;
    ends_.push_back(size() + page.size());
    pages_.push_back(std::move(page));
  }

  std::size_t size() const { return ends_.empty() ? 0 : ends_.back(); }
  bool empty() const { return pages_.empty(); }

  // The record at `position` across the pages (found among the pages by halving).
  T& operator[](std::size_t position) { return At(pages_, position); }
  const T& operator[](std::size_t position) const { return At(pages_, position); }
  T& front() { return pages_.front().front(); }
  const T& front() const { return pages_.front().front(); }
  T& back() { return pages_.back().back(); }
  const T& back() const { return pages_.back().back(); }

  // The records in one vector: the one page's buffer as it is, else each record moved once
  // into room made for them all. For a list that must be one vector; a large listing is
  // better walked page by page.
  std::vector<T> Flatten() && {
    if (pages_.size() == 1) return std::move(pages_.front());
    std::vector<T> all;
    all.reserve(size());
    for (std::vector<T>& page : pages_) {
      std::move(page.begin(), page.end(), std::back_inserter(all));
      std::vector<T>().swap(page);
    }
    return all;
  }

  // Hands each record to `visit` in order and lets each page go once its records are visited,
  // so that what is made of them (a table's rows) takes the room they leave rather than its
  // own beside them all. The listing is empty after.
  template <class Visit>
  void Spend(Visit&& visit) && {
    for (std::vector<T>& page : pages_) {
      for (T& record : page) visit(record);
      std::vector<T>().swap(page);
    }
    pages_.clear();
    ends_.clear();
  }

  iterator begin() { return iterator(&pages_, 0); }
  iterator end() { return iterator(&pages_, pages_.size()); }
  const_iterator begin() const { return const_iterator(&pages_, 0); }
  const_iterator end() const { return const_iterator(&pages_, pages_.size()); }

 private:
  template <class P>
  auto& At(P& pages, std::size_t position) const {
    const std::size_t page = static_cast<std::size_t>(
        std::upper_bound(ends_.begin(), ends_.end(), position) - ends_.begin());
    return pages[page][position - (page == 0 ? 0 : ends_[page - 1])];
  }

  Pages pages_;
  // Where each page ends, counted from the first record.
  std::vector<std::size_t> ends_;
};

}  // namespace zt::sdk::rest
