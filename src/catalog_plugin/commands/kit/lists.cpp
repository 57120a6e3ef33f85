/*
 * Supplies the translated headings for the fixed and the chosen columns.
 */
#include "catalog_plugin/commands/kit/lists.h"

#include "catalog_plugin/i18n/i18n.h"

namespace zt::catalog_plugin::commands::kit {

using i18n::T;

std::vector<std::string> CSVHeaders() { return {T("Id"), T("Name"), T("Kind")}; }

std::vector<std::string> ColumnHeaders(const ColumnSet& columns) {
  std::vector<std::string> headers;
  // Testing the columns one by one fixes their order; EntryFields in csv.cpp must follow the same
  // one.
  if (columns.contains("group")) headers.push_back(T("Group"));
  if (columns.contains("provider")) headers.push_back(T("Provider"));
  if (columns.contains("tags")) headers.push_back(T("Tags"));
  return headers;
}

}  // namespace zt::catalog_plugin::commands::kit
