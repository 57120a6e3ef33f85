// "sk firewall edit": the rules of one firewall edited in a file and submitted after a yes.
#include "cmdline/app.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_plugin/commands/firewall/firewall_command.h"
#include "infra_plugin/commands/firewall/rule_file.h"
#include "infra_plugin/commands/kit/errors.h"
#include "platform/files.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::firewall {
namespace {

class Edit final : public FirewallCommand {
 public:
  using FirewallCommand::FirewallCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kEdit = {
    .Name = "edit",
    .Description = "Edit firewall rules",
    .Usage = "${COMMAND_NAME} sk firewall edit IDENTIFIER [OPTIONS]",
    .Run = &kit::Run<Edit>,
};

namespace {

using i18n::T;

// The message ids and members of one firewall kind.
template <class Rule>
struct Kind {
  // The four texts are message ids, handed to FailureError unformatted. The views do not own their
  // characters, so they must refer to text that outlives the struct, as string literals do.
  std::string_view read_failure;
  std::string_view editor_failure;
  std::string_view parse_failure;
  std::string_view submit_failure;
  // read and submit are member pointers and need a manager to be called on, while open_editor and
  // parse are plain functions. The shared Rule parameter makes the compiler reject a mix of the
  // two rule types.
  Result<std::vector<Rule>> (managers::FirewallManager::*read)(std::int64_t);
  Result<std::string> (*open_editor)(const std::vector<Rule>&);
  Result<std::vector<Rule>> (*parse)(std::string_view);
  Result<datatypes::Network_Firewall_Update_Request> (managers::FirewallManager::*submit)(
      std::int64_t, const std::vector<Rule>&);
};

// The initializers are positional, so they must follow the member order of Kind. Swapping two of
// the texts would still compile and report the wrong step.
const Kind<datatypes::Network_Vlan_Firewall_Rule> kDedicated{
    "Failed to get dedicated firewall rules for {{.FirewallID}}.\n",
    "Failed to open editor for vlan rules: {{.FirewallID}}.\n",
    "Failed to parse vlan rule file.\n",
    "Failed to edit dedicated firewall rules.\n",
    &managers::FirewallManager::GetDedicatedFirewallRules,
    &OpenEditorForVlanRules,
    &ParseVlanRulefile,
    &managers::FirewallManager::EditDedicatedFirewallRules};

const Kind<datatypes::Network_Component_Firewall_Rule> kStandard{
    "Failed to get standard firewall rules for {{.FirewallID}}.\n",
    "Failed to open editor for component rules:  {{.FirewallID}}.\n",
    "Failed to parse component rule file.\n",
    "Failed to edit standard firewall rules.\n",
    &managers::FirewallManager::GetStandardFirewallRules,
    &OpenEditorForComponentRules,
    &ParseComponentRulefile,
    &managers::FirewallManager::EditStandardFirewallRules};

// Carries the rules through one round trip: read from the service, written to a file for the
// editor, read back, shown, confirmed, parsed and submitted. Each failure returns at once, so the
// submit call is reached only with a file that was accepted and parsed in full.
template <class Rule>
Status EditRules(sdk::terminal::UI& ui, managers::FirewallManager& manager, std::int64_t id,
                 const Kind<Rule>& kind) {
  i18n::Fields fields{{"FirewallID", id}};
  auto rules = (manager.*kind.read)(id);
  if (!rules) return Fail(kit::FailureError(kind.read_failure, fields, rules.error()));
  auto path = kind.open_editor(*rules);
  if (!path) return Fail(kit::FailureError(kind.editor_failure, fields, path.error()));
  auto text = platform::ReadWholeFile(*path);
  // A file the editor removed is no empty rule set: submitting one would drop every rule.
  if (!text && !platform::PathExists(*path)) {
    return Fail(kit::FailureError(kind.editor_failure, fields, text.error()));
  }
  std::string edited = text ? *text : std::string();
  // Shows the text as it was read back, so the question below is about what will be parsed and not
  // about the rules first fetched.
  ui.Say(edited);
  auto yes = ui.Confirm(T("Would you like to submit the rules. Continue?"));
  // No answer at all is an error with exit code 1, unlike a plain no, which prints "Aborted." and
  // ends with success.
  if (!yes) return Fail(cmdline::NewExitError(yes.error().message(), 1));
  if (!*yes) {
    ui.Say(T("Aborted."));
    return {};
  }
  // Parsing follows the confirmation, so a malformed line is reported only after a yes, and then
  // nothing is submitted.
  auto parsed = kind.parse(edited);
  if (!parsed) return Fail(kit::FailureError(kind.parse_failure, {}, parsed.error()));
  auto submitted = (manager.*kind.submit)(id, *parsed);
  if (!submitted) return Fail(kit::FailureError(kind.submit_failure, {}, submitted.error()));
  ui.Ok();
  ui.Say(T("Firewall {{.FirewallID}} was updated.", fields));
  return {};
}

}  // namespace

// The parsed type selects the rule record along with its texts and functions: "vlan" uses the
// dedicated set, any other type the standard one.
Status Edit::Run(cmdline::Context& context) {
  auto id = FirewallIdArgument(context, FirewallManager);
  if (!id) return Fail(id.error());
  if (id->Type == "vlan") return EditRules(UI, FirewallManager, id->Id, kDedicated);
  return EditRules(UI, FirewallManager, id->Id, kStandard);
}

}  // namespace zt::infra_plugin::commands::firewall
