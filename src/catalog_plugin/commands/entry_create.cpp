/*
 * Creates a catalog entry from the JSON given with -c, optionally under a parent. Run accepts no
 * positional arguments, checks the login, reads the body and puts the parent into it, and only
 * then calls Create. A failure at any step ends the run before the next one.
 */
#include <nlohmann/json.hpp>

#include "catalog_plugin/commands/command_rows.h"
#include "catalog_plugin/commands/kit/catalog_command.h"
#include "catalog_plugin/commands/kit/entry_body.h"
#include "catalog_plugin/commands/kit/flags.h"
#include "catalog_plugin/commands/kit/prerequisites.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "cmdline/context.h"
#include "sdk/terminal/ui.h"

namespace zt::catalog_plugin::commands {
namespace {

using i18n::T;

class EntryCreate final : public kit::CatalogCommand {
 public:
  Status Run(cmdline::Context& line) override {
    if (!line.Args().empty()) return Fail(errors::ErrIncorrectUsage());
    if (auto ready = kit::CheckLogin(*context_); !ready) return ready;
    std::string parent = line.String("parent");
    bool global = line.Bool("global");
    auto body = kit::readEntryBody(line.String("c"));
    if (!body) return Fail(body.error());
    // The flag wins over the body: with {"parent_id": "a"} and --parent b, "b" is sent. Without
    // the flag, the body's own "parent_id" is left as it is.
    if (!parent.empty()) {
      // A null body has no member to set: refused rather than sent without its parent.
      if (!body->is_object()) return Fail(errors::ErrParseJSON());
      (*body)["parent_id"] = parent;
    }
    ui_->Say(T("Creating catalog entry..."));
    // The parent goes along as an argument as well as in the body; it is empty when the flag is
    // not given.
    if (auto created = repository_->Create(*body, parent, global); !created) return created;
    ui_->Ok();
    ui_->Say(T("Successfully created the catalog entry."));
    return {};
  }
};

}  // namespace

constexpr FlagDefinition kEntryCreateFlags[] = {
    {.Name = "p, parent", .Kind = cmdline::FlagKind::kString, .Usage = "Parent ID of the object"},
    kit::kParametersFlag,
    kit::kGlobalFlag,
};

constexpr CommandDefinition kEntryCreate = {
    .Namespace = "catalog",
    .Name = "entry-create",
    .Description = "Create a new catalog entry(catalog admin of an account only)",
    .Usage = "${BINARY_NAME} entry-create [-c PARAMETERS_AS_JSON] [-p, --parent PARENT] [--global]",
    .Flags = kEntryCreateFlags,
    .Make = &Make<EntryCreate>,
};

}  // namespace zt::catalog_plugin::commands
