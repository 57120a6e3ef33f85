// What one listing's page walk may take in, beside its bound of pages: the text of the pages
// read and the fixed size of their records, counted page by page. A server that links a new
// page from every page, each of thousands of items, would otherwise fill the memory long
// before the bound of pages stopped it. It lives beside the REST client so that every layer
// that walks pages (the platform services, the catalog plug-in) takes the same bound.
//
//   ListingTally tally(kMaxListingBytes);
//   if (!tally.Add(body.size(), items.size(), sizeof(Item))) ... // stop, naming tally.bound()
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zt::sdk::rest {

// The most one listing takes in. Counted are the pages' bytes as received, which are more
// than what the records keep of them, and each record's own size, so that a page of empty
// objects counts as the records it makes rather than its few bytes of text. A real listing
// stays far below: 100,000 items of 4 KiB of text each come to about half of it, while an
// endless listing of 2,000-item pages is stopped after a few hundred pages instead of
// growing for 10,000.
inline constexpr std::uint64_t kMaxListingBytes = std::uint64_t{1} << 30;

// The running count of one walk.
class ListingTally {
 public:
  explicit ListingTally(std::uint64_t bound) : bound_(bound) {}

  // Counts one page of `text_bytes` bytes that made `records` records of `record_size`
  // bytes each. False when the walk has now taken in more than the bound.
  bool Add(std::size_t text_bytes, std::size_t records, std::size_t record_size);

  std::uint64_t bound() const { return bound_; }
  std::uint64_t taken() const { return taken_; }

 private:
  std::uint64_t bound_;
  std::uint64_t taken_ = 0;
};

// A size as the listing errors name it: in GiB, MiB or KiB when it is a whole number of
// them ("1 GiB", "64 KiB"), else in bytes ("1000 bytes").
std::string ByteSizeText(std::uint64_t bytes);

}  // namespace zt::sdk::rest
