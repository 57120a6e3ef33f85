/*
 * Checks how JSON resources are decoded into records and then converted to the models used
 * elsewhere, with no server involved. Decode fills a record from text, and ToFields or ToModel
 * turns it into a plain model that is compared as a whole. Limits are the delicate part: a missing
 * or unusable number becomes -1 instead of failing the record. Organizations also carry nested
 * quotas, spaces and domains, which are converted along with them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/resources/domains.h"
#include "api/resources/organizations.h"
#include "api/resources/quotas.h"
#include "api/resources/spaces.h"
#include "api/resources/users.h"
#include "toolkit/json_record.h"

namespace zt::api::resources {
namespace {

// T needs a default constructor. EXPECT is used because a fatal ASSERT cannot stand in a function
// that returns a value; after a failed decode the test goes on with the record as it was left. The
// error message is read only on failure.
template <class T>
T Decode(const std::string& json) {
  T record;
  auto status = toolkit::DecodeJson(json, &record);
  EXPECT_TRUE(status.has_value()) << (status ? "" : status.error().message());
  return record;
}

TEST(NumberToIntTest, AcceptsOnlyWholeDecimalNumbersInRange) {
  // The second argument of NumberToInt is returned for any text that is refused. The largest
  // 64-bit value, 9223372036854775807, is still accepted, while twenty nines overflow and fall
  // back. Fractions, exponents, a leading blank and empty text are refused too.
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {"", -1},    {"1.5", -1}, {"1e3", -1}, {"99999999999999999999", -1},
      {"-1", -1},  {"10", 10},  {"abc", -1}, {"9223372036854775807", 9223372036854775807},
      {" 10", -1},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(NumberToInt(text, -1), expected) << text;
}

TEST(QuotaResourceTest, NumberTextLimitsFallBackToMinusOne) {
  // Decode expects success for each of these, so a fraction, an exponent or a number too large for
  // 64 bits does not spoil the rest of the quota. Only the limit itself falls back to -1.
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {R"({})", -1},
      {R"({"app_instance_limit": ""})", -1},
      {R"({"app_instance_limit": 1.5})", -1},
      {R"({"app_instance_limit": 1e3})", -1},
      {R"({"app_instance_limit": 123456789012345678901234})", -1},
      {R"({"app_instance_limit": -1})", -1},
      {R"({"app_instance_limit": 10})", 10},
      {R"({"app_instance_limit": null})", -1},
  };
  for (const auto& [entity, expected] : cases) {
    auto quota = Decode<QuotaResource>(R"({"metadata":{"guid":"q1"},"entity":)" + entity + "}");
    EXPECT_EQ(quota.ToFields().AppInstanceLimit, expected) << entity;
  }
}

TEST(QuotaResourceTest, ConvertsEveryField) {
  // The unknown key at the end must be ignored and not fail the decoding.
  auto quota = Decode<QuotaResource>(R"({
    "metadata": {"guid": "q1", "url": "/v2/quota_definitions/q1", "created_at": "2017-01-01T00:00:00Z"},
    "entity": {"name": "default", "non_basic_services_allowed": true, "total_services": 100,
               "total_routes": 1000, "memory_limit": 10240, "instance_memory_limit": -1,
               "trial_db_allowed": true, "app_instance_limit": 25, "total_private_domains": -1,
               "app_task_limit": 5, "unknown_key": [1, 2]}})");
  // Values are given by position: services 100, routes 1000, memory 10240, instance memory -1.
  // Swapping two fields of the same type would still compile, so keep this list in step with the
  // struct.
  api::models::QuotaFields expected{"q1", "default", true, 100, 1000, 10240, -1, true, 25, -1, 5};
  EXPECT_EQ(quota.ToFields(), expected);
  EXPECT_EQ(quota.metadata.Url, "/v2/quota_definitions/q1");
  EXPECT_EQ(quota.metadata.CreatedAt, "2017-01-01T00:00:00Z");
}

TEST(SpaceQuotaResourceTest, ConvertsEveryField) {
  auto quota = Decode<SpaceQuotaResource>(R"({"metadata": {"guid": "sq"}, "entity": {
      "name": "small", "memory_limit": 512, "instance_memory_limit": 256, "total_routes": 5,
      "total_services": 3, "non_basic_services_allowed": false, "app_instance_limit": "7",
      "organization_guid": "o1"}})");
  // The limit sent as the string "7" becomes the number 7. Here routes (5) come before services
  // (3), the reverse of the order in QuotaFields.
  api::models::SpaceQuotaFields expected{"sq", "small", 512, 256, 5, 3, false, 7, "o1"};
  EXPECT_EQ(quota.ToFields(), expected);
}

TEST(DomainResourceTest, SharedOnlyWithoutOwnerAndWithoutSharedOrganizations) {
  struct Case {
    std::string entity;
    bool shared;
  };
  // Either an owner or a URL for shared organizations is enough to make a domain not shared; both
  // must be missing for true.
  const std::vector<Case> cases = {
      {R"({"name": "d", "owning_organization_guid": "o1"})", false},
      {R"({"name": "d", "shared_organizations_url": "/v2/x"})", false},
      {R"({"name": "d"})", true},
  };
  for (const auto& c : cases) {
    auto domain = Decode<DomainResource>(R"({"metadata":{"guid":"d1"},"entity":)" + c.entity + "}");
    EXPECT_EQ(domain.ToFields().Shared, c.shared) << c.entity;
  }
  auto domain = Decode<DomainResource>(R"({"metadata":{"guid":"d1"},"entity":{"name":"apps.x",
      "owning_organization_guid":"o1","router_group_guid":"rg","router_group_type":"tcp"}})");
  // The final false follows from the owner o1.
  EXPECT_EQ(domain.ToFields(),
            (api::models::DomainFields{"d1", "apps.x", "o1", "rg", "tcp", false}));
}

TEST(SpaceAndUserResourceTest, ConvertEveryField) {
  auto space = Decode<SpaceResource>(R"({"metadata":{"guid":"s1"},"entity":{"name":"dev",
      "organization_guid":"o1","space_quota_definition_guid":"sq","allow_ssh":true}})");
  EXPECT_EQ(space.ToFields(), (api::models::SpaceFields{"s1", "dev", "o1", "sq", true}));
  auto user = Decode<UserResource>(R"({"metadata":{"guid":"u1"},"entity":{"name":"N",
      "admin":true,"active":false,"username":"user@example.com"}})");
  // The flags come last, admin before active, and the different values would expose a swap.
  EXPECT_EQ(user.ToFields(), (api::models::UserFields{"u1", "N", "user@example.com", true, false}));
}

TEST(OrgResourceTest, ConvertsInlineRelationsInReplyOrder) {
  // The spaces are listed as s2 before s1, so sorting them by GUID or by name would be noticed.
  auto org = Decode<OrgResource>(R"({"metadata":{"guid":"o1"},"entity":{
      "name":"acme","region":"eu-gb","billing_enabled":true,"status":"active",
      "quota_definition_guid":"q1",
      "quota_definition":{"metadata":{"guid":"q1"},"entity":{"name":"default","memory_limit":2048}},
      "spaces":[{"metadata":{"guid":"s2"},"entity":{"name":"b"}},
                {"metadata":{"guid":"s1"},"entity":{"name":"a"}}],
      "domains":[{"metadata":{"guid":"d1"},"entity":{"name":"apps"}}],
      "space_quota_definitions":[{"metadata":{"guid":"sq"},"entity":{"name":"small"}}]}})");
  api::models::Organization model = org.ToModel();
  // The cast to the base limits the comparison to the organization's own fields; the quota and the
  // lists are checked one by one below.
  EXPECT_EQ(static_cast<const api::models::OrganizationFields&>(model),
            (api::models::OrganizationFields{"o1", "acme", "eu-gb", true, "active", "q1"}));
  EXPECT_EQ(model.Quota.Guid, "q1");
  EXPECT_EQ(model.Quota.MemoryLimitInMB, 2048);
  ASSERT_EQ(model.Spaces.size(), 2u);
  EXPECT_EQ(model.Spaces[0].Name, "b");
  EXPECT_EQ(model.Spaces[1].Name, "a");
  ASSERT_EQ(model.Domains.size(), 1u);
  // The inline domain names neither an owner nor a sharing URL, which makes it shared by the same
  // rule as above.
  EXPECT_TRUE(model.Domains[0].Shared);
  ASSERT_EQ(model.SpaceQuotas.size(), 1u);
  // The inline space quota leaves the limit out, so the fallback applies to nested records as
  // well.
  EXPECT_EQ(model.SpaceQuotas[0].AppInstanceLimit, -1);
  EXPECT_EQ(model.RegionOrgName(), "eu-gb:acme");
}

TEST(OrgResourceTest, WithoutInlineRelationsGivesEmptyQuotaAndLists) {
  auto model =
      Decode<OrgResource>(R"({"metadata":{"guid":"o1"},"entity":{"name":"acme"}})").ToModel();
  api::models::QuotaFields empty_quota;
  // Without an inline quota these three limits are still expected to be -1, while the other fields
  // keep their default values.
  empty_quota.AppInstanceLimit = empty_quota.PrivateDomainsLimit = empty_quota.AppTaskLimit = -1;
  EXPECT_EQ(model.Quota, empty_quota);
  EXPECT_TRUE(model.Spaces.empty());
  EXPECT_TRUE(model.SpaceQuotas.empty());
  EXPECT_TRUE(model.Domains.empty());
}

TEST(OrganizationIDTest, PrintsRegionColonGuid) {
  EXPECT_EQ((api::models::OrganizationID{"us-south", "g-1"}).String(), "us-south:g-1");
  // The colon is printed even when both parts are empty.
  EXPECT_EQ(api::models::OrganizationID{}.String(), ":");
}

}  // namespace
}  // namespace zt::api::resources
