#include "commands/catalog/templates.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/repositories/console_repositories.h"
#include "api/repositories/domain_repository.h"
#include "api/repositories/repository_locator.h"
#include "runtime/cf_executor/cf_executor.h"
#include "commands/kit/requirements.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/core_i18n/i18n.h"
#include "api/models/console.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::commands::catalog {
namespace {

using sdk::terminal::EntityNameColor;

Error SharedDomainsFailed(const Error& cause) {
  return Error(i18n::T("An error occurred when query shared domains. Error: {{.Error}}",
                       {{"Error", cause.message()}}));
}

// Where a template comes from, by its first tag that says so.
std::string TemplateProvider(const models::Template& item) {
  for (const std::string& tag : item.SystemTags) {
    if (tag == "qelt_created") return "Qelt";
    if (tag.ends_with("community")) return i18n::T("Community");
  }
  return "";
}

// The version with a Beta or Experimental label from the tags, unless the version already
// says so itself; the last tag that carries a label wins.
std::string TemplateVersion(const models::Template& item) {
  const std::string lower = toolkit::ToLowerASCII(item.Version);
  if (lower.find("beta") != std::string::npos ||
      lower.find("experimental") != std::string::npos) {
    return item.Version;
  }
  std::string label;
  for (const std::string& tag : item.SystemTags) {
    if (tag.ends_with("beta")) {
      label = i18n::T("Beta");
    } else if (tag.ends_with("experimental")) {
      label = i18n::T("Experimental");
    }
  }
  return label.empty() ? item.Version : item.Version + " " + label;
}

std::string TemplateMemorySize(const models::Template& item) {
  if (item.DefaultMemoryInMB < 1) return "";
  return std::to_string(item.DefaultMemoryInMB) + "MB";
}

std::vector<std::string> TemplateServices(const models::Template& item) {
  std::vector<std::string> names;
  for (const models::TemplateServiceSummary& service : item.Services) {
    if (!toolkit::Trim(service.Name).empty()) names.push_back(service.Name);
  }
  return names;
}

std::string TemplatesCommand() {
  return sdk::terminal::CommandColor("${COMMAND_NAME} catalog templates");
}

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
    std::vector<std::string> headers{i18n::T("ID"),      i18n::T("Name"),
                                     i18n::T("Provider"), i18n::T("Version"),
                                     i18n::T("Default Memory"), i18n::T("Categories"),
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

class Template final : public Command {
 public:
  explicit Template(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    const std::string id = context.Arg(0);
    auto& ui = services_.UI();
    const i18n::Fields fields{{"TemplateID", EntityNameColor(id)}};
    ui.Say(i18n::T("Getting detailed information of template '{{.TemplateID}}'...", fields));
    auto found = services_.Locator().TemplateRepository().TemplateById(id);
    if (!found) return Fail(found.error());
    if (!*found) return Fail(i18n::T("Template '{{.TemplateID}}' was not found.", fields));
    const models::Template& item = **found;

    auto table = ui.Table({"", ""});
    auto add = [&table](std::string_view label, std::string_view value) {
      std::string_view trimmed = toolkit::Trim(value);
      if (!trimmed.empty()) table->Add({i18n::T(label), std::string(trimmed)});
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

class TemplateRun final : public Command {
 public:
  explicit TemplateRun(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string id = context.Arg(0);
    const std::string app = context.Arg(1);
    auto& ui = services_.UI();
    ui.Say(i18n::T(
        "Creating application '{{.AppName}}' based on the template '{{.TemplateID}}'...",
        {{"AppName", EntityNameColor(app)}, {"TemplateID", EntityNameColor(id)}}));

    models::AppCreateFromTemplateParams params;
    params.Name = app;
    params.Description = context.String("desc");
    // A host given empty on the command line stays empty.
    params.Host = context.IsSet("n") ? context.String("n") : app;
    auto domain = context.IsSet("d") ? FindDomain(context.String("d")) : DefaultDomain();
    if (!domain) return Fail(domain.error());
    params.DomainGuid = std::move(*domain);
    params.SpaceGuid = config.SpaceFields().GUID;

    auto created = services_.Locator().TemplateRepository().CreateAppFromTemplate(id, params);
    if (!created) return Fail(created.error());
    ui.Say(i18n::T("\nThe application guid is: {{.AppGuid}}.\n", {{"AppGuid", *created}}));
    return services_.Executor().Invoke({context.Bool("no-start") ? "app" : "start", app});
  }

 private:
  Result<std::string> DefaultDomain() {
    auto shared = services_.Locator().DomainRepository().ListSharedDomains();
    if (!shared) {
      return Fail(SharedDomainsFailed(shared.error()));
    }
    if (shared->empty()) return Fail(i18n::T("Default domain was not found."));
    return shared->front().Guid;
  }

  // A private domain of the targeted org wins over a shared one of the same name.
  Result<std::string> FindDomain(const std::string& name) {
    auto& domains = services_.Locator().DomainRepository();
    auto found = domains.PrivateDomainByNameOfCurrentOrg(name);
    if (!found) {
      return Fail(i18n::T("An error occurred when query private domains. Error: {{.Error}}",
                          {{"Error", found.error().message()}}));
    }
    if (!*found) {
      found = domains.SharedDomainByName(name);
      if (!found) {
        return Fail(SharedDomainsFailed(found.error()));
      }
    }
    if (!*found) {
      return Fail(i18n::T("Domain {{.Domain}} was not found.", {{"Domain", EntityNameColor(name)}}));
    }
    return (*found)->Guid;
  }

  SharedServices& services_;
};

std::string TemplateUsage() {
  return i18n::T(
      "${COMMAND_NAME} catalog template TEMPLATE_ID\n\nTEMPLATE_ID is required. Use "
      "'{{.Command}}' to view all of the template IDs.",
      {{"Command", TemplatesCommand()}});
}

std::string TemplateRunUsage() {
  return i18n::T(
      "${COMMAND_NAME} catalog template-run TEMPLATE_ID APP_NAME [-n HOSTNAME] [-d DOMAIN] "
      "[--desc DESCRIPTION] [--no-start]\n\nTEMPLATE_ID is required. Use '{{.Command}}' to "
      "view all of the template IDs.",
      {{"Command", TemplatesCommand()}});
}

}  // namespace

constexpr command_registry::FlagDefinition kTemplatesFlags[] = {
    {.Name = "d",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Show the description of each template"},
};

constexpr CommandDefinition kTemplates = {
    .Position = 7,
    .Metadata = {.Namespace = "catalog",
                 .Name = "templates",
                 .Description = "View templates",
                 .Usage = "${COMMAND_NAME} catalog templates [-d]",
                 .Flags = kTemplatesFlags,
                 .Fixed = command_registry::kFixedUsage},
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<Templates>,
};

constexpr CommandDefinition kTemplate = {
    .Position = 8,
    .Metadata = {.Namespace = "catalog",
                 .Name = "template",
                 .Description = "View the details of a specified template",
                 .MakeUsage = &TemplateUsage},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &Make<Template>,
};

constexpr command_registry::FlagDefinition kTemplateRunFlags[] = {
    {.Name = "n", .Kind = cmdline::FlagKind::kString, .Usage = "Hostname of the CF application"},
    {.Name = "d", .Kind = cmdline::FlagKind::kString, .Usage = "Domain of the CF application"},
    {.Name = "desc",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Description of the CF application"},
    {.Name = "no-start",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Do not start the CF application after creating"},
};

constexpr CommandDefinition kTemplateRun = {
    .Position = 9,
    .Metadata = {.Namespace = "catalog",
                 .Name = "template-run",
                 .Description = "Create application based on the specified template",
                 .MakeUsage = &TemplateRunUsage,
                 .Flags = kTemplateRunFlags},
    .Arguments = Exactly(2),
    .Requirements = {.SpaceTargeted = true},
    .Make = &Make<TemplateRun>,
};

}  // namespace zt::commands::catalog
