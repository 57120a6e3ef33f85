/*
 * Does the arithmetic that holds a paged listing to a byte bound: sums saturate and conversions
 * clamp, so huge counts cannot wrap round to small ones. KeptPageBytes gives the text share that
 * ListingTally::Add takes beside the records' own size.
 */
#include "sdk/rest/listing_bound.h"

#include <algorithm>
#include <limits>

#include "sdk/http/reply_bound.h"

namespace zt::sdk::rest {

bool ListingTally::Add(std::size_t text_bytes, std::size_t records, std::size_t record_size) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  // Saturating: a count past the largest number is past every bound.
  auto add = [this](std::uint64_t amount) {
    taken_ = amount > kMax - taken_ ? kMax : taken_ + amount;
  };
  add(text_bytes);
  // Dividing tests the product without computing it; the zero check keeps the division valid.
  if (record_size != 0 && records > kMax / record_size) {
    taken_ = kMax;
  } else {
    add(std::uint64_t{records} * record_size);
  }
  // Landing exactly on the bound still passes. A refused page stays counted.
  return taken() <= bound_;
}

std::size_t KeptPageBytes(std::size_t text_bytes, std::uint64_t held, std::size_t records,
                          std::size_t record_size) {
  const std::uint64_t own = std::uint64_t{records} * record_size;
  // Add counts the records' own size itself, so it is taken off here. Ten records of 100 bytes
  // holding 5000 leave 4000, which wins over 3000 bytes of text.
  const std::uint64_t beside = held > own ? held - own : 0;
  return static_cast<std::size_t>(std::min<std::uint64_t>(
      std::max<std::uint64_t>(text_bytes, beside), std::numeric_limits<std::size_t>::max()));
}

std::size_t BodyLimit(std::uint64_t room) {
  return static_cast<std::size_t>(
      std::min<std::uint64_t>(room, std::numeric_limits<std::size_t>::max()));
}

Error ListingTooLargeError(std::uint64_t bound) {
  return Error("the listing passed " + ByteSizeText(bound) + ", the most one listing may take in");
}

bool IsReplyTooLarge(const Error& error) { return error.Detail<http::ReplyTooLarge>() != nullptr; }

std::string ByteSizeText(std::uint64_t bytes) {
  struct Unit {
    std::uint64_t size;
    const char* name;
  };
  static constexpr Unit kUnits[] = {{std::uint64_t{1} << 30, " GiB"},
                                    {std::uint64_t{1} << 20, " MiB"},
                                    {std::uint64_t{1} << 10, " KiB"}};
  // Largest unit first: 1536 MiB is no whole number of GiB and stays "1536 MiB". Zero divides by
  // every unit, hence its exclusion, giving "0 bytes".
  for (const Unit& unit : kUnits) {
    if (bytes != 0 && bytes % unit.size == 0) return std::to_string(bytes / unit.size) + unit.name;
  }
  return std::to_string(bytes) + " bytes";
}

}  // namespace zt::sdk::rest
