// resource service-key-delete: one key of a name deleted, picked by number when several
// share it, after a yes.
#include <vector>

#include "api/repositories/repository_locator.h"
#include "api/repositories/service_key_repository.h"
#include "commands/kit/chooser.h"
#include "commands/kit/flag_texts.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/resource/service_key_kit.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/rest/listing.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using api::models::resource::ServiceKey;
using sdk::terminal::EntityNameColor;

// Finds the keys of the given name, settles on one of them, asks for a yes unless force is set,
// and deletes that key by its ID. One run deletes at most one key, even when several share the
// name. When the user picks from several, the confirmation still follows and shows the ID of the
// picked key.
class ServiceKeyDelete final : public Command {
 public:
  explicit ServiceKeyDelete(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string name = context.Arg(0);
    const bool force = context.Bool("force");
    sdk::terminal::UI& ui = services_.UI();
    auto& repository = services_.Locator().ServiceKeyRepository();
    auto keys = repository.GetKeys(name);
    if (!keys) return Fail(keys.error());
    if (keys->empty()) return Fail(KeyNotFound(name));
    // Index 0 stands when the name has a single key; the empty list was turned away above, so that
    // element exists.
    std::size_t picked = 0;
    if (keys->size() > 1) {
      // Force means no questions, and with several keys a question is the only way to tell which
      // is meant. With two keys of one name a forced run therefore fails and deletes neither.
      if (force) return Fail(runtime::i18n::T("Multiple service keys found."));
      auto chosen = ChooseResourceKey(*keys, ui);
      if (!chosen) return Fail(chosen.error());
      picked = *chosen;
    }
    // The name may be shared, so the ID is what marks the chosen key from here on, in the
    // question, the messages and the deletion.
    const std::string id = (*keys)[picked].ID();
    runtime::i18n::Fields fields{{"Name", EntityNameColor(name)},
                                 {"ID", EntityNameColor(id)},
                                 {"AccountName", EntityNameColor(config.Account().Name)},
                                 {"Username", EntityNameColor(config.Username())}};
    if (!force) {
      auto confirmed = ui.Confirm(
          runtime::i18n::T("Really delete the service key {{.Name}} with ID {{.ID}} ?", fields));
      if (!confirmed) return Fail(confirmed.error());
      // A no is not an error: it warns and returns an empty Status, with no delete request made.
      if (!*confirmed) {
        ui.Warn(runtime::i18n::T("Delete cancelled"));
        return {};
      }
    }
    ui.Say(runtime::i18n::T(
        "Deleting service key {{.Name}} with ID {{.ID}} under account {{.AccountName}} as "
        "{{.Username}}...",
        fields));
    // The success lines depend on this call; a failed deletion returns its own Status before OK is
    // printed.
    if (Status deleted = repository.DeleteKey(id); !deleted) return deleted;
    ui.Ok();
    // The doubled word is the message users and scripts already know.
    ui.Say(runtime::i18n::T("Service key key {{.Name}} with ID {{.ID}} is deleted successfully",
                            fields));
    return {};
  }

 private:
  // Shows the keys as a table and returns the position of the chosen one. Run uses that number
  // directly as an index into the same listing, so the third key must come back as 2.
  static Result<std::size_t> ChooseResourceKey(const sdk::rest::Listing<ServiceKey>& keys,
                                               sdk::terminal::UI& ui) {
    ui.Say("");
    ui.Say(runtime::i18n::T("Multiple service keys found. Please select one:"));
    kit::NumberedChoice choice;
    choice.headers = {"ID", runtime::i18n::T("Source CRN"), runtime::i18n::T("Created At")};
    for (const ServiceKey& key : keys) {
      // One row per key, in listing order. Skipping or sorting rows here would shift the positions
      // and make Run delete a different key from the one picked. The cells help tell apart keys
      // whose names are equal, so the name itself is not among them.
      choice.rows.push_back({key.ID(), key.SourceCrn.String(), KeyCreatedAt(key)});
    }
    return kit::ChooseNumbered(ui, choice);
  }

  SharedServices& services_;
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServiceKeyDeleteFlags[] = {
    {.Name = "f, force", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

// Exactly(1) guarantees the key name that Run reads as Arg(0); which key of that name is meant is
// settled during the run, not on the command line.
constexpr CommandDefinition kServiceKeyDelete = {
    .Metadata = {.Namespace = "resource",
                 .Name = "service-key-delete",
                 .Description = "Delete a service key",
                 .Usage = "${COMMAND_NAME} resource service-key-delete KEY_NAME [-f, --force]",
                 .Flags = kServiceKeyDeleteFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.ResourceGroupTargeted = true},
    .Make = &Make<ServiceKeyDelete>,
};

}  // namespace zt::commands::resource
