/*
 * Carries a command that acts on one server from its argument to its success line: the id is read
 * first, a question may end the run, then the caller's function does the work and its error
 * becomes the exit error. The id also fills the ID field of the texts. Separately, a price list is
 * turned into a cost table with a sum.
 */
#include "infra_plugin/commands/hardware/hardware_command.h"

#include "cmdline/app.h"
#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/format.h"

namespace zt::infra_plugin::commands::hardware {

using i18n::T;

Result<std::int64_t> HardwareIdArgument(const cmdline::Context& context) {
  return OnlyIdArgument(context,
                        "Incorrect Usage: The hardware server ID has to be a positive integer.");
}

Status RunServerAction(sdk::terminal::UI& ui, const cmdline::Context& context,
                       const ServerActionTexts& texts,
                       const std::function<Status(std::int64_t)>& call,
                       const std::function<Error(std::int64_t, const Error&)>& failed) {
  auto id = HardwareIdArgument(context);
  if (!id) return Fail(id.error());
  i18n::Fields fields{{"ID", *id}};
  if (!texts.confirm.empty()) {
    // -f means its value: -f=false asks.
    auto go_on = ConfirmUnlessForced(ui, context, T(texts.confirm, fields));
    if (!go_on) return Fail(go_on.error());
    // A no is not a failure: the command ends with success and call is never reached.
    if (!*go_on) return {};
  }
  if (auto done = call(*id); !done) {
    if (failed) return Fail(failed(*id, done.error()));
    return Fail(FailureError(texts.failure, fields, done.error()));
  }
  ui.Ok();
  ui.Say(T(texts.success, fields));
  return {};
}

void PrintCosts(sdk::terminal::UI& ui,
                const std::vector<infra_api::datatypes::Product_Item_Price>& prices) {
  auto table = ui.Table({T("item"), T("cost")});
  double total = 0;
  for (const auto& price : prices) {
    if (!price.RecurringFee || !price.Item || !price.Item->Description) continue;
    double fee = price.RecurringFee->value;
    table->Add({*price.Item->Description, toolkit::Sprintf("%.2f", fee)});
    // The sum takes unrounded fees: 1.004 twice prints as 1.00 and 1.00 with a total of 2.01.
    // Prices skipped above are not in it.
    total += fee;
  }
  table->Add({T("Total monthly cost"), toolkit::Sprintf("%.2f", total)});
  table->Print();
}

}  // namespace zt::infra_plugin::commands::hardware
