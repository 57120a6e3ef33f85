// The cancel or delete of one object given by its id, which several sk commands run alike.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "cmdline/context.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::kit {

// The texts of a command that cancels or deletes one object given by its id, named in them by
// `id_field`.
struct RemovalTexts {
  std::string_view id_usage;
  std::string_view question;
  std::string_view done;
  std::string_view failed;          // ends in a line break
  std::string_view not_found = {};  // empty: a missing object is one more failure
  int not_found_code = 2;
  std::string_view id_field = "ID";  // the placeholder name the texts give the id
};
// One argument, its id, the question unless -f, the removal, then "OK" and the done text.
Status RunRemoval(const cmdline::Context& context, sdk::terminal::UI& ui, const RemovalTexts& texts,
                  const std::function<Status(std::int64_t)>& remove);

}  // namespace zt::infra_plugin::commands::kit
