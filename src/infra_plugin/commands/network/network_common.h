// What the "sk vlan", "sk subnet", "sk globalip" and "sk securitygroup" commands share with some
// others: the removal of one object, the order's cost table and the tables printed into a cell
// (their exit errors, identifier arguments and confirmation are the kit's).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/context.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/i18n/i18n.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_api::datatypes {
struct Container_Product_Order_Receipt;
struct Hardware;
struct Virtual_Guest;
}
namespace zt::infra_plugin::managers {
class NetworkManager;
}

namespace zt::infra_plugin::commands::network {

// The kit's steps by the short names the network namespaces call them.
using kit::ConfirmUnlessForced;
using kit::FailureError;
using kit::IdArgument;
using kit::IsObjectNotFound;
using kit::RequireArguments;
using kit::UsageError;

// The texts of a command that cancels or deletes one object given by its id, named in them by
// `id_field`.
struct RemovalTexts {
  std::string_view id_usage;
  std::string_view question;
  std::string_view done;
  std::string_view failed;     // ends in a line break
  std::string_view not_found = {};  // empty: a missing object is one more failure
  int not_found_code = 2;
  std::string_view id_field = "ID";  // the placeholder name the texts give the id
};
// One argument, its id, the question unless -f, the removal, then "OK" and the done text.
Status RunRemoval(const cmdline::Context& context, sdk::terminal::UI& ui, const RemovalTexts& texts,
                  const std::function<Status(std::int64_t)>& remove);

// The "item" and "cost" table of a placed order, with the monthly total when it has prices.
void PrintOrderCosts(sdk::terminal::UI& ui,
                     const infra_api::datatypes::Container_Product_Order_Receipt& receipt);

// A table printed into text, to be one cell of an outer table; headers are translated.
std::string TableText(const std::vector<std::string_view>& header_ids,
                      const std::vector<std::vector<std::string>>& rows);
// The "hostname", "domain", "public_ip", "private_ip" table of servers, or "none".
std::string ServersText(const std::vector<infra_api::datatypes::Virtual_Guest>& servers);
std::string ServersText(const std::vector<infra_api::datatypes::Hardware>& servers);

}  // namespace zt::infra_plugin::commands::network
