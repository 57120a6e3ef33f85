// catalog template: one application template of the console in detail.
#include <string>
#include <vector>

#include "api/models/console.h"
#include "api/repositories/console_repositories.h"
#include "api/repositories/repository_locator.h"
#include "commands/catalog/template_kit.h"
#include "commands/catalog/templates.h"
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

// Blank names are left out so that the joined text has no empty entries: "a", " " and "b" become
// "a, b". Trimming serves the test only; a kept name is stored as it came.
std::vector<std::string> TemplateServices(const api::models::Template& item) {
  std::vector<std::string> names;
  for (const api::models::TemplateServiceSummary& service : item.Services) {
    if (!toolkit::Trim(service.Name).empty()) names.push_back(service.Name);
  }
  return names;
}

class Template final : public Command {
 public:
  explicit Template(SharedServices& services) : services_(services) {}

  // The "Getting..." line is printed before the lookup, and the same fields fill the not-found
  // message, so both show the id in the same colour.
  Status Run(cmdline::Context& context) override {
    const std::string id = context.Arg(0);
    auto& ui = services_.UI();
    const runtime::i18n::Fields fields{{"TemplateID", EntityNameColor(id)}};
    ui.Say(
        runtime::i18n::T("Getting detailed information of template '{{.TemplateID}}'...", fields));
    auto found = services_.Locator().TemplateRepository().TemplateById(id);
    if (!found) return Fail(found.error());
    // Two levels are checked: the outer result is a failed lookup, the inner one a lookup that
    // worked but found no such template. Only after both is the double dereference below valid,
    // and the item refers into the result, which must stay alive until the table is filled.
    if (!*found) return Fail(runtime::i18n::T("Template '{{.TemplateID}}' was not found.", fields));
    const api::models::Template& item = **found;

    auto table = ui.Table({"", ""});
    // Adds a row only when the trimmed value has text, so a missing detail leaves no bare label.
    // The view may point into a temporary such as Join's result, which lives until the call ends;
    // the row therefore gets its own string.
    auto add = [&table](std::string_view label, std::string_view value) {
      std::string_view trimmed = toolkit::Trim(value);
      if (!trimmed.empty()) table->Add({runtime::i18n::T(label), std::string(trimmed)});
    };
    add("ID:", item.Id);
    add("Name:", item.Name);
    add("Description:", item.Description);
    add("Provider:", TemplateProvider(item));
    add("Version:", TemplateVersion(item));
    add("Default Memory Size:", TemplateMemorySize(item));
    add("Categories:", toolkit::Join(item.Categories, ", "));
    add("Type:", item.Type);
    add("Runtime Template ID:", item.RuntimeTemplateId);
    add("Document URL:", item.DocURL);
    add("Services:", toolkit::Join(TemplateServices(item), ", "));
    table->Print();
    ui.Say("");
    return {};
  }

 private:
  SharedServices& services_;
};

// Built on demand instead of being a constant, because the text is translated and includes the
// coloured listing command.
std::string TemplateUsage() {
  return runtime::i18n::T(
      "${COMMAND_NAME} catalog template TEMPLATE_ID\n\nTEMPLATE_ID is required. Use "
      "'{{.Command}}' to view all of the template IDs.",
      {{"Command", TemplatesCommand()}});
}

}  // namespace

// Exactly(1) is what lets Run read argument 0 without a check, since the frame tests the count
// first.
constexpr CommandDefinition kTemplate = {
    .Metadata = {.Namespace = "catalog",
                 .Name = "template",
                 .Description = "View the details of a specified template",
                 .MakeUsage = &TemplateUsage},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<Template>,
};

}  // namespace zt::commands::catalog
