#include "catalog_plugin/commands/entry_delete.h"

#include "catalog_plugin/commands/shared/catalog_command.h"
#include "catalog_plugin/commands/shared/prerequisites.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "cmdline/context.h"
#include "sdk/terminal/ui.h"

namespace zt::catalog_plugin::commands {
namespace {

using i18n::T;

class EntryDelete final : public shared::CatalogCommand {
 public:
  command::CommandMetadata GetMetadata() override {
    return {
        "catalog",
        "entry-delete",
        T("Delete a catalog entry(catalog admin of an account only)"),
        "${BINARY_NAME} entry-delete ID [--global]",
        {cmdline::BoolFlag("global", T("Operate in global scope"))},
    };
  }

  Status Run(cmdline::Context& line) override {
    if (line.Args().empty() || line.Args()[0].empty()) return Fail(errors::ErrMissingEntryID());
    const std::string& id = line.Args()[0];
    if (auto ready = shared::CheckLogin(*context_); !ready) return ready;
    bool global = line.Bool("global");
    ui_->Say(T("Deleting the catalog entry..."));
    if (auto deleted = repository_->Delete(id, global); !deleted) return deleted;
    ui_->Ok();
    ui_->Say(T("Successfully deleted the catalog entry."));
    return {};
  }
};

}  // namespace

std::unique_ptr<command::Command> NewEntryDelete() { return std::make_unique<EntryDelete>(); }

}  // namespace zt::catalog_plugin::commands
