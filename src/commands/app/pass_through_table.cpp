#include "commands/app/pass_through_table.h"

#include <iterator>

#include "commands/shared_services.h"

namespace zt::commands::app {
namespace {

using cmdline::FlagKind;
constexpr FlagKind kText = FlagKind::kString;
constexpr FlagKind kInteger = FlagKind::kInt;
constexpr FlagKind kSwitch = FlagKind::kBool;

constexpr const char* kForceDeletion = "Force deletion without confirmation";
constexpr const char* kDiskLimit = "Disk limit (e.g. 256M, 1024M, 1G)";
constexpr const char* kMemoryLimit = "Memory limit (e.g. 256M, 1024M, 1G)";
constexpr const char* kStack =
    "Stack to use (a stack is a pre-built file system, including an operating system, that can "
    "run apps)";

// Texts are message ids; the fixed usages are used as written.
const PassThroughRow kRows[] = {
    {63, "push", "push", ArgCheck::kPush, 0, Need::kSpaceTargeted,
     "Push a new app or sync changes to an existing app",
     "Push a single app (with or without a manifest):\n"
     "   ${COMMAND_NAME} app push APP_NAME [-b BUILDPACK_NAME] [-c COMMAND] [-d DOMAIN] "
     "[-f MANIFEST_PATH]\n"
     "   [-i NUM_INSTANCES] [-k DISK] [-m MEMORY] [-n HOST] [-p PATH] [-s STACK] [-t TIMEOUT]\n"
     "   [--no-hostname] [--no-manifest] [--no-route] [--no-start]\n"
     "\n"
     "   Push multiple apps with a manifest:\n"
     "   ${COMMAND_NAME} app push [-f MANIFEST_PATH]",
     false,
     {
         {"b", kText,
          "Custom buildpack by name (e.g. my-buildpack) or GIT URL (e.g. "
          "'https://git.cloud.zantrel.com/buildpacks/example-buildpack.git') or GIT BRANCH URL "
          "(e.g. 'https://git.cloud.zantrel.com/buildpacks/example-buildpack.git#develop' for "
          "'develop' branch). Use built-in buildpacks only by setting value to 'null' or "
          "'default'"},
         {"c", kText, "Startup command, set to null to reset to default start command"},
         {"d", kText, "Domain (e.g. apps.cloud.zantrel.com)"},
         {"f", kText, "Path to manifest"},
         {"i", kText, "Number of instances"},
         {"k", kText, kDiskLimit},
         {"m", kText, kMemoryLimit},
         {"n", kText, "Hostname (e.g. my-subdomain)"},
         {"p", kText, "Path to app directory or file"},
         {"s", kText, kStack},
         {"t", kInteger,
          "Maximum time (in seconds) for CLI to wait for application start, other server side "
          "timeouts may apply"},
         {"no-hostname", kSwitch, "Map the root domain to this app"},
         {"no-manifest", kSwitch, "Ignore manifest file"},
         {"no-route", kSwitch,
          "Do not map a route to this app and remove routes from previous pushes of this app"},
         {"no-start", kSwitch, "Do not start an app after pushing"},
         // Not in the usage text, declared all the same.
         {"random-route", kSwitch, "Create a random route for this app"},
     }},
    {64, "list", "apps", ArgCheck::kExactly, 0, Need::kSpaceTargeted,
     "List all apps in the current space", "${COMMAND_NAME} app list", true, {}},
    {65, "show", "app", ArgCheck::kExactly, 1, Need::kSpaceTargeted, "Show health and status for app",
     "${COMMAND_NAME} app show APP_NAME [--guid]", false,
     {{"guid", kSwitch,
       "Retrieve and display the given app's guid.  All other health and status output for the "
       "app is suppressed."}}},
    {66, "scale", "scale", ArgCheck::kExactly, 1, Need::kSpaceTargeted,
     "Change or view the instance count, disk space limit, and memory limit for an app",
     "${COMMAND_NAME} app scale APP_NAME [-i INSTANCES] [-k DISK] [-m MEMORY] [-f]", false,
     {{"i", kText, "Number of instances"},
      {"k", kText, kDiskLimit},
      {"m", kText, kMemoryLimit},
      {"f", kSwitch, "Force restart of app without prompt"}}},
    {67, "delete", "delete", ArgCheck::kExactly, 1, Need::kSpaceTargeted, "Delete an app",
     "${COMMAND_NAME} app delete APP_NAME [-f] [-r]", false,
     {{"f", kSwitch, kForceDeletion}, {"r", kSwitch, "Also delete any mapped routes"}}},
    {68, "rename", "rename", ArgCheck::kExactly, 2, Need::kSpaceTargeted, "Rename an app",
     "${COMMAND_NAME} app rename APP_NAME NEW_APP_NAME", false, {}},
    {69, "start", "start", ArgCheck::kExactly, 1, Need::kSpaceTargeted, "Start an app",
     "${COMMAND_NAME} app start APP_NAME", false, {}},
    {70, "stop", "stop", ArgCheck::kExactly, 1, Need::kSpaceTargeted, "Stop an app",
     "${COMMAND_NAME} app stop APP_NAME", false, {}},
    {71, "restart", "restart", ArgCheck::kExactly, 1, Need::kSpaceTargeted, "Restart an app",
     "${COMMAND_NAME} app restart APP_NAME", false, {}},
    {72, "restage", "restage", ArgCheck::kExactly, 1, Need::kSpaceTargeted, "Restage an app",
     "${COMMAND_NAME} app restage APP_NAME", false, {}},
    {73, "instance-restart", "restart-app-instance", ArgCheck::kExactly, 2, Need::kSpaceTargeted,
     "Terminate the running application Instance at the given index and instantiate a new "
     "instance of the application with the same index",
     "${COMMAND_NAME} app instance-restart APP_NAME INDEX", false, {}},
    {74, "events", "events", ArgCheck::kExactly, 1, Need::kSpaceTargeted, "Show recent app events",
     "${COMMAND_NAME} app events APP_NAME", false, {}},
    {75, "files", "files", ArgCheck::kOneOrTwo, 0, Need::kSpaceTargeted,
     "Print out a list of files in a directory or the contents of a specific file",
     "${COMMAND_NAME} app files APP_NAME [PATH] [-i INSTANCE]", false,
     {{"i", kInteger, "Instance"}}},
    {76, "logs", "logs", ArgCheck::kExactly, 1, Need::kSpaceTargeted,
     "Tail or show recent logs for an app", "${COMMAND_NAME} app logs APP_NAME [--recent]", false,
     {{"recent", kSwitch, "Dump recent logs instead of tailing"}}},
    {77, "env", "env", ArgCheck::kExactly, 1, Need::kSpaceTargeted,
     "Show all env variables for an app", "${COMMAND_NAME} app env APP_NAME", false, {}},
    {78, "env-set", "set-env", ArgCheck::kExactly, 3, Need::kSpaceTargeted,
     "Set an env variable for an app",
     "${COMMAND_NAME} app env-set APP_NAME ENV_VAR_NAME ENV_VAR_VALUE", false, {}},
    {79, "env-unset", "unset-env", ArgCheck::kExactly, 2, Need::kSpaceTargeted,
     "Remove an env variable", "${COMMAND_NAME} app env-unset APP_NAME ENV_VAR_NAME", false, {}},
    {80, "stacks", "stacks", ArgCheck::kExactly, 0, Need::kLoggedIn,
     "List all stacks (a stack is a pre-built file system, including an operating system, that "
     "can run apps)",
     "${COMMAND_NAME} app stacks", false, {}},
    {81, "stack-show", "stack", ArgCheck::kExactly, 1, Need::kLoggedIn,
     "Show information for a stack (a stack is a pre-built file system, including an operating "
     "system, that can run apps)",
     "${COMMAND_NAME} app stack-show STACK_NAME [--guid]", false,
     {{"guid", kSwitch,
       "Retrieve and display the given stack's guid. All other output for the stack is "
       "suppressed."}}},
    {82, "manifest-create", "create-app-manifest", ArgCheck::kExactly, 1, Need::kSpaceTargeted,
     "Create an app manifest for an app that has been pushed successfully",
     "${COMMAND_NAME} app manifest-create APP_NAME [-p /path/to/<app-name>-manifest.yml]", false,
     {{"p", kText,
       "Specify a path for file creation. If path not specified, manifest file is created in "
       "current working directory."}}},
    {86, "routes", "routes", ArgCheck::kExactly, 0, Need::kSpaceTargeted,
     "List all routes in the current space or the current org",
     "${COMMAND_NAME} app routes [--orglevel]", true,
     {{"orglevel", kSwitch, "List all the routes for all spaces of current org"}}},
    {87, "route-check", "check-route", ArgCheck::kExactly, 2, Need::kOrgTargeted,
     "Perform a simple check to determine whether a route currently exists or not",
     "${COMMAND_NAME} app route-check HOST_NAME DOMAIN", false, {}},
    {90, "route-create", "create-route", ArgCheck::kExactly, 2, Need::kOrgTargeted,
     "Create a URL route in a space for later use",
     "${COMMAND_NAME} app route-create SPACE DOMAIN [-n HOST_NAME]", false,
     {{"n", kText, "The host name of the route to be created"}}},
    {91, "route-delete", "delete-route", ArgCheck::kExactly, 1, Need::kOrgTargeted,
     "Delete a route", "${COMMAND_NAME} app route-delete DOMAIN [-n HOST_NAME] [-f]", false,
     {{"n", kText, "The host name of the route to be deleted"}, {"f", kSwitch, kForceDeletion}}},
    {92, "orphaned-routes-delete", "delete-orphaned-routes", ArgCheck::kExactly, 0,
     Need::kOrgTargeted, "Delete all orphaned routes (i.e. routes that are not mapped to an app)",
     "${COMMAND_NAME} app orphaned-routes-delete [-f]", false, {{"f", kSwitch, kForceDeletion}}},
    {93, "domains", "domains", ArgCheck::kExactly, 0, Need::kOrgTargeted,
     "List domains in the current org", "${COMMAND_NAME} app domains", true, {}},
    {94, "domain-create", "create-domain", ArgCheck::kExactly, 2, Need::kLoggedIn,
     "Create a domain in an org for later use", "${COMMAND_NAME} app domain-create ORG DOMAIN",
     false, {}},
    {95, "domain-delete", "delete-domain", ArgCheck::kExactly, 1, Need::kOrgTargeted,
     "Delete a domain", "${COMMAND_NAME} app domain-delete DOMAIN [-f]", false,
     {{"f", kSwitch, kForceDeletion}}},
    {96, "shared-domain-create", "create-shared-domain", ArgCheck::kExactly, 1, Need::kLoggedIn,
     "Create a domain that can be used by all orgs",
     "${COMMAND_NAME} app shared-domain-create DOMAIN", false, {}},
    {97, "shared-domain-delete", "delete-shared-domain", ArgCheck::kExactly, 1, Need::kOrgTargeted,
     "Delete a shared domain", "${COMMAND_NAME} app shared-domain-delete DOMAIN [-f]", false,
     {{"f", kSwitch, kForceDeletion}}},
};

}  // namespace

static_assert(std::size(kRows) == kPassThroughCount);

std::span<const PassThroughRow, kPassThroughCount> PassThroughRows() { return kRows; }

std::unique_ptr<Command> NewPassThrough(std::string_view name, SharedServices& services) {
  for (const PassThroughRow& row : kRows) {
    if (name == row.name) return NewPassThroughCommand("app", row, services);
  }
  return nullptr;
}

}  // namespace zt::commands::app
