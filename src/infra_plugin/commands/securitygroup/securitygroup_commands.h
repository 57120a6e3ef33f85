// The "sk securitygroup" commands: security groups, their rules and the interfaces bound to
// them. Their list in help order (command_rows.cpp), the texts and flags some of them
// share, and each one's definition, class and Run in the file named after it; what else they
// share is securitygroup_command.h.
#pragma once

#include <span>
#include <string_view>

#include "infra_plugin/commands/kit/command.h"

namespace zt::infra_plugin::commands::securitygroup {

// The commands in help order.
std::span<const kit::CommandDefinition* const> Commands();

inline constexpr std::string_view kGroupIdUsage =
    "Incorrect Usage: The security group ID has to be a positive integer.";
inline constexpr std::string_view kRuleIdUsage =
    "Incorrect Usage: The security group rule ID has to be a positive integer.";

using enum cmdline::FlagKind;

// The flags of create and edit.
inline constexpr kit::FlagDefinition kGroupFlags[] = {
    {kString, "n,name", "The name of the security group"},
    {kString, "d,description", "The description of the security group"},
};

// The flags of rule-add and rule-edit.
inline constexpr kit::FlagDefinition kRuleFlags[] = {
    {kString, "r,remote-ip", "The remote IP/CIDR to enforce"},
    {kInt, "s,remote-group", "The ID of the remote security group to enforce"},
    {kString, "d,direction", "The direction of traffic to enforce (ingress,egress), required"},
    {kString, "e,ether-type",
     "The ethertype (IPv4 or IPv6) to enforce, default is IPv4 if not specified"},
    {kInt, "M,port-max", "The upper port bound to enforce"},
    {kInt, "m,port-min", "The lower port bound to enforce"},
    {kString, "p,protocol", "The protocol (icmp, tcp, udp) to enforce"},
};

}  // namespace zt::infra_plugin::commands::securitygroup
