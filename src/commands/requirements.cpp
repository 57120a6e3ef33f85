/*
 * Checks whether the session meets the conditions a command states. Widen first adds the
 * conditions that the stated ones imply, then Check tests them from the most basic to the most
 * specific and returns the first one unmet. The free functions are shorthands for common
 * combinations and go through the same Check.
 */
#include "commands/requirements.h"

#include <string>
#include <string_view>

#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "toolkit/product.h"

namespace zt::commands {
namespace {

// The hint's command: the CLI name and the words, in the command colour.
std::string HintCommand(std::string_view words) {
  // The words must start with a space, as nothing is put between them and the CLI name: "zt" and "
  // login" give "zt login".
  return sdk::terminal::CommandColor(toolkit::CLIName() + std::string(words));
}

runtime::i18n::Fields Hint(std::string_view words) { return {{"Command", HintCommand(words)}}; }

// The conditions a set flag implies, added in this order so that each step sees the
// flags the earlier steps set.
Requirements Widen(Requirements r) {
  // A resource group needs both an account and a token. From this flag alone, the lines below go
  // on to set login, then the endpoint, and finally the resource service.
  if (r.ResourceGroupTargeted) r.HasAccount = r.HasIAMToken = true;
  if (r.HasIAMToken) r.IsLoggedIn = true;
  if (r.HasAccount) r.IsLoggedIn = true;
  // Must stand before the OrgTargeted line: a space sets org, org sets login, and login sets the
  // endpoint. In the reverse order a space would not lead to the login check.
  if (r.SpaceTargeted) r.OrgTargeted = true;
  if (r.OrgTargeted) r.IsLoggedIn = true;
  if (r.IsLoggedIn) r.HasAPIEndpoint = true;
  if (r.ResourceGroupTargeted) r.ResourceServiceEnabled = true;
  return r;
}

}  // namespace

std::string NotLoggedInText() {
  return runtime::i18n::T("Not logged in. Use '{{.Command}}' to log in.", Hint(" login"));
}

Status Requirements::Check(const core_config::Reader& config) const {
  // Works on a widened copy, so the caller's record keeps only the flags it stated.
  const Requirements r = Widen(*this);
  if (r.HasAPIEndpoint && !config.HasAPIEndpoint()) {
    return Fail(runtime::i18n::T("No API endpoint set. Use '{{.Command}}' to set an endpoint.",
                                 Hint(" api")));
  }
  if (r.ResourceServiceEnabled) {
    std::string cloud = config.CloudName();
    // Tested before login, so a user on another cloud is not told to log in for an operation that
    // would be refused anyway. The names must match exactly.
    if (cloud != "zantrel" && cloud != "staging") {
      return Fail(runtime::i18n::T("The operation is not supported in your targeted environment."));
    }
  }
  if (r.IsLoggedIn && !config.IsLoggedIn()) {
    return Fail(NotLoggedInText());
  }
  if (r.HasIAMToken && config.IAMToken().empty()) {
    return Fail(runtime::i18n::T("The operation is not supported: IAM token is required."));
  }
  if (r.HasAccount && !config.HasAccount()) {
    return Fail(runtime::i18n::T("No account targeted. Use '{{.Command}}' to target an account.",
                                 Hint(" target -c ACCOUNT_ID")));
  }
  if (r.OrgTargeted && !config.HasOrganization()) {
    // With both missing, one hint covers org and space, which saves the user a second failed run.
    if (r.SpaceTargeted) {
      return Fail(runtime::i18n::T(
          "No org and space targeted. Use '{{.Command}}' to target an org and space.",
          Hint(" target -o ORG -s SPACE")));
    }
    return Fail(runtime::i18n::T("No org targeted. Use '{{.Command}}' to target an org.",
                                 Hint(" target -o ORG")));
  }
  // An org is targeted by now, since a space implies the org check above, so the hint asks for the
  // space alone.
  if (r.SpaceTargeted && !config.HasSpace()) {
    return Fail(runtime::i18n::T("No space targeted. Use '{{.Command}}' to target a space.",
                                 Hint(" target -s SPACE")));
  }
  if (r.ResourceGroupTargeted && !config.HasResourceGroup()) {
    return Fail(runtime::i18n::T(
        "No resource group targeted. Use '{{.Command}}' to target a resource group.",
        Hint(" target -g RESOURCE_GROUP")));
  }
  return {};
}

Status CheckRequirements(const core_config::Reader& config, Requirements requirements) {
  return requirements.Check(config);
}

Status CheckAccountAndIAM(const core_config::Reader& config) {
  return CheckRequirements(config, {.HasIAMToken = true, .HasAccount = true});
}

Status CheckResourceGroup(const core_config::Reader& config) {
  return CheckRequirements(config, {.ResourceGroupTargeted = true});
}

Status CheckSpaceAndResourceGroup(const core_config::Reader& config) {
  // When both are missing, the space is reported first, because Check tests it before the resource
  // group. The initializers have to follow the order of the fields in Requirements.
  return CheckRequirements(config, {.ResourceGroupTargeted = true, .SpaceTargeted = true});
}

}  // namespace zt::commands
