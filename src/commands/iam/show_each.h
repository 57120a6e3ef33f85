// The show commands of service IDs and their API keys: only the UUIDs, or every record
// fetched first (a failed fetch shows none), then "OK" and each record.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sdk/terminal/ui.h"
#include "toolkit/error.h"

namespace zt::commands::iam {

template <typename Get, typename Print>
Status ShowEach(const std::vector<std::string>& uuids, bool uuid_only, Get get, Print print,
                sdk::terminal::UI& ui) {
  if (uuid_only) {
    for (const std::string& uuid : uuids) ui.Say(uuid);
    return {};
  }
  using Record = typename decltype(get(uuids.front()))::value_type;
  std::vector<Record> records;
  for (const std::string& uuid : uuids) {
    auto record = get(uuid);
    if (!record) return Fail(record.error());
    records.push_back(std::move(*record));
  }
  ui.Ok();
  for (const Record& record : records) print(record, ui);
  return {};
}

}  // namespace zt::commands::iam
