// The file "results.csv" that search and locations write with --csv.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalog_plugin/commands/kit/lists.h"
#include "catalog_plugin/models/entry.h"
#include "sdk/rest/listing.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::catalog_plugin::commands::kit {

inline constexpr std::string_view kCSVFileName = "results.csv";

// Whether the standard CSV writer quotes the field: a comma, a double quote, CR or LF in
// it, a leading Unicode white space, or exactly `\.`; never the empty field.
bool fieldNeedsQuotes(std::string_view field);
// One record: the fields joined by commas, quoted as needed, and a line feed.
std::string CSVRecord(const std::vector<std::string>& fields);
// Id, Name, Kind and the chosen columns of one entry, as the table shows them.
std::vector<std::string> EntryFields(const models::Entry& entry, const ColumnSet& columns);

// Replaces "results.csv" in the working directory (a new file gets 0666 less the umask)
// with a header and one record per entry, children not visited, and says so.
// ErrCreateCSVFile when it cannot be made, ErrWriteFile when a write fails; what reached
// the file stays.
Status SaveToCSV(sdk::terminal::UI& ui, const std::vector<models::Entry>& entries,
                 const ColumnSet& columns);
Status SaveToCSV(sdk::terminal::UI& ui, const sdk::rest::Listing<models::Entry>& entries,
                 const ColumnSet& columns);

}  // namespace zt::catalog_plugin::commands::kit
