// The one shape of the three lookup listings: read, sort by id, print "ID" and "Name".
#pragma once

#include <string_view>

#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/lbsort.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::loadbal {

template <class Order, class Records>
Status PrintLookupList(sdk::terminal::UI& ui, Records records, std::string_view failure_id) {
  if (!records) return Fail(kit::FailureError(failure_id, {}, records.error()));
  cells::Sort(Order(*records));
  auto table = ui.Table({i18n::T("ID"), i18n::T("Name")});
  for (const auto& record : *records) {
    table->Add({cells::FormatIntPointer(record.Id), cells::FormatStringPointer(record.Name)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
