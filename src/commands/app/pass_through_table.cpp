/*
 * Describes the app commands that are handed on to the Cloud Foundry tool, as constant data with
 * one shared factory. A definition holds the help texts and the login or target the user must
 * have, mostly with flags and an argument count, and the app ones name MakePassThrough as their
 * maker. When called, the maker passes its definition to the kit together with kRows, where the
 * address of a definition stands beside the tool's own command word. A new command therefore needs
 * a definition here, an extern line in the header and a row in kRows.
 */
#include "commands/app/pass_through_table.h"

#include "commands/kit/flag_texts.h"
#include "commands/kit/pass_through.h"

namespace zt::commands::app {
namespace {

// Declared ahead of its body because the definitions below store its address, while the body at
// the end of the file uses kRows, which points back at those definitions. Both the declaration and
// the body sit in the unnamed namespace; moving just one of them out would make two different
// functions.
std::unique_ptr<Command> MakePassThrough(SharedServices& services,
                                         const CommandDefinition& definition);

// Shared by the -k flags of push and scale, so both commands show one text under one message id.
// An edit here changes the id for both.
constexpr std::string_view kDiskLimit = "Disk limit (e.g. 256M, 1024M, 1G)";
constexpr std::string_view kMemoryLimit = "Memory limit (e.g. 256M, 1024M, 1G)";
// The compiler joins the pieces with nothing between them, so the space that ends the first piece
// keeps "can run" from turning into "canrun". The same care is needed in the other split texts
// below, where a lost space would also change the message id.
constexpr std::string_view kStack =
    "Stack to use (a stack is a pre-built file system, including an operating system, that can "
    "run apps)";

}  // namespace

// Texts are message ids; the fixed usages are used as written.
constexpr runtime::command_registry::FlagDefinition kPushFlags[] = {
    {.Name = "b",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Custom buildpack by name (e.g. my-buildpack) or GIT URL (e.g. "
              "'https://git.cloud.zantrel.com/buildpacks/example-buildpack.git') "
              "or GIT BRANCH URL (e.g. "
              "'https://git.cloud.zantrel.com/buildpacks/example-buildpack.git#develop' "
              "for 'develop' branch). Use built-in buildpacks only by setting value to "
              "'null' or 'default'"},
    {.Name = "c",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Startup command, set to null to reset to default start command"},
    {.Name = "d",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Domain (e.g. apps.cloud.zantrel.com)"},
    {.Name = "f", .Kind = cmdline::FlagKind::kString, .Usage = "Path to manifest"},
    {.Name = "i", .Kind = cmdline::FlagKind::kString, .Usage = "Number of instances"},
    {.Name = "k", .Kind = cmdline::FlagKind::kString, .Usage = kDiskLimit},
    {.Name = "m", .Kind = cmdline::FlagKind::kString, .Usage = kMemoryLimit},
    {.Name = "n", .Kind = cmdline::FlagKind::kString, .Usage = "Hostname (e.g. my-subdomain)"},
    {.Name = "p", .Kind = cmdline::FlagKind::kString, .Usage = "Path to app directory or file"},
    {.Name = "s", .Kind = cmdline::FlagKind::kString, .Usage = kStack},
    {.Name = "t",
     .Kind = cmdline::FlagKind::kInt,
     .Usage = "Maximum time (in seconds) for CLI to wait for application start, other "
              "server side timeouts may apply"},
    {.Name = "no-hostname",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Map the root domain to this app"},
    {.Name = "no-manifest", .Kind = cmdline::FlagKind::kBool, .Usage = "Ignore manifest file"},
    {.Name = "no-route",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Do not map a route to this app and remove routes from previous pushes of "
              "this app"},
    {.Name = "no-start",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Do not start an app after pushing"},
    // Not in the usage text, declared all the same.
    {.Name = "random-route",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Create a random route for this app"},
};

// Arguments is left at its default here, unlike in the other definitions written out in this file:
// the usage allows one app name, or none when a manifest lists the apps, and Exactly(1) would shut
// out the second form. The line breaks and three-space indents are part of the usage text and so
// of its message id. Its row in kRows is also the one that sets the third field; the other rows
// leave that at its default.
constexpr CommandDefinition kPush = {
    .Metadata = {.Namespace = "app",
                 .Name = "push",
                 .Description = "Push a new app or sync changes to an existing app",
                 .Usage =
                     "Push a single app (with or without a manifest):\n"
                     "   ${COMMAND_NAME} app push APP_NAME [-b BUILDPACK_NAME] [-c COMMAND] [-d "
                     "DOMAIN] [-f MANIFEST_PATH]\n"
                     "   [-i NUM_INSTANCES] [-k DISK] [-m MEMORY] [-n HOST] [-p PATH] [-s STACK] "
                     "[-t TIMEOUT]\n   [--no-hostname] [--no-manifest] [--no-route] [--no-start]\n"
                     "\n   Push multiple apps with a manifest:\n"
                     "   ${COMMAND_NAME} app push [-f MANIFEST_PATH]",
                 .Flags = kPushFlags},
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Exactly(0) means that "app list web" does not fit, since "web" is one plain argument too many.
// The usage is marked fixed, so it is shown as written and is no message id; routes and domains do
// the same.
constexpr CommandDefinition kList = {
    .Metadata = {.Namespace = "app",
                 .Name = "list",
                 .Description = "List all apps in the current space",
                 .Usage = "${COMMAND_NAME} app list",
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(0),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// A separate array, placed before the definition that refers to it. As a constexpr without an
// extern declaration in the header, it stays private to this source file although it stands
// outside the unnamed namespace.
constexpr runtime::command_registry::FlagDefinition kShowFlags[] = {
    {.Name = "guid",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Retrieve and display the given app's guid.  All other health and status "
              "output for the app is suppressed."},
};

// The count covers plain arguments and not flags: "app show web --guid" still has one, the app
// name. The tool's word for this command is the singular "app", while list uses "apps", so the two
// rows are easily swapped by mistake.
constexpr CommandDefinition kShow = {
    .Metadata = {.Namespace = "app",
                 .Name = "show",
                 .Description = "Show health and status for app",
                 .Usage = "${COMMAND_NAME} app show APP_NAME [--guid]",
                 .Flags = kShowFlags},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// The instance count is declared as a string, as in push, so its kind does not make it a number.
// -f is a switch here but carries the manifest path in push, which is why the two commands cannot
// share one entry for it.
constexpr runtime::command_registry::FlagDefinition kScaleFlags[] = {
    {.Name = "i", .Kind = cmdline::FlagKind::kString, .Usage = "Number of instances"},
    {.Name = "k", .Kind = cmdline::FlagKind::kString, .Usage = kDiskLimit},
    {.Name = "m", .Kind = cmdline::FlagKind::kString, .Usage = kMemoryLimit},
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = "Force restart of app without prompt"},
};

// The flags are optional and the count asks just for the app name, so "app scale web" is a valid
// call; it is the viewing half of the description, while "app scale web -i 3" is the changing
// half.
constexpr CommandDefinition kScale = {
    .Metadata = {.Namespace = "app",
                 .Name = "scale",
                 .Description =
                     "Change or view the instance count, disk space limit, and memory limit for "
                     "an app",
                 .Usage = "${COMMAND_NAME} app scale APP_NAME [-i INSTANCES] [-k DISK] [-m MEMORY] "
                          "[-f]",
                 .Flags = kScaleFlags},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// The -f text comes from the kit because the four other deletion commands below show the same
// words. The -r text is used by this command alone and is written in place.
constexpr runtime::command_registry::FlagDefinition kDeleteFlags[] = {
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
    {.Name = "r", .Kind = cmdline::FlagKind::kBool, .Usage = "Also delete any mapped routes"},
};

// "app delete web -f -r" passes the count with its one plain argument. Without -r the mapped
// routes are not part of the deletion, and orphaned-routes-delete is the command that clears
// routes left without an app.
constexpr CommandDefinition kDelete = {
    .Metadata = {.Namespace = "app",
                 .Name = "delete",
                 .Description = "Delete an app",
                 .Usage = "${COMMAND_NAME} app delete APP_NAME [-f] [-r]",
                 .Flags = kDeleteFlags},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Both names are plain arguments, so their order is all that tells them apart: "app rename web
// shop" turns web into shop.
constexpr CommandDefinition kRename = {
    .Metadata = {.Namespace = "app",
                 .Name = "rename",
                 .Description = "Rename an app",
                 .Usage = "${COMMAND_NAME} app rename APP_NAME NEW_APP_NAME"},
    .Arguments = Exactly(2),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Start, stop, restart and restage have the same shape and differ here in name and texts alone.
// What gives each its effect is the tool word in its row, so a definition copied from one of them
// needs its own row too.
constexpr CommandDefinition kStart = {
    .Metadata = {.Namespace = "app",
                 .Name = "start",
                 .Description = "Start an app",
                 .Usage = "${COMMAND_NAME} app start APP_NAME"},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

constexpr CommandDefinition kStop = {
    .Metadata = {.Namespace = "app",
                 .Name = "stop",
                 .Description = "Stop an app",
                 .Usage = "${COMMAND_NAME} app stop APP_NAME"},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Acts on the app as a whole. The tool word is "restart"; the command for a single instance has a
// row of its own with "restart-app-instance".
constexpr CommandDefinition kRestart = {
    .Metadata = {.Namespace = "app",
                 .Name = "restart",
                 .Description = "Restart an app",
                 .Usage = "${COMMAND_NAME} app restart APP_NAME"},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

constexpr CommandDefinition kRestage = {
    .Metadata = {.Namespace = "app",
                 .Name = "restage",
                 .Description = "Restage an app",
                 .Usage = "${COMMAND_NAME} app restage APP_NAME"},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// The index is a plain argument and not a flag, so no flag kind describes it and the definition
// checks just that two arguments are there. For "app instance-restart web 0" these are the app
// name and then the index.
constexpr CommandDefinition kInstanceRestart = {
    .Metadata =
        {.Namespace = "app",
         .Name = "instance-restart",
         .Description =
             "Terminate the running application Instance at the given index and instantiate "
             "a new instance of the application with the same index",
         .Usage = "${COMMAND_NAME} app instance-restart APP_NAME INDEX"},
    .Arguments = Exactly(2),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Has no flags, so Flags is not mentioned and keeps its default. In a designated initializer a
// member may be left out, but those given must follow the order in which the type declares them.
constexpr CommandDefinition kEvents = {
    .Metadata = {.Namespace = "app",
                 .Name = "events",
                 .Description = "Show recent app events",
                 .Usage = "${COMMAND_NAME} app events APP_NAME"},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Here -i picks one instance and is declared as an integer, whereas in push and scale the same
// letter is a number of instances given as a string.
constexpr runtime::command_registry::FlagDefinition kFilesFlags[] = {
    {.Name = "i", .Kind = cmdline::FlagKind::kInt, .Usage = "Instance"},
};

// One of the definitions with flags, and the one here that takes a range of arguments, because
// PATH may be left out. "app files web" has one and "app files web logs -i 1" has two, as -i and
// its value are not counted; a third plain argument falls outside the range.
constexpr CommandDefinition kFiles = {
    .Metadata = {.Namespace = "app",
                 .Name = "files",
                 .Description =
                     "Print out a list of files in a directory or the contents of a specific "
                     "file",
                 .Usage = "${COMMAND_NAME} app files APP_NAME [PATH] [-i INSTANCE]",
                 .Flags = kFilesFlags},
    .Arguments = Between(1, 2),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// A switch with a long name, given as --recent. It picks between two ways of working, so leaving
// it out is meaningful: the logs are then tailed.
constexpr runtime::command_registry::FlagDefinition kLogsFlags[] = {
    {.Name = "recent",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Dump recent logs instead of tailing"},
};

constexpr CommandDefinition kLogs = {
    .Metadata = {.Namespace = "app",
                 .Name = "logs",
                 .Description = "Tail or show recent logs for an app",
                 .Usage = "${COMMAND_NAME} app logs APP_NAME [--recent]",
                 .Flags = kLogsFlags},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Reads the variables, while env-set and env-unset change them. The tool turns the words of those
// two round, "set-env" and "unset-env", but calls this one plainly "env".
constexpr CommandDefinition kEnv = {
    .Metadata = {.Namespace = "app",
                 .Name = "env",
                 .Description = "Show all env variables for an app",
                 .Usage = "${COMMAND_NAME} app env APP_NAME"},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// The value must arrive as one argument. "app env-set web MODE fast" has the three that are asked
// for, but an unquoted value of two words makes four, so such a value has to be quoted in the
// shell.
constexpr CommandDefinition kEnvSet = {
    .Metadata = {.Namespace = "app",
                 .Name = "env-set",
                 .Description = "Set an env variable for an app",
                 .Usage = "${COMMAND_NAME} app env-set APP_NAME ENV_VAR_NAME ENV_VAR_VALUE"},
    .Arguments = Exactly(3),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Takes one argument fewer than env-set, as there is no value to give: the app name comes first
// and the variable name second.
constexpr CommandDefinition kEnvUnset = {
    .Metadata = {.Namespace = "app",
                 .Name = "env-unset",
                 .Description = "Remove an env variable",
                 .Usage = "${COMMAND_NAME} app env-unset APP_NAME ENV_VAR_NAME"},
    .Arguments = Exactly(2),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// Stacks belong to the platform and not to a space, so a login is enough and no org or space has
// to be targeted. The explanation in brackets repeats kStack's wording but is part of a longer
// text, and thus of a different message id.
constexpr CommandDefinition kStacks = {
    .Metadata = {.Namespace = "app",
                 .Name = "stacks",
                 .Description =
                     "List all stacks (a stack is a pre-built file system, including an operating "
                     "system, that can run apps)",
                 .Usage = "${COMMAND_NAME} app stacks"},
    .Arguments = Exactly(0),
    .Requirements = {.IsLoggedIn = true},
    .Make = &MakePassThrough,
};

// The same switch as in kShowFlags, but with a text that speaks of a stack. Because the whole text
// is the message id, the two arrays cannot be merged without changing what one of the commands
// shows.
constexpr runtime::command_registry::FlagDefinition kStackShowFlags[] = {
    {.Name = "guid",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Retrieve and display the given stack's guid. All other output for the stack "
              "is suppressed."},
};

// Asks for a login alone, like the stacks list. The one plain argument is a stack name, and the
// tool's word is the singular "stack" beside "stacks" for the list.
constexpr CommandDefinition kStackShow = {
    .Metadata = {.Namespace = "app",
                 .Name = "stack-show",
                 .Description =
                     "Show information for a stack (a stack is a pre-built file system, including "
                     "an operating system, that can run apps)",
                 .Usage = "${COMMAND_NAME} app stack-show STACK_NAME [--guid]",
                 .Flags = kStackShowFlags},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &MakePassThrough,
};

// In this command -p says where the manifest is written; in push the same letter names the app
// directory or file to read.
constexpr runtime::command_registry::FlagDefinition kManifestCreateFlags[] = {
    {.Name = "p",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Specify a path for file creation. If path not specified, manifest file "
              "is created in current working directory."},
};

// Works from an app that already exists, and apps live in a space, hence the targeted space. The
// "<app-name>" in the usage is literal text for the reader, unlike ${COMMAND_NAME}, which is a
// placeholder for the program's name.
constexpr CommandDefinition kManifestCreate = {
    .Metadata =
        {.Namespace = "app",
         .Name = "manifest-create",
         .Description = "Create an app manifest for an app that has been pushed successfully",
         .Usage =
             "${COMMAND_NAME} app manifest-create APP_NAME [-p /path/to/<app-name>-manifest.yml]",
         .Flags = kManifestCreateFlags},
    .Arguments = Exactly(1),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

constexpr runtime::command_registry::FlagDefinition kRoutesFlags[] = {
    {.Name = "orglevel",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "List all the routes for all spaces of current org"},
};

// The requirement belongs to the command and not to a flag, so a space must be targeted even for
// "app routes --orglevel", which lists the routes of the whole org.
constexpr CommandDefinition kRoutes = {
    .Metadata = {.Namespace = "app",
                 .Name = "routes",
                 .Description = "List all routes in the current space or the current org",
                 .Usage = "${COMMAND_NAME} app routes [--orglevel]",
                 .Flags = kRoutesFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(0),
    .Requirements = {.SpaceTargeted = true},
    .Make = &MakePassThrough,
};

// The host is a plain argument here and comes before the domain, as in "app route-check web
// example.com". In route-create and route-delete it is given with -n instead. No space is named or
// needed, so a targeted org is enough.
constexpr CommandDefinition kRouteCheck = {
    .Metadata = {.Namespace = "app",
                 .Name = "route-check",
                 .Description =
                     "Perform a simple check to determine whether a route currently exists or "
                     "not",
                 .Usage = "${COMMAND_NAME} app route-check HOST_NAME DOMAIN"},
    .Arguments = Exactly(2),
    .Requirements = {.OrgTargeted = true},
    .Make = &MakePassThrough,
};

// The host is a flag because it may be left out. The text speaks of creating a route, so
// route-delete has its own -n entry and does not reuse this one.
constexpr runtime::command_registry::FlagDefinition kRouteCreateFlags[] = {
    {.Name = "n",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "The host name of the route to be created"},
};

// The space is given as the first argument, which is why just an org must be targeted: "app
// route-create dev example.com -n web" names the space dev itself.
constexpr CommandDefinition kRouteCreate = {
    .Metadata = {.Namespace = "app",
                 .Name = "route-create",
                 .Description = "Create a URL route in a space for later use",
                 .Usage = "${COMMAND_NAME} app route-create SPACE DOMAIN [-n HOST_NAME]",
                 .Flags = kRouteCreateFlags},
    .Arguments = Exactly(2),
    .Requirements = {.OrgTargeted = true},
    .Make = &MakePassThrough,
};

constexpr runtime::command_registry::FlagDefinition kRouteDeleteFlags[] = {
    {.Name = "n",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "The host name of the route to be deleted"},
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

// One plain argument, the domain. The host counts as a flag, so "app route-delete example.com -n
// web -f" still meets Exactly(1).
constexpr CommandDefinition kRouteDelete = {
    .Metadata = {.Namespace = "app",
                 .Name = "route-delete",
                 .Description = "Delete a route",
                 .Usage = "${COMMAND_NAME} app route-delete DOMAIN [-n HOST_NAME] [-f]",
                 .Flags = kRouteDeleteFlags},
    .Arguments = Exactly(1),
    .Requirements = {.OrgTargeted = true},
    .Make = &MakePassThrough,
};

constexpr runtime::command_registry::FlagDefinition kOrphanedRoutesDeleteFlags[] = {
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

// Takes no name, because the command picks its routes by their having no app, across the targeted
// org and not one space. That makes -f reach further here than in route-delete, where one route is
// named.
constexpr CommandDefinition kOrphanedRoutesDelete = {
    .Metadata = {.Namespace = "app",
                 .Name = "orphaned-routes-delete",
                 .Description =
                     "Delete all orphaned routes (i.e. routes that are not mapped to an app)",
                 .Usage = "${COMMAND_NAME} app orphaned-routes-delete [-f]",
                 .Flags = kOrphanedRoutesDeleteFlags},
    .Arguments = Exactly(0),
    .Requirements = {.OrgTargeted = true},
    .Make = &MakePassThrough,
};

// Domains are listed for the current org, so a targeted space is not asked for. The usage is
// fixed, as in list and routes.
constexpr CommandDefinition kDomains = {
    .Metadata = {.Namespace = "app",
                 .Name = "domains",
                 .Description = "List domains in the current org",
                 .Usage = "${COMMAND_NAME} app domains",
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(0),
    .Requirements = {.OrgTargeted = true},
    .Make = &MakePassThrough,
};

// The org is the first argument, so nothing has to be targeted and a login is enough. This mirrors
// route-create, which takes its space as an argument and so needs just the org.
constexpr CommandDefinition kDomainCreate = {
    .Metadata = {.Namespace = "app",
                 .Name = "domain-create",
                 .Description = "Create a domain in an org for later use",
                 .Usage = "${COMMAND_NAME} app domain-create ORG DOMAIN"},
    .Arguments = Exactly(2),
    .Requirements = {.IsLoggedIn = true},
    .Make = &MakePassThrough,
};

constexpr runtime::command_registry::FlagDefinition kDomainDeleteFlags[] = {
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

// Unlike domain-create it takes no org argument, so the org comes from the target, and the
// requirement is OrgTargeted and not IsLoggedIn.
constexpr CommandDefinition kDomainDelete = {
    .Metadata = {.Namespace = "app",
                 .Name = "domain-delete",
                 .Description = "Delete a domain",
                 .Usage = "${COMMAND_NAME} app domain-delete DOMAIN [-f]",
                 .Flags = kDomainDeleteFlags},
    .Arguments = Exactly(1),
    .Requirements = {.OrgTargeted = true},
    .Make = &MakePassThrough,
};

// The domain is for the use of all orgs, so there is neither an org argument nor a required
// target; the single argument is the domain.
constexpr CommandDefinition kSharedDomainCreate = {
    .Metadata = {.Namespace = "app",
                 .Name = "shared-domain-create",
                 .Description = "Create a domain that can be used by all orgs",
                 .Usage = "${COMMAND_NAME} app shared-domain-create DOMAIN"},
    .Arguments = Exactly(1),
    .Requirements = {.IsLoggedIn = true},
    .Make = &MakePassThrough,
};

constexpr runtime::command_registry::FlagDefinition kSharedDomainDeleteFlags[] = {
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

// Asks for a targeted org although shared-domain-create asks just for a login, so the requirements
// of the pair should not be copied from one to the other.
constexpr CommandDefinition kSharedDomainDelete = {
    .Metadata = {.Namespace = "app",
                 .Name = "shared-domain-delete",
                 .Description = "Delete a shared domain",
                 .Usage = "${COMMAND_NAME} app shared-domain-delete DOMAIN [-f]",
                 .Flags = kSharedDomainDeleteFlags},
    .Arguments = Exactly(1),
    .Requirements = {.OrgTargeted = true},
    .Make = &MakePassThrough,
};

// The hidden old names in "network" of ten of these commands.
constexpr CommandDefinition kNetworkRoutes = OldName("network", "routes", kRoutes);
// As a constexpr, it is worked out by the compiler from the finished value of kRouteCheck, so that
// definition has to stand above this line. The extern declaration in the header would not do,
// since it carries no value.
constexpr CommandDefinition kNetworkRouteCheck = OldName("network", "route-check", kRouteCheck);
constexpr CommandDefinition kNetworkRouteCreate = OldName("network", "route-create", kRouteCreate);
constexpr CommandDefinition kNetworkRouteDelete = OldName("network", "route-delete", kRouteDelete);
constexpr CommandDefinition kNetworkOrphanedRoutesDelete =
    OldName("network", "orphaned-routes-delete", kOrphanedRoutesDelete);
constexpr CommandDefinition kNetworkDomains = OldName("network", "domains", kDomains);
// Built from the app definition and not written out again, so texts, flags and rules have one
// place to be edited. The same goes for its neighbours.
constexpr CommandDefinition kNetworkDomainCreate =
    OldName("network", "domain-create", kDomainCreate);
constexpr CommandDefinition kNetworkDomainDelete =
    OldName("network", "domain-delete", kDomainDelete);
constexpr CommandDefinition kNetworkSharedDomainCreate =
    OldName("network", "shared-domain-create", kSharedDomainCreate);
constexpr CommandDefinition kNetworkSharedDomainDelete =
    OldName("network", "shared-domain-delete", kSharedDomainDelete);
namespace {

// The Cloud Foundry tool's command of each.
constexpr kit::PassThroughRow kRows[] = {
    {&kPush, "push", true},
    {&kList, "apps"},
    {&kShow, "app"},
    {&kScale, "scale"},
    {&kDelete, "delete"},
    {&kRename, "rename"},
    {&kStart, "start"},
    {&kStop, "stop"},
    {&kRestart, "restart"},
    {&kRestage, "restage"},
    {&kInstanceRestart, "restart-app-instance"},
    {&kEvents, "events"},
    {&kFiles, "files"},
    {&kLogs, "logs"},
    {&kEnv, "env"},
    {&kEnvSet, "set-env"},
    {&kEnvUnset, "unset-env"},
    {&kStacks, "stacks"},
    {&kStackShow, "stack"},
    {&kManifestCreate, "create-app-manifest"},
    {&kRoutes, "routes"},
    {&kRouteCheck, "check-route"},
    {&kRouteCreate, "create-route"},
    {&kRouteDelete, "delete-route"},
    {&kOrphanedRoutesDelete, "delete-orphaned-routes"},
    {&kDomains, "domains"},
    {&kDomainCreate, "create-domain"},
    {&kDomainDelete, "delete-domain"},
    {&kSharedDomainCreate, "create-shared-domain"},
    {&kSharedDomainDelete, "delete-shared-domain"},
};

// Called through a definition's Make pointer and given that definition back, which is how one
// function can serve the whole table. For kList the matching row holds "apps", and for kEnvUnset
// it holds "unset-env".
std::unique_ptr<Command> MakePassThrough(SharedServices& services,
                                         const CommandDefinition& definition) {
  // kRows has thirty rows, one for each app definition above and none for the ten "network" ones.
  // The rows hold addresses, so the definitions must stay objects with static lifetime. Note the
  // order of the last two arguments, which is the reverse of this function's own.
  return kit::NewPassThroughCommand(kRows, definition, services);
}

}  // namespace

}  // namespace zt::commands::app
