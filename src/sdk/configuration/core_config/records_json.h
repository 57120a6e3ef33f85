// The JSON forms of the configuration records, for the toolkit's record reader and
// writer (found by argument-dependent lookup).
#pragma once

#include "sdk/configuration/core_config/cf_config.h"
#include "sdk/configuration/core_config/records.h"
#include "sdk/configuration/core_config/zt_config.h"
#include "toolkit/json_record.h"

namespace zt::sdk::configuration::core_config {

void DescribeJson(toolkit::JsonFields& fields, Account& account);
void DescribeJson(toolkit::JsonFields& fields, ResourceGroup& group);
void DescribeJson(toolkit::JsonFields& fields, PluginRepo& repo);
void DescribeJson(toolkit::JsonFields& fields, QuotaFields& quota);
void DescribeJson(toolkit::JsonFields& fields, OrganizationFields& org);
void DescribeJson(toolkit::JsonFields& fields, SpaceFields& space);
void DescribeJson(toolkit::JsonFields& fields, ZTConfigData& data);
void DescribeJson(toolkit::JsonFields& fields, CFConfigData& data);

// The layout of both files: two spaces per level, no prefix, no final line feed,
// "<", ">" and "&" escaped.
toolkit::JsonWriteOptions ConfigFileLayout();

}  // namespace zt::sdk::configuration::core_config
