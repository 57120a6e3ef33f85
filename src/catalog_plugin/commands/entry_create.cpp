#include "catalog_plugin/commands/entry_create.h"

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

class EntryCreate final : public shared::CatalogCommand {
 public:
  command::CommandMetadata GetMetadata() override {
    return {
        "catalog",
        "entry-create",
        T("Create a new catalog entry(catalog admin of an account only)"),
        "${BINARY_NAME} entry-create [-c PARAMETERS_AS_JSON] [-p, --parent PARENT] [--global]",
        {
            cmdline::StringFlag("p, parent", T("Parent ID of the object")),
            shared::ParametersFlag(),
            cmdline::BoolFlag("global", T("Operate in global scope")),
        },
    };
  }

  Status Run(cmdline::Context& line) override {
    if (!line.Args().empty()) return Fail(errors::ErrIncorrectUsage());
    if (auto ready = shared::CheckLogin(*context_); !ready) return ready;
    std::string parent = line.String("parent");
    bool global = line.Bool("global");
    auto body = shared::readEntryBody(line.String("c"));
    if (!body) return Fail(body.error());
    if (!parent.empty()) {
      // A null body has no member to set: refused rather than sent without its parent.
      if (!body->is_object()) return Fail(errors::ErrParseJSON());
      (*body)["parent_id"] = parent;
    }
    ui_->Say(T("Creating catalog entry..."));
    if (auto created = repository_->Create(*body, parent, global); !created) return created;
    ui_->Ok();
    ui_->Say(T("Successfully created the catalog entry."));
    return {};
  }
};

}  // namespace

std::unique_ptr<command::Command> NewEntryCreate() { return std::make_unique<EntryCreate>(); }

}  // namespace zt::catalog_plugin::commands
