#include "catalog_plugin/commands/entry_update.h"

#include <nlohmann/json.hpp>

#include "catalog_plugin/commands/shared/catalog_command.h"
#include "catalog_plugin/commands/shared/entry_body.h"
#include "catalog_plugin/commands/shared/prerequisites.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "cmdline/context.h"
#include "sdk/terminal/ui.h"

namespace zt::catalog_plugin::commands {
namespace {

using i18n::T;

class EntryUpdate final : public shared::CatalogCommand {
 public:
  command::CommandMetadata GetMetadata() override {
    return {
        "catalog",
        "entry-update",
        T("Update an existing catalog entry(catalog admin or editor of an account only)"),
        "${BINARY_NAME} entry-update ID [-c PARAMETERS_AS_JSON] [--global]",
        {
            shared::ParametersFlag(),
            cmdline::BoolFlag("global", T("Operate in global scope")),
        },
    };
  }

  Status Run(cmdline::Context& line) override {
    if (line.Args().empty() || line.Args()[0].empty()) return Fail(errors::ErrMissingEntryID());
    const std::string& id = line.Args()[0];
    if (auto ready = shared::CheckLogin(*context_); !ready) return ready;
    bool global = line.Bool("global");
    auto body = shared::readEntryBody(line.String("c"));
    if (!body) return Fail(body.error());
    ui_->Say(T("Updating an exisiting catalog entry..."));
    if (auto updated = repository_->Update(id, *body, global); !updated) return updated;
    ui_->Ok();
    ui_->Say(T("Successfully updated the catalog entry."));
    return {};
  }
};

}  // namespace

std::unique_ptr<command::Command> NewEntryUpdate() { return std::make_unique<EntryUpdate>(); }

}  // namespace zt::catalog_plugin::commands
