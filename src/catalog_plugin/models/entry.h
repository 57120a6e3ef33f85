// The catalog service's records: an entry with its subtree, an entry's visibility, and the
// account an e-mail address resolves to. Keys are read without regard to case; a member of
// the wrong type fails the whole read; a missing member or null leaves the zero value.
// Written, every field comes out in the order below; a list or map that was never set (or
// was null) is written as null, any other as an array or object.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/json_record.h"
#include "toolkit/time.h"

namespace zt::catalog_plugin::models {

struct Provider {
  std::string Name;
  std::string Email;
};

struct ServiceMetadata {
  bool Bindable = false;
  bool RCCompatible = false;
  bool RCProvisionable = false;
  std::string State;
};

struct PlanMetadata {
  bool Active = false;
  bool Bindable = false;
};

struct DeploymentMetadata {
  std::string Location;
  std::string TargetCRN;
};

struct AliasMetadata {
  std::string PlanID;
  std::string Type;
};

struct Metadata {
  ServiceMetadata Service;
  PlanMetadata Plan;
  DeploymentMetadata Deployment;
  AliasMetadata Alias;
};

struct OverviewI18n {
  std::string DisplayName;
  std::string Description;
  std::string LongDespcription;  // the key is "long_description"
};

struct Image {
  std::string Image;
};

struct Entry {
  std::string ID;
  std::string Name;
  std::string Kind;
  models::Provider Provider;
  bool Group = false;
  std::optional<std::vector<std::string>> Tags;
  bool Active = false;
  models::Metadata Metadata;
  std::optional<std::vector<Entry>> Children;
  std::optional<std::map<std::string, OverviewI18n>> OverviewUI;
  std::string ParentID;
  models::Image Images;  // one object, not a list

  bool HasChildren() const { return Children && !Children->empty(); }
};

// The first instant of year 1 in UTC: the time a visibility holds when nothing set one.
toolkit::Time ZeroTime();

using VisibilityScopeDetail = std::map<std::string, std::string>;  // account ID to ""

struct VisibilityDetail {
  std::optional<VisibilityScopeDetail> Accounts;
};

struct Visibility {
  std::string Restrictions;
  std::string Owner;
  bool Extendable = false;
  VisibilityDetail Include;
  VisibilityDetail Exclude;
  toolkit::Time Archived = ZeroTime();  // keyed by the field's own name
  bool Restrict = false;
};

struct AccountSearchResponse {
  std::string Name;
  std::string Owner;
  std::string OwnerUserid;
  std::string GUID;
  bool CommitedPrice = false;  // the key is "CommittedPrice"
};

void DescribeJson(toolkit::JsonFields& fields, Provider& record);
void DescribeJson(toolkit::JsonFields& fields, ServiceMetadata& record);
void DescribeJson(toolkit::JsonFields& fields, PlanMetadata& record);
void DescribeJson(toolkit::JsonFields& fields, DeploymentMetadata& record);
void DescribeJson(toolkit::JsonFields& fields, AliasMetadata& record);
void DescribeJson(toolkit::JsonFields& fields, Metadata& record);
void DescribeJson(toolkit::JsonFields& fields, OverviewI18n& record);
void DescribeJson(toolkit::JsonFields& fields, Image& record);
void DescribeJson(toolkit::JsonFields& fields, Entry& record);
void DescribeJson(toolkit::JsonFields& fields, VisibilityDetail& record);
void DescribeJson(toolkit::JsonFields& fields, Visibility& record);
void DescribeJson(toolkit::JsonFields& fields, AccountSearchResponse& record);

}  // namespace zt::catalog_plugin::models
