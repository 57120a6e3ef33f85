/*
 * Ties each catalog record to its JSON keys, one DescribeJson per type. Each passes the addresses
 * of the record's members to the field list, so a single chain of calls serves both reading and
 * writing, and its order is the order of the output. Records nest: an entry leads to its provider,
 * metadata and images, and through its children to further entries.
 */
#include "catalog_plugin/models/entry.h"

#include "toolkit/json_time.h"

namespace zt::catalog_plugin::models {

// Also the initial value of Visibility::Archived, so a change here alters what an unset time is
// written as.
toolkit::Time ZeroTime() { return toolkit::TimeFromCivil({1, 1, 1, 0, 0, 0, 0}); }

void DescribeJson(toolkit::JsonFields& f, Provider& r) {
  f.Field("name", &r.Name).Field("email", &r.Email);
}

void DescribeJson(toolkit::JsonFields& f, ServiceMetadata& r) {
  f.Field("bindable", &r.Bindable)
      .Field("rc_compatible", &r.RCCompatible)
      .Field("rc_provisionable", &r.RCProvisionable)
      .Field("state", &r.State);
}

void DescribeJson(toolkit::JsonFields& f, PlanMetadata& r) {
  f.Field("active", &r.Active).Field("bindable", &r.Bindable);
}

void DescribeJson(toolkit::JsonFields& f, DeploymentMetadata& r) {
  f.Field("location", &r.Location).Field("target_crn", &r.TargetCRN);
}

void DescribeJson(toolkit::JsonFields& f, AliasMetadata& r) {
  f.Field("plan_id", &r.PlanID).Field("type", &r.Type);
}

// All four parts are plain members, so a plan's entry still writes "service" with "bindable"
// false.
void DescribeJson(toolkit::JsonFields& f, Metadata& r) {
  f.Field("service", &r.Service)
      .Field("plan", &r.Plan)
      .Field("deployment", &r.Deployment)
      .Field("alias", &r.Alias);
}

void DescribeJson(toolkit::JsonFields& f, OverviewI18n& r) {
  f.Field("display_name", &r.DisplayName)
      .Field("description", &r.Description)
      .Field("long_description", &r.LongDespcription);
}

void DescribeJson(toolkit::JsonFields& f, Image& r) { f.Field("image", &r.Image); }

// Children hold entries, so this list applies again at each level until an entry has none.
// "images" takes one object such as {"image": "x"}; an array there fails the read.
void DescribeJson(toolkit::JsonFields& f, Entry& r) {
  f.Field("id", &r.ID)
      .Field("name", &r.Name)
      .Field("kind", &r.Kind)
      .Field("provider", &r.Provider)
      .Field("group", &r.Group)
      .Field("tags", &r.Tags)
      .Field("active", &r.Active)
      .Field("metadata", &r.Metadata)
      .Field("children", &r.Children)
      .Field("overview_ui", &r.OverviewUI)
      .Field("parent_id", &r.ParentID)
      .Field("images", &r.Images);
}

void DescribeJson(toolkit::JsonFields& f, VisibilityDetail& r) { f.Field("accounts", &r.Accounts); }

void DescribeJson(toolkit::JsonFields& f, Visibility& r) {
  f.Field("restrictions", &r.Restrictions)
      .Field("owner", &r.Owner)
      .Field("extendable", &r.Extendable)
      .Field("include", &r.Include)
      .Field("exclude", &r.Exclude)
      .Field("Archived", &r.Archived)
      .Field("restrict", &r.Restrict);
}

void DescribeJson(toolkit::JsonFields& f, AccountSearchResponse& r) {
  f.Field("name", &r.Name)
      .Field("owner", &r.Owner)
      .Field("owner_userid", &r.OwnerUserid)
      .Field("GUID", &r.GUID)
      .Field("CommittedPrice", &r.CommitedPrice);
}

}  // namespace zt::catalog_plugin::models
