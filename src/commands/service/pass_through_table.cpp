#include "commands/service/pass_through_table.h"

#include <iterator>

namespace zt::commands::service {
namespace {

using app::ArgCheck;
using app::Need;
using app::PassThroughRow;
using cmdline::FlagKind;
constexpr FlagKind kText = FlagKind::kString;
constexpr FlagKind kSwitch = FlagKind::kBool;
constexpr Need kSpace = Need::kSpaceTargeted;

constexpr const char* kParameters =
    "Valid JSON object containing service-specific configuration parameters, provided either "
    "in-line or in a file. For a list of supported configuration parameters, see documentation "
    "for the particular service offering.";
constexpr const char* kTags = "User provided tags";
constexpr const char* kForceDeletion = "Force deletion without confirmation";

// Texts are message ids; the fixed usages are used as written.
const PassThroughRow kRows[] = {
    {98, "offerings", "marketplace", ArgCheck::kExactly, 0, kSpace,
     "List available service offerings in the marketplace", "${COMMAND_NAME} service offerings",
     true, {}},
    {99, "list", "services", ArgCheck::kExactly, 0, kSpace,
     "List all service instances in the current space", "${COMMAND_NAME} service list", true, {}},
    {100, "show", "service", ArgCheck::kExactly, 1, kSpace, "Show service instance info",
     "${COMMAND_NAME} service show SERVICE_INSTANCE [--guid]", false,
     {{"guid", kSwitch,
       "Retrieve and display the given service's guid.  All other output for the service is "
       "suppressed."}}},
    {101, "create", "create-service", ArgCheck::kExactly, 3, kSpace, "Create a service instance",
     "${COMMAND_NAME} service create SERVICE PLAN SERVICE_INSTANCE [-c PARAMETERS_AS_JSON] "
     "[-t TAGS]",
     false, {{"c", kText, kParameters}, {"t", kText, kTags}}},
    {102, "update", "update-service", ArgCheck::kExactly, 1, kSpace, "Update a service instance",
     "${COMMAND_NAME} service update SERVICE_INSTANCE [-p NEW_PLAN] [-c PARAMETERS_AS_JSON] "
     "[-t TAGS]",
     false,
     {{"p", kText, "Change service plan for a service instance"},
      {"c", kText, kParameters},
      {"t", kText, kTags}}},
    {103, "delete", "delete-service", ArgCheck::kExactly, 1, kSpace, "Delete a service instance",
     "${COMMAND_NAME} service delete SERVICE_INSTANCE [-f]", false,
     {{"f", kSwitch, kForceDeletion}}},
    {104, "rename", "rename-service", ArgCheck::kExactly, 2, kSpace, "Rename a service instance",
     "${COMMAND_NAME} service rename SERVICE_INSTANCE NEW_SERVICE_INSTANCE", false, {}},
    {105, "bind", "bind-service", ArgCheck::kExactly, 2, kSpace,
     "Bind a service instance to an app",
     "${COMMAND_NAME} service bind APP_NAME SERVICE_INSTANCE [-c PARAMETERS_AS_JSON]", false,
     {{"c", kText, kParameters}}},
    {106, "unbind", "unbind-service", ArgCheck::kExactly, 2, kSpace,
     "Unbind a service instance from an app",
     "${COMMAND_NAME} service unbind APP_NAME SERVICE_INSTANCE", false, {}},
    {107, "key-create", "create-service-key", ArgCheck::kExactly, 2, kSpace,
     "Create key for a service instance",
     "${COMMAND_NAME} service key-create SERVICE_INSTANCE SERVICE_KEY [-c PARAMETERS_AS_JSON]",
     false, {{"c", kText, kParameters}}},
    {108, "key-delete", "delete-service-key", ArgCheck::kExactly, 2, kSpace,
     "Delete a service key",
     "${COMMAND_NAME} service key-delete SERVICE_INSTANCE SERVICE_KEY [-f]", false,
     {{"f", kSwitch, kForceDeletion}}},
    {109, "keys", "service-keys", ArgCheck::kExactly, 1, kSpace,
     "List keys for a service instance", "${COMMAND_NAME} service keys SERVICE_INSTANCE", false,
     {}},
    {110, "key-show", "service-key", ArgCheck::kExactly, 2, kSpace, "Show service key info",
     "${COMMAND_NAME} service key-show SERVICE_INSTANCE SERVICE_KEY [--guid]", false,
     {{"guid", kSwitch,
       "Retrieve and display the given service-key's guid.  All other output for the service is "
       "suppressed."}}},
    // The usage text lacks its closing bracket, as the platform has always shown it.
    {111, "user-provided-create", "create-user-provided-service", ArgCheck::kExactly, 1, kSpace,
     "Make a user-provided service instance available to apps",
     "${COMMAND_NAME} service user-provided-create SERVICE_INSTANCE [-p CREDENTIALS] "
     "[-l SYSLOG-DRAIN-URL",
     false, {{"p", kText, "Credentials"}, {"l", kText, "Syslog Drain Url"}}},
    {112, "user-provided-update", "update-user-provided-service", ArgCheck::kExactly, 1, kSpace,
     "Update user-provided service instance name value pairs",
     "${COMMAND_NAME} service user-provided-update SERVICE_INSTANCE [-p CREDENTIALS] "
     "[-l SYSLOG-DRAIN-URL]",
     false, {{"p", kText, "Credentials"}, {"l", kText, "Syslog Drain Url"}}},
};

}  // namespace

static_assert(std::size(kRows) == kPassThroughCount);

std::span<const PassThroughRow, kPassThroughCount> PassThroughRows() { return kRows; }

}  // namespace zt::commands::service
