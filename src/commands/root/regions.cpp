/*
 * Prints a table of regions, read from the targeted endpoint when one is configured and from the
 * public list otherwise. Run chooses the source by asking the configuration for an endpoint,
 * returns a prefixed error if the look-up fails, and hands the list to printResponse. The command
 * takes no arguments, and its definition is reused for the older two-word name, so both names run
 * the same class.
 */
#include "commands/root/regions.h"

#include <vector>

#include "api/repositories/region_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::root {
namespace {

class Regions final : public Command {
 public:
  explicit Regions(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& ui = services_.UI();
    auto& repository = services_.Locator().RegionRepository();
    Result<std::vector<api::models::Region>> regions;
    // A missing endpoint is a warning and not an error, so the command is usable before an
    // endpoint has been set.
    if (services_.Config().HasAPIEndpoint()) {
      ui.Say(runtime::i18n::T("Listing regions...\n"));
      regions = repository.Regions();
      if (!regions)
        return Fail(runtime::i18n::T("Could not get regions: ") + regions.error().message());
    } else {
      ui.Warn(runtime::i18n::T("No api endpoint set."));
      ui.Say(runtime::i18n::T("Listing public regions...\n"));
      regions = repository.PublicRegions();
      if (!regions) {
        return Fail(runtime::i18n::T("Could not get public regions: ") + regions.error().message());
      }
    }
    // Both branches return on failure, so the result holds a value here and may be dereferenced.
    printResponse(*regions);
    return {};
  }

 private:
  void printResponse(const std::vector<api::models::Region>& regions) {
    auto& ui = services_.UI();
    // An empty list gets a sentence instead of a table that has only its header row.
    if (regions.empty()) {
      ui.Say(runtime::i18n::T("No regions were found.\n"));
      return;
    }
    auto table = ui.Table({runtime::i18n::T("Name"), runtime::i18n::T("Geolocation"),
                           runtime::i18n::T("Customer"), runtime::i18n::T("Deployment"),
                           runtime::i18n::T("Domain"), runtime::i18n::T("CF API Endpoint"),
                           runtime::i18n::T("Type")});
    // The seven cells must stay in the order of the seven headers above, since they are matched by
    // position.
    for (const auto& region : regions) {
      table->Add({region.Name, region.Geolocation.DisplayName, region.Customer.DisplayName,
                  region.Deployment.DisplayName, region.Domain, region.APIEndpoint, region.Type});
    }
    table->Print();
  }

  SharedServices& services_;
};

}  // namespace

constexpr CommandDefinition kRegions = {
    .Metadata = {.Name = "regions",
                 .Description = "List all the regions",
                 .Usage = "${COMMAND_NAME} regions"},
    .Arguments = Exactly(0),
    .Make = &Make<Regions>,
};

// The hidden old name "network regions".
constexpr CommandDefinition kNetworkRegions = OldName("network", "regions", kRegions);

}  // namespace zt::commands::root
