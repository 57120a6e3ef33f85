// What the "sk vlan", "sk subnet", "sk globalip" and "sk securitygroup" commands share: the
// command objects over the UI and the network manager, their exit errors, the identifier
// arguments, the confirmation, the order's cost table and the tables printed into a cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/context.h"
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

// A command holding the run's UI and network manager, with its one operation Run.
#define ZT_NETWORK_COMMAND(Name)                                                  \
  class Name {                                                                    \
   public:                                                                        \
    Name(sdk::terminal::UI& ui, managers::NetworkManager& manager)                \
        : UI(ui), NetworkManager(manager) {}                                      \
    Status Run(cmdline::Context& context);                                        \
    sdk::terminal::UI& UI;                                                        \
    managers::NetworkManager& NetworkManager;                                     \
  };

// The translated message with exit code 1.
Error UsageError(std::string_view message_id, const i18n::Fields& fields = {});
// The translated sentence (ending in a line break) followed by the error's text, code 2.
Error FailureError(std::string_view message_id, const i18n::Fields& fields, const Error& cause,
                   int code = 2);
// The API reported the object as not found.
bool IsObjectNotFound(const Error& error);

// Exactly `count` (1 to 3) positional arguments, else "This command requires ... argument(s)."
Status RequireArguments(const cmdline::Context& context, std::size_t count);
// The argument as a signed decimal integer, else the usage error `message_id`.
Result<std::int64_t> IdArgument(const cmdline::Context& context, std::size_t index,
                                std::string_view message_id);

// Unless `forced`, asks the question: true to go on; false when the answer was no ("Aborted."
// is printed then); the prompt's error (no answer to read) as an exit error with code 1.
Result<bool> ConfirmUnlessForced(sdk::terminal::UI& ui, bool forced,
                                 std::string_view question_id, const i18n::Fields& fields = {});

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
