// What one listing may hold, beside its bound of pages: the records of the pages it keeps,
// and the page being read, its text and its records counted as each is made, each record as
// what it holds (its own size, and what a reading's meter counts beside it:
// toolkit/json_memory.h). A server that sends a page of millions of empty objects, or links a
// new page from every page, each of thousands of items, would otherwise fill the memory long
// before the bound of pages stopped it. A listing that keeps no page (it makes its rows of
// each) holds its earlier pages as their rows only (kListedRowBytes each); one that moves
// every page into one list holds that list's room too, and its old room and its new one at
// once while it grows (HoldRoom, Fits). It lives beside the REST client so that every layer
// that reads listings (the platform services, the catalog plug-in, the infrastructure API)
// takes the same bound.
//
//   ListingTally tally(kMaxListingBytes);
//   read a page of at most BodyLimit(tally.room()) bytes, its records within what is left
//   tally.Add(KeptPageBytes(body.size(), held, items.size(), sizeof(Item)),
//             items.size(), sizeof(Item));  // a page kept
//   if (!tally.Fits(new_room)) refuse;  tally.HoldRoom(unfilled);  // a list that grows
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "toolkit/error.h"

namespace zt::sdk::rest {

// The most one listing holds. Counted are the pages' bytes as received, which are more
// than what the records keep of them, unless what the records hold beside themselves is more,
// and each record's own size, so that a page of empty objects counts as the records it makes
// rather than its few bytes of text. A real listing
// stays far below: 100,000 items of 4 KiB of text each come to about half of it, while an
// endless listing of 2,000-item pages that it keeps is stopped after a few hundred pages
// instead of growing for 10,000. One reply of a listing may be as large.
inline constexpr std::uint64_t kMaxListingBytes = std::uint64_t{1} << 30;

// What one row that a listing printing its rows keeps of an item is counted as: about what a
// row of a listing's table takes. So such a listing is bound by its rows, some eight million,
// however few bytes each page sends, while a million rows of large records stay far below.
inline constexpr std::size_t kListedRowBytes = 128;

// The running count of one walk.
class ListingTally {
 public:
  explicit ListingTally(std::uint64_t bound) : bound_(bound) {}

  // Counts one page kept, of `text_bytes` bytes that made `records` records of `record_size`
  // bytes each. False when the walk now holds more than the bound.
  bool Add(std::size_t text_bytes, std::size_t records, std::size_t record_size);

  // Counts `bytes` of room that the walk's one list holds beyond its records (made for the
  // records to come as it grew), in place of what was counted so before.
  void HoldRoom(std::uint64_t bytes) { spare_ = bytes; }
  // Whether `bytes` more could be held a moment beside what the walk holds: a list's new room
  // while its records move in from the old one.
  bool Fits(std::uint64_t bytes) const { return bytes <= room(); }

  std::uint64_t bound() const { return bound_; }
  std::uint64_t taken() const {
    return spare_ > ~std::uint64_t{0} - taken_ ? ~std::uint64_t{0} : taken_ + spare_;
  }
  // What the page being read may take beside what the walk holds.
  std::uint64_t room() const { return taken() >= bound_ ? 0 : bound_ - taken(); }

 private:
  std::uint64_t bound_;
  std::uint64_t taken_ = 0;  // the pages' text and records
  std::uint64_t spare_ = 0;  // a list's room beyond its records
};

// What a page kept is counted as beside its records' own bytes (`records` of `record_size`):
// what they hold beside themselves (`held` is all they hold, as counted while they were read),
// or the page's `text_bytes` where that is more, as it is for a page whose records hold little
// more than its texts.
std::size_t KeptPageBytes(std::size_t text_bytes, std::uint64_t held, std::size_t records,
                          std::size_t record_size);

// The error of a listing read in one reply whose text and records pass `bound` bytes:
// "the listing passed 1 GiB, the most one listing may take in".
Error ListingTooLargeError(std::uint64_t bound);

// The most of a reply that is read for a page that may take `room` bytes.
std::size_t BodyLimit(std::uint64_t room);
// Whether a reply failed for being over the bound of its body (http::ReplyTooLargeError).
bool IsReplyTooLarge(const Error& error);

// A size as the listing errors name it: in GiB, MiB or KiB when it is a whole number of
// them ("1 GiB", "64 KiB"), else in bytes ("1000 bytes").
std::string ByteSizeText(std::uint64_t bytes);

}  // namespace zt::sdk::rest
