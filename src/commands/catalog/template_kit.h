// What the template commands share: the columns a template shows in the listing and in its
// details, and the listing command named in their usages.
#pragma once

#include <string>

#include "api/models/console.h"

namespace zt::commands::catalog {

// Where a template comes from, by its first tag that says so.
std::string TemplateProvider(const api::models::Template& item);

// The version with a Beta or Experimental label from the tags, unless the version already
// says so itself; the last tag that carries a label wins.
std::string TemplateVersion(const api::models::Template& item);

// The default memory as "<n>MB", empty below one.
std::string TemplateMemorySize(const api::models::Template& item);

// "${COMMAND_NAME} catalog templates" in the command colour.
std::string TemplatesCommand();

}  // namespace zt::commands::catalog
