// The DNS zone-file reader: the master-file text of a zone turned into its records, each
// in the one text form that callers pick apart (owner, TTL, class, type and data separated
// by tabs; names absolute; TXT strings quoted). $ORIGIN and $TTL are honoured; $INCLUDE is
// refused, as a text in memory has no place to include from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"

namespace zt::platform {

struct ZoneFileRecord {
  std::string Text;   // "mail.example.com.\t300\tIN\tA\t127.0.0.1"
  std::string Type;   // the type's mnemonic in upper case: "A", "MX", "TYPE65280"
  std::uint32_t Ttl;  // seconds; 3600 when neither the record nor a $TTL gives one
  int Line = 0;       // the line the record starts on, for errors about its meaning
};

// The records in file order, or the first syntax error (kParse), its text naming the line.
Result<std::vector<ZoneFileRecord>> ParseZoneFile(std::string_view text);

}  // namespace zt::platform
