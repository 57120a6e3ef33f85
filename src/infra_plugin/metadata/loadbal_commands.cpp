// The rows of "sk loadbal", in table order. Each usage text is the synopsis line alone.
#include "infra_plugin/metadata/rows.h"

namespace zt::infra_plugin::metadata {
namespace loadbal_rows {

using enum FlagKind;

// Given to five commands: cancel, create, group-delete, service-delete and service-toggle. Adding
// another flag here would add it to all of them.
constexpr FlagRow kForceFlags[] = {kForceFlag};
// The help sends the user to routing-types and routing-methods for the IDs, so those two row names
// are repeated in this text and in kGroupEditFlags.
constexpr FlagRow kGroupAddFlags[] = {
    {kInt, "a,allocation", "The allocated percent of connections [required]"},
    {kInt, "p,port", "The port number [required]"},
    {kInt, "t,routing-type",
     "The ID of routing type [required]. Run '${COMMAND_NAME} sk loadbal routing-types' to find "
     "an ID"},
    {kInt, "m,routing-method",
     "The ID of routing method [required]. Run '${COMMAND_NAME} sk loadbal routing-methods' to "
     "find an ID"},
};
// Same names, letters and kinds as kGroupAddFlags; only the help differs, as nothing is marked
// required for a change. Keep the two in step when a flag is added or renamed.
constexpr FlagRow kGroupEditFlags[] = {
    {kInt, "a,allocation", "Change the allocated percent of connections"},
    {kInt, "p,port", "Change the port number"},
    {kInt, "t,routing-type",
     "Change the ID of routing type. Run '${COMMAND_NAME} sk loadbal routing-types' to find an ID"},
    {kInt, "m,routing-method",
     "Change the ID of routing method. Run '${COMMAND_NAME} sk loadbal routing-methods' to find "
     "an ID"},
};
// The address has the letter p here but i in the service lists, where p is already the port.
constexpr FlagRow kListFlags[] = {
    {kString, "d,datacenter", "Filter by datacenter shortname"},
    {kInt, "o,order", "Filter by ID of the order that purchased the load balancer"},
    {kString, "p,ip-address", "Filter by IP address"},
};
// There is no --enabled, because a service is described as enabled when --disabled is absent. -t
// is the health check type here, and the routing type in the group lists.
constexpr FlagRow kServiceAddFlags[] = {
    {kBool, "disabled",
     "Create the service as disabled, default is enabled if not specified [optional]"},
    {kInt, "p,port", "The port number for the service [required]"},
    {kInt, "w,weight", "The weight of the service [required]"},
    {kInt, "t,healthcheck-type", "The health check type [required]"},
    {kString, "i,ip-address", "The IP address of the service [required]"},
};
// An edit needs both switches: with --disabled alone a user could not ask for a service to be
// turned on again. Giving neither can be told apart from giving either one.
constexpr FlagRow kServiceEditFlags[] = {
    {kBool, "disabled", "Disable the service"},
    {kBool, "enabled", "Enable the service"},
    {kInt, "p,port", "Change the port number for the service"},
    {kInt, "w,weight", "Change the weight of the service"},
    {kInt, "t,healthcheck-type", "Change the health check type"},
    {kString, "i,ip-address", "Change the IP address of the service"},
};

// The IDs a command needs are not uniform, so check the usage before changing one. group-edit and
// group-reset take the load balancer first and the group second, "11 22" meaning group 22 of load
// balancer 11, while group-delete takes the group alone. Likewise service-edit takes two IDs and
// service-delete one. create gets its PRICE_ID from what create-options returns.
constexpr CommandRow kRows[] = {
    {"cancel", "Cancel an existing load balancer",
     "${COMMAND_NAME} sk loadbal cancel LOADBAL_ID [OPTIONS]", kForceFlags},
    {"create", "Adds a load balancer given the id returned from create-options",
     "${COMMAND_NAME} sk loadbal create PRICE_ID LOCATION [OPTIONS]", kForceFlags},
    {"create-options", "Get price options to create a load balancer with",
     "${COMMAND_NAME} sk loadbal create-options", {}},
    {"detail", "Get Load balancer details", "${COMMAND_NAME} sk loadbal detail LOADBAL_ID", {}},
    {"group-add", "Adds a new load_balancer service",
     "${COMMAND_NAME} sk loadbal group-add LOADBAL_ID [OPTIONS]", kGroupAddFlags},
    {"group-delete", "Deletes an existing load balancer service group",
     "${COMMAND_NAME} sk loadbal group-delete GROUP_ID [OPTIONS]", kForceFlags},
    {"group-edit", "Edit an existing load balancer service group",
     "${COMMAND_NAME} sk loadbal group-edit LOADBAL_ID GROUP_ID [OPTIONS]", kGroupEditFlags},
    {"group-reset", "Reset connections on a certain service group",
     "${COMMAND_NAME} sk loadbal group-reset LOADBAL_ID GROUP_ID", {}},
    {"health-checks", "List health check types", "${COMMAND_NAME} sk loadbal health-checks", {}},
    {"list", "List active load balancers", "${COMMAND_NAME} sk loadbal list", kListFlags},
    {"routing-methods", "List routing methods", "${COMMAND_NAME} sk loadbal routing-methods", {}},
    {"routing-types", "List routing types", "${COMMAND_NAME} sk loadbal routing-types", {}},
    {"service-add", "Adds a new load balancer service",
     "${COMMAND_NAME} sk loadbal service-add LOADBAL_ID GROUP_ID [OPTIONS]", kServiceAddFlags},
    {"service-delete", "Deletes an existing load balancer service",
     "${COMMAND_NAME} sk loadbal service-delete SERVICE_ID [OPTIONS]", kForceFlags},
    {"service-edit", "Edit the properties of a service group",
     "${COMMAND_NAME} sk loadbal service-edit LOADBAL_ID SERVICE_ID [OPTIONS]", kServiceEditFlags},
    {"service-toggle", "Toggle the status of an existing load balancer service",
     "${COMMAND_NAME} sk loadbal service-toggle SERVICE_ID", kForceFlags},
};

}  // namespace loadbal_rows

// The view's size follows the array, so a row added to kRows reaches callers with no other change
// here.
std::span<const CommandRow> LoadbalCommands() { return loadbal_rows::kRows; }

}  // namespace zt::infra_plugin::metadata
