/*
 * Describes the service commands that are handed to the Cloud Foundry tool as data, with one
 * factory behind them. Each definition holds the name, help texts, flags, argument count and
 * requirement of a command, and kRows pairs its address with the name of the Cloud Foundry
 * command. When a command is made, MakePassThrough gives the definition and the rows to the shared
 * pass-through code. A new command therefore needs a definition, a row in kRows, a declaration in
 * the header and an entry in Rows().
 */
#include "commands/service/pass_through_table.h"

#include "commands/kit/flag_texts.h"
#include "commands/kit/pass_through.h"

namespace zt::commands::service {
namespace {

// Declared ahead to break a circle: the definitions take the address of this function, its body
// needs kRows, and kRows needs the addresses of the definitions.
std::unique_ptr<Command> MakePassThrough(SharedServices& services,
                                         const CommandDefinition& definition);

// Shared by the -c flags of create, update, bind and key-create, so that their help reads the
// same. The adjacent literals join into one text, so the space at the end of each piece is needed.
constexpr std::string_view kParameters =
    "Valid JSON object containing service-specific configuration parameters, provided either "
    "in-line or in a file. For a list of supported configuration parameters, see documentation "
    "for the particular service offering.";
// Used by the -t flags of create and update.
constexpr std::string_view kTags = "User provided tags";

}  // namespace

// Texts are message ids; the fixed usages are used as written.
constexpr CommandDefinition kOfferings = {
    .Metadata = {.Namespace = "service",
                 .Name = "offerings",
                 .Description = "List available service offerings in the marketplace",
                 .Usage = "${COMMAND_NAME} service offerings",
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(0),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Like offerings, it takes no argument and sets Fixed; the other definitions leave Fixed at its
// default.
constexpr CommandDefinition kList = {
    .Metadata = {.Namespace = "service",
                 .Name = "list",
                 .Description = "List all service instances in the current space",
                 .Usage = "${COMMAND_NAME} service list",
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(0),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// The name is written without dashes, though the user types --guid. The text is a message id, so
// even its double space must stay as it is or a translation keyed by it is no longer found.
constexpr runtime::command_registry::FlagDefinition kShowFlags[] = {
    {.Name = "guid",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Retrieve and display the given service's guid.  All other output for the "
              "service is suppressed."},
};

// The argument count covers the instance name; --guid is optional and comes on top of it.
constexpr CommandDefinition kShow = {
    .Metadata = {.Namespace = "service",
                 .Name = "show",
                 .Description = "Show service instance info",
                 .Usage = "${COMMAND_NAME} service show SERVICE_INSTANCE [--guid]",
                 .Flags = kShowFlags},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Both flags take a value. The names must agree with the letters in the usage text of kCreate,
// which is written by hand and not derived from this array.
constexpr runtime::command_registry::FlagDefinition kCreateFlags[] = {
    {.Name = "c", .Kind = cmdline::FlagKind::kString, .Usage = kParameters},
    {.Name = "t", .Kind = cmdline::FlagKind::kString, .Usage = kTags},
};

// Three positional arguments in a fixed order: service, plan, then the name of the new instance.
// In update the plan is given by a flag instead.
constexpr CommandDefinition kCreate = {
    .Metadata =
        {.Namespace = "service",
         .Name = "create",
         .Description = "Create a service instance",
         .Usage =
             "${COMMAND_NAME} service create SERVICE PLAN SERVICE_INSTANCE [-c PARAMETERS_AS_JSON] "
             "[-t TAGS]",
         .Flags = kCreateFlags},
    .Arguments = Exactly(3),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Here p names the new plan, while in the user-provided commands the same letter carries
// credentials. Flag arrays belong to one definition, so the two meanings do not collide.
constexpr runtime::command_registry::FlagDefinition kUpdateFlags[] = {
    {.Name = "p",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Change service plan for a service instance"},
    {.Name = "c", .Kind = cmdline::FlagKind::kString, .Usage = kParameters},
    {.Name = "t", .Kind = cmdline::FlagKind::kString, .Usage = kTags},
};

// Only the instance is positional. The plan, parameters and tags are optional in the usage, so the
// argument rule accepts a call that names none of them.
constexpr CommandDefinition kUpdate = {
    .Metadata = {.Namespace = "service",
                 .Name = "update",
                 .Description = "Update a service instance",
                 .Usage = "${COMMAND_NAME} service update SERVICE_INSTANCE [-p NEW_PLAN] [-c "
                          "PARAMETERS_AS_JSON] "
                          "[-t TAGS]",
                 .Flags = kUpdateFlags},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// The text comes from the shared kit and is the same one that key-delete uses.
constexpr runtime::command_registry::FlagDefinition kDeleteFlags[] = {
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

// One instance is deleted per call: a second name would break the argument rule.
constexpr CommandDefinition kDelete = {
    .Metadata = {.Namespace = "service",
                 .Name = "delete",
                 .Description = "Delete a service instance",
                 .Usage = "${COMMAND_NAME} service delete SERVICE_INSTANCE [-f]",
                 .Flags = kDeleteFlags},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// The old name comes first and the new one second. Flags is left out, so the command declares
// none.
constexpr CommandDefinition kRename = {
    .Metadata = {.Namespace = "service",
                 .Name = "rename",
                 .Description = "Rename a service instance",
                 .Usage = "${COMMAND_NAME} service rename SERVICE_INSTANCE NEW_SERVICE_INSTANCE"},
    .Arguments = Exactly(2),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Holds the same entry as kKeyCreateFlags but is separate, so a flag added to one command does not
// appear in the other.
constexpr runtime::command_registry::FlagDefinition kBindFlags[] = {
    {.Name = "c", .Kind = cmdline::FlagKind::kString, .Usage = kParameters},
};

// The app comes first and the service instance second; the key commands, in contrast, start with
// the instance.
constexpr CommandDefinition kBind = {
    .Metadata =
        {.Namespace = "service",
         .Name = "bind",
         .Description = "Bind a service instance to an app",
         .Usage = "${COMMAND_NAME} service bind APP_NAME SERVICE_INSTANCE [-c PARAMETERS_AS_JSON]",
         .Flags = kBindFlags},
    .Arguments = Exactly(2),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Takes its arguments in the same order as bind, but has no parameters to pass and so no flags.
constexpr CommandDefinition kUnbind = {
    .Metadata = {.Namespace = "service",
                 .Name = "unbind",
                 .Description = "Unbind a service instance from an app",
                 .Usage = "${COMMAND_NAME} service unbind APP_NAME SERVICE_INSTANCE"},
    .Arguments = Exactly(2),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

constexpr runtime::command_registry::FlagDefinition kKeyCreateFlags[] = {
    {.Name = "c", .Kind = cmdline::FlagKind::kString, .Usage = kParameters},
};

// The instance must be given as well as the key, and the parameters stay an optional flag.
constexpr CommandDefinition kKeyCreate = {
    .Metadata = {.Namespace = "service",
                 .Name = "key-create",
                 .Description = "Create key for a service instance",
                 .Usage = "${COMMAND_NAME} service key-create SERVICE_INSTANCE SERVICE_KEY [-c "
                          "PARAMETERS_AS_JSON]",
                 .Flags = kKeyCreateFlags},
    .Arguments = Exactly(2),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

constexpr runtime::command_registry::FlagDefinition kKeyDeleteFlags[] = {
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

// Two names are required, the instance and then the key, so the argument rule rejects a call that
// gives the key alone.
constexpr CommandDefinition kKeyDelete = {
    .Metadata = {.Namespace = "service",
                 .Name = "key-delete",
                 .Description = "Delete a service key",
                 .Usage = "${COMMAND_NAME} service key-delete SERVICE_INSTANCE SERVICE_KEY [-f]",
                 .Flags = kKeyDeleteFlags},
    .Arguments = Exactly(2),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Lists by instance, so one name is required, whereas the list of instances takes none.
constexpr CommandDefinition kKeys = {
    .Metadata = {.Namespace = "service",
                 .Name = "keys",
                 .Description = "List keys for a service instance",
                 .Usage = "${COMMAND_NAME} service keys SERVICE_INSTANCE"},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Close to the text of kShowFlags but not equal to it, so it is a message id of its own and needs
// its own translation.
constexpr runtime::command_registry::FlagDefinition kKeyShowFlags[] = {
    {.Name = "guid",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Retrieve and display the given service-key's guid.  All other output for "
              "the service is suppressed."},
};

// Takes the same two names as key-delete, in the same order.
constexpr CommandDefinition kKeyShow = {
    .Metadata = {.Namespace = "service",
                 .Name = "key-show",
                 .Description = "Show service key info",
                 .Usage = "${COMMAND_NAME} service key-show SERVICE_INSTANCE SERVICE_KEY [--guid]",
                 .Flags = kKeyShowFlags},
    .Arguments = Exactly(2),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// The letters p and l are repeated in kUserProvidedUpdateFlags. A change to a flag that both
// commands should offer has to be made in both arrays.
constexpr runtime::command_registry::FlagDefinition kUserProvidedCreateFlags[] = {
    {.Name = "p", .Kind = cmdline::FlagKind::kString, .Usage = "Credentials"},
    {.Name = "l", .Kind = cmdline::FlagKind::kString, .Usage = "Syslog Drain Url"},
};

// Needs just the instance name, with no service or plan as in create, because the user supplies
// the credentials.
constexpr CommandDefinition kUserProvidedCreate = {
    .Metadata =
        {.Namespace = "service",
         .Name = "user-provided-create",
         .Description = "Make a user-provided service instance available to apps",
         .Usage = "${COMMAND_NAME} service user-provided-create SERVICE_INSTANCE [-p CREDENTIALS] "
                  "[-l SYSLOG-DRAIN-URL",
         .Flags = kUserProvidedCreateFlags},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

constexpr runtime::command_registry::FlagDefinition kUserProvidedUpdateFlags[] = {
    {.Name = "p", .Kind = cmdline::FlagKind::kString, .Usage = "Credentials"},
    {.Name = "l", .Kind = cmdline::FlagKind::kString, .Usage = "Syslog Drain Url"},
};

// Takes the same argument and flags as the create command above, applied to an existing instance.
constexpr CommandDefinition kUserProvidedUpdate = {
    .Metadata =
        {.Namespace = "service",
         .Name = "user-provided-update",
         .Description = "Update user-provided service instance name value pairs",
         .Usage = "${COMMAND_NAME} service user-provided-update SERVICE_INSTANCE [-p CREDENTIALS] "
                  "[-l SYSLOG-DRAIN-URL]",
         .Flags = kUserProvidedUpdateFlags},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

namespace {

// The Cloud Foundry tool's command of each.
constexpr kit::PassThroughRow kRows[] = {
    {&kOfferings, "marketplace"},
    {&kList, "services"},
    {&kShow, "service"},
    {&kCreate, "create-service"},
    {&kUpdate, "update-service"},
    {&kDelete, "delete-service"},
    {&kRename, "rename-service"},
    {&kBind, "bind-service"},
    {&kUnbind, "unbind-service"},
    {&kKeyCreate, "create-service-key"},
    {&kKeyDelete, "delete-service-key"},
    {&kKeys, "service-keys"},
    {&kKeyShow, "service-key"},
    {&kUserProvidedCreate, "create-user-provided-service"},
    {&kUserProvidedUpdate, "update-user-provided-service"},
};

// One function serves all fifteen definitions: it is told which command is wanted by the
// definition it receives.
std::unique_ptr<Command> MakePassThrough(SharedServices& services,
                                         const CommandDefinition& definition) {
  // The rows identify commands by address, so the definition is passed on by reference; a copy
  // would have an address that no row holds.
  return kit::NewPassThroughCommand(kRows, definition, services);
}

}  // namespace

}  // namespace zt::commands::service
