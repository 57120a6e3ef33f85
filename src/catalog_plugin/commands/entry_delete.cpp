/*
 * Deletes the catalog entry named by the first argument. Run requires an ID and a login before it
 * calls the repository, and reports success only once Delete has succeeded.
 */
#include "catalog_plugin/commands/command_rows.h"
#include "catalog_plugin/commands/kit/catalog_command.h"
#include "catalog_plugin/commands/kit/flags.h"
#include "catalog_plugin/commands/kit/prerequisites.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "cmdline/context.h"
#include "sdk/terminal/ui.h"

namespace zt::catalog_plugin::commands {
namespace {

using i18n::T;

class EntryDelete final : public kit::CatalogCommand {
 public:
  Status Run(cmdline::Context& line) override {
    // An empty ID is refused like a missing one, so Delete is not called without an ID. Arguments
    // after the first are ignored: "entry-delete a b" deletes only "a".
    if (line.Args().empty() || line.Args()[0].empty()) return Fail(errors::ErrMissingEntryID());
    const std::string& id = line.Args()[0];
    if (auto ready = kit::CheckLogin(*context_); !ready) return ready;
    bool global = line.Bool("global");
    ui_->Say(T("Deleting the catalog entry..."));
    // A failed delete returns its status unchanged, after the progress line but before OK.
    if (auto deleted = repository_->Delete(id, global); !deleted) return deleted;
    ui_->Ok();
    ui_->Say(T("Successfully deleted the catalog entry."));
    return {};
  }
};

}  // namespace

constexpr FlagDefinition kEntryDeleteFlags[] = {kit::kGlobalFlag};

constexpr CommandDefinition kEntryDelete = {
    .Namespace = "catalog",
    .Name = "entry-delete",
    .Description = "Delete a catalog entry(catalog admin of an account only)",
    .Usage = "${BINARY_NAME} entry-delete ID [--global]",
    .Flags = kEntryDeleteFlags,
    .Make = &Make<EntryDelete>,
};

}  // namespace zt::catalog_plugin::commands
