// catalog templates: the console's application templates.
#include "commands/catalog/templates.h"

#include <string>
#include <vector>

#include "api/models/console.h"
#include "api/repositories/console_repositories.h"
#include "api/repositories/repository_locator.h"
#include "commands/catalog/template_kit.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::commands::catalog {
namespace {

using sdk::terminal::EntityNameColor;

// Fetches all templates in one call and prints one table row for each, in the order received. The
// provider, version and memory cells come from the same helpers as the detail view.
class Templates final : public Command {
 public:
  explicit Templates(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& ui = services_.UI();
    ui.Say(runtime::i18n::T("Listing templates..."));
    auto templates = services_.Locator().TemplateRepository().Templates();
    // A failed fetch returns before the OK line, so OK appears only once the templates are here.
    if (!templates) return Fail(templates.error());
    ui.Ok();
    // Read once and used twice, for the header and for each row, so the two cannot disagree.
    const bool descriptions = context.Bool("d");
    // The order here must match the row built in the loop, as cells are paired with headers by
    // position alone. There are seven columns, or eight with -d, where the description comes last
    // in both.
    std::vector<std::string> headers{runtime::i18n::T("ID"),
                                     runtime::i18n::T("Name"),
                                     runtime::i18n::T("Provider"),
                                     runtime::i18n::T("Version"),
                                     runtime::i18n::T("Default Memory"),
                                     runtime::i18n::T("Categories"),
                                     runtime::i18n::T("Type")};
    if (descriptions) headers.push_back(runtime::i18n::T("Description"));
    // The headers are moved into the table, so the vector must not be used after this line.
    auto table = ui.Table(std::move(headers));
    for (const api::models::Template& item : *templates) {
      // Empty values stay as empty cells to keep the later columns in place: a default memory of 0
      // gives "" and the categories still fall under their own header. The detail view drops such
      // entries instead.
      std::vector<std::string> row{item.Id,
                                   item.Name,
                                   TemplateProvider(item),
                                   TemplateVersion(item),
                                   TemplateMemorySize(item),
                                   toolkit::Join(item.Categories, ", "),
                                   item.Type};
      if (descriptions) row.push_back(item.Description);
      table->Add(row);
    }
    table->Print();
    ui.Say("");
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Here "d" is a switch without a value, while in template-run the same letter takes a domain name.
constexpr runtime::command_registry::FlagDefinition kTemplatesFlags[] = {
    {.Name = "d",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Show the description of each template"},
};

// No argument rule is set, so the default one accepts any count. The constant is visible to other
// files through its extern declaration in templates.h.
constexpr CommandDefinition kTemplates = {
    .Metadata = {.Namespace = "catalog",
                 .Name = "templates",
                 .Description = "View templates",
                 .Usage = "${COMMAND_NAME} catalog templates [-d]",
                 .Flags = kTemplatesFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<Templates>,
};

}  // namespace zt::commands::catalog
