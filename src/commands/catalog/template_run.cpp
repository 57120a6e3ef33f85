// catalog template-run: a Cloud Foundry application made from an application template of
// the console.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/console.h"
#include "api/repositories/console_repositories.h"
#include "api/repositories/domain_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/catalog/template_kit.h"
#include "commands/catalog/templates.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/cf_executor/cf_executor.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::commands::catalog {
namespace {

using sdk::terminal::EntityNameColor;

// Shared by both domain lookups below, so a failed query of the shared domains reads the same with
// or without -d.
Error SharedDomainsFailed(const Error& cause) {
  return Error(runtime::i18n::T("An error occurred when query shared domains. Error: {{.Error}}",
                                {{"Error", cause.message()}}));
}

// Creates the application in one request to the template repository, then hands over to the Cloud
// Foundry tool. Everything that can be looked up is settled before that request, so an unknown
// domain ends the command with no application made.
class TemplateRun final : public Command {
 public:
  explicit TemplateRun(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string id = context.Arg(0);
    const std::string app = context.Arg(1);
    auto& ui = services_.UI();
    ui.Say(runtime::i18n::T(
        "Creating application '{{.AppName}}' based on the template '{{.TemplateID}}'...",
        {{"AppName", EntityNameColor(app)}, {"TemplateID", EntityNameColor(id)}}));

    api::models::AppCreateFromTemplateParams params;
    params.Name = app;
    params.Description = context.String("desc");
    // A host given empty on the command line stays empty.
    params.Host = context.IsSet("n") ? context.String("n") : app;
    // Whether -d was given decides, not its value: an empty -d still goes to FindDomain and does
    // not fall back to the default. Both ways yield a domain GUID or an error that ends the run.
    auto domain = context.IsSet("d") ? FindDomain(context.String("d")) : DefaultDomain();
    if (!domain) return Fail(domain.error());
    params.DomainGuid = std::move(*domain);
    // The space comes from the configuration; the SpaceTargeted requirement is checked before Run.
    params.SpaceGuid = config.SpaceFields().GUID;

    auto created = services_.Locator().TemplateRepository().CreateAppFromTemplate(id, params);
    if (!created) return Fail(created.error());
    // The result of a successful creation is the new application's GUID, which is shown before the
    // tool runs.
    ui.Say(runtime::i18n::T("\nThe application guid is: {{.AppGuid}}.\n", {{"AppGuid", *created}}));
    // For an application "web" the tool gets "start web", or "app web" with --no-start. Its status
    // becomes the command's own, so the command can fail here although the application already
    // exists.
    return services_.Executor().Invoke({context.Bool("no-start") ? "app" : "start", app});
  }

 private:
  // Takes the first shared domain in the order the repository lists them, so that order decides
  // the default. An empty list is an error, which also keeps front() valid.
  Result<std::string> DefaultDomain() {
    auto shared = services_.Locator().DomainRepository().ListSharedDomains();
    if (!shared) {
      return Fail(SharedDomainsFailed(shared.error()));
    }
    if (shared->empty()) return Fail(runtime::i18n::T("Default domain was not found."));
    return shared->front().Guid;
  }

  // A private domain of the targeted org wins over a shared one of the same name.
  Result<std::string> FindDomain(const std::string& name) {
    auto& domains = services_.Locator().DomainRepository();
    auto found = domains.PrivateDomainByNameOfCurrentOrg(name);
    // A failed private lookup ends the search instead of moving on to the shared domains, because
    // a private domain of that name might exist unseen.
    if (!found) {
      return Fail(
          runtime::i18n::T("An error occurred when query private domains. Error: {{.Error}}",
                           {{"Error", found.error().message()}}));
    }
    // No private match is a success with an empty value, and only then is the shared lookup made.
    // Its result replaces the first one, so the check after this block covers both lookups.
    if (!*found) {
      found = domains.SharedDomainByName(name);
      if (!found) {
        return Fail(SharedDomainsFailed(found.error()));
      }
    }
    if (!*found) {
      return Fail(runtime::i18n::T("Domain {{.Domain}} was not found.",
                                   {{"Domain", EntityNameColor(name)}}));
    }
    // The first dereference opens the result and the second the domain inside it; the checks above
    // have made sure both are there.
    return (*found)->Guid;
  }

  SharedServices& services_;
};

// A function and not a constant text, since the listing command is coloured and put in when the
// usage is asked for.
std::string TemplateRunUsage() {
  return runtime::i18n::T(
      "${COMMAND_NAME} catalog template-run TEMPLATE_ID APP_NAME [-n HOSTNAME] [-d DOMAIN] "
      "[--desc DESCRIPTION] [--no-start]\n\nTEMPLATE_ID is required. Use '{{.Command}}' to "
      "view all of the template IDs.",
      {{"Command", TemplatesCommand()}});
}

}  // namespace

// The usage texts do not mention defaults: without "n" the host is the application name, and
// without "d" the first shared domain is used.
constexpr runtime::command_registry::FlagDefinition kTemplateRunFlags[] = {
    {.Name = "n", .Kind = cmdline::FlagKind::kString, .Usage = "Hostname of the CF application"},
    {.Name = "d", .Kind = cmdline::FlagKind::kString, .Usage = "Domain of the CF application"},
    {.Name = "desc",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Description of the CF application"},
    {.Name = "no-start",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Do not start the CF application after creating"},
};

// Exactly(2) guarantees the template id and application name that Run reads as arguments 0 and 1.
constexpr CommandDefinition kTemplateRun = {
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
