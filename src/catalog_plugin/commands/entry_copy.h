// catalog entry-copy: a copy of an entry under a new ID and name, optionally with another
// provider, provider e-mail address and parent.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "catalog_plugin/command/command.h"

namespace zt::catalog_plugin::commands {

struct EntryCopyFields {
  std::string name;
  std::string id;
  std::string parentID;
  std::string providerName;
  std::string providerEmail;
};

std::unique_ptr<command::Command> NewEntryCopy();

// Whether the whole text is an e-mail address by the pattern the catalog has always used.
bool IsEmailAddress(std::string_view text);

}  // namespace zt::catalog_plugin::commands
