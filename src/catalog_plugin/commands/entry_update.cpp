/*
 * Updates an existing catalog entry from the JSON given with -c. Run requires an ID and a login,
 * reads the body, and hands both to the repository's Update, reporting success only when that
 * succeeds.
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

class EntryUpdate final : public kit::CatalogCommand {
 public:
  Status Run(cmdline::Context& line) override {
    if (line.Args().empty() || line.Args()[0].empty()) return Fail(errors::ErrMissingEntryID());
    const std::string& id = line.Args()[0];
    if (auto ready = kit::CheckLogin(*context_); !ready) return ready;
    bool global = line.Bool("global");
    // Read before the progress line, so a body that cannot be read ends the run with no update
    // announced or sent.
    auto body = kit::readEntryBody(line.String("c"));
    if (!body) return Fail(body.error());
    ui_->Say(T("Updating an exisiting catalog entry..."));
    // The body is passed on as read. The current entry is not fetched or merged with it, so
    // nothing here fills in members that the JSON leaves out.
    if (auto updated = repository_->Update(id, *body, global); !updated) return updated;
    ui_->Ok();
    ui_->Say(T("Successfully updated the catalog entry."));
    return {};
  }
};

}  // namespace

constexpr FlagDefinition kEntryUpdateFlags[] = {kit::kParametersFlag, kit::kGlobalFlag};

constexpr CommandDefinition kEntryUpdate = {
    .Namespace = "catalog",
    .Name = "entry-update",
    .Description = "Update an existing catalog entry(catalog admin or editor of an account only)",
    .Usage = "${BINARY_NAME} entry-update ID [-c PARAMETERS_AS_JSON] [--global]",
    .Flags = kEntryUpdateFlags,
    .Make = &Make<EntryUpdate>,
};

}  // namespace zt::catalog_plugin::commands
