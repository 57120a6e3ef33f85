// catalog templates: the console's application templates.
#include "commands/catalog/templates.h"

#include <string>
#include <vector>

#include "api/models/console.h"
#include "api/repositories/console_repositories.h"
#include "api/repositories/repository_locator.h"
#include "commands/catalog/template_kit.h"
#include "commands/kit/requirements.h"
#include "commands/shared_services.h"
#include "runtime/core_i18n/i18n.h"
#include "runtime/error_kinds/errors.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::commands::catalog {
namespace {

using sdk::terminal::EntityNameColor;

class Templates final : public Command {
 public:
  explicit Templates(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& ui = services_.UI();
    ui.Say(i18n::T("Listing templates..."));
    auto templates = services_.Locator().TemplateRepository().Templates();
    if (!templates) return Fail(templates.error());
    ui.Ok();
    const bool descriptions = context.Bool("d");
    std::vector<std::string> headers{
        i18n::T("ID"),      i18n::T("Name"),           i18n::T("Provider"),
        i18n::T("Version"), i18n::T("Default Memory"), i18n::T("Categories"),
        i18n::T("Type")};
    if (descriptions) headers.push_back(i18n::T("Description"));
    auto table = ui.Table(std::move(headers));
    for (const models::Template& item : *templates) {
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

constexpr command_registry::FlagDefinition kTemplatesFlags[] = {
    {.Name = "d",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Show the description of each template"},
};

constexpr CommandDefinition kTemplates = {
    .Metadata = {.Namespace = "catalog",
                 .Name = "templates",
                 .Description = "View templates",
                 .Usage = "${COMMAND_NAME} catalog templates [-d]",
                 .Flags = kTemplatesFlags,
                 .Fixed = command_registry::kFixedUsage},
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<Templates>,
};

}  // namespace zt::commands::catalog
