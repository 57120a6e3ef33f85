/*
 * Reads metering data with one GET per call and decodes the JSON reply into models. The account
 * usage and both summaries ask the same account URL and differ only in the parts of the reply they
 * take; the region variant filters the all-regions result locally. One organisation's usage has
 * its own URL, which joins region and GUID. Path parts are checked before the client is called, so
 * a refused argument sends nothing.
 */
#include "api/repositories/usage_repository.h"

#include <utility>
#include <vector>

#include "api/repositories/repository_kit.h"
#include "runtime/i18n/i18n.h"
#include "toolkit/json_record.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;

// The parts of an account usage reply that the summaries take.
struct SummaryReply {
  // Filled from the nested "summary" object, while the two codes below are read from the top level
  // of the reply.
  api::models::OrgsUsageSummaries Summary;
  std::string CurrencyCode;
  std::string CountryCode;
};

void DescribeJson(toolkit::JsonFields& f, SummaryReply& r) {
  f.Field("summary", &r.Summary)
      .Field("currency_code", &r.CurrencyCode)
      .Field("country_code", &r.CountryCode);
}

// The reply wraps its records in an "organizations" array even though one organisation is asked
// for, so the count has to be checked after decoding.
struct OrgUsageReply {
  std::vector<api::models::OrgUsage> Organizations;
};

void DescribeJson(toolkit::JsonFields& f, OrgUsageReply& r) {
  f.Field("organizations", &r.Organizations);
}

class usageRespository final : public UsageRepository {
 public:
  explicit usageRespository(APIClient& client) : client_(&client) {}

  Result<api::models::AccountUsage> AccountUsage(std::string_view account_id,
                                                 std::string_view month) override {
    auto path = AccountPath(account_id, month);
    if (!path) return Fail(path.error());
    api::models::AccountUsage usage;
    auto reply = client_->Get(*path, clients::DecodeInto(usage));
    if (reply.error) return Fail(*reply.error);
    return usage;
  }

  Result<api::models::OrgUsage> OrgUsage(std::string_view org_guid, std::string_view month,
                                         std::string_view region) override {
    // The checks run in the order org GUID, region, month, and the first one refused is the error
    // returned.
    auto org = RequiredPathSegment("org GUID", org_guid);
    if (!org) return Fail(org.error());
    auto at = RequiredPathSegment("region", region);
    if (!at) return Fail(at.error());
    auto when = RequiredPathSegment("month", month);
    if (!when) return Fail(when.error());
    OrgUsageReply body;
    // Region and GUID share one path segment, region first: "r1", "g1" and "2024-05" give
    // /v2/metering/organizations/r1:g1/usage/2024-05.
    auto reply = client_->Get("/v2/metering/organizations/" + *at + ":" + *org + "/usage/" + *when,
                              clients::DecodeInto(body));
    if (reply.error) return Fail(*reply.error);
    // Several records are refused instead of taking the first, since the choice between them would
    // be arbitrary.
    if (body.Organizations.size() > 1) {
      return Fail(runtime::i18n::T("Multiple org usage info returned from server. Expect one."));
    }
    if (body.Organizations.empty()) return api::models::OrgUsage{};
    return std::move(body.Organizations.front());
  }

  Result<api::models::OrgsUsageSummaries> OrgsUsageSummariesInAllRegions(
      std::string_view account_id, std::string_view month) override {
    auto path = AccountPath(account_id, month);
    if (!path) return Fail(path.error());
    SummaryReply body;
    auto reply = client_->Get(*path, clients::DecodeInto(body));
    if (reply.error) return Fail(*reply.error);
    // Built afresh from two levels of the reply: the organisations from the summary, the currency
    // and country codes from beside it.
    api::models::OrgsUsageSummaries summaries;
    summaries.Organizations = std::move(body.Summary.Organizations);
    summaries.CurrencyCode = std::move(body.CurrencyCode);
    summaries.CountryCode = std::move(body.CountryCode);
    return summaries;
  }

  Result<api::models::OrgsUsageSummaries> OrgsUsageSummariesInRegion(
      std::string_view account_id, std::string_view month, std::string_view region) override {
    auto all = OrgsUsageSummariesInAllRegions(account_id, month);
    // A refused argument or failed request is passed on unchanged; the filter below needs a value.
    if (!all) return all;
    std::vector<api::models::OrgUsageSummary> kept;
    // The organisations may be absent from the reply, which then counts as an empty list.
    if (all->Organizations) {
      for (auto& org : *all->Organizations) {
        // The comparison comes before the move, and the moved-from entries go away when the old
        // list is replaced below.
        if (org.Region == region) kept.push_back(std::move(org));
      }
    }
    // Set even when nothing matched, so the result holds an empty list and not an absent one.
    all->Organizations = std::move(kept);
    return all;
  }

 private:
  // Shared by the account usage and the summaries, which therefore refuse the same arguments with
  // the same errors.
  static Result<std::string> AccountPath(std::string_view account_id, std::string_view month) {
    auto account = RequiredPathSegment("account ID", account_id);
    if (!account) return Fail(account.error());
    auto when = RequiredPathSegment("month", month);
    if (!when) return Fail(when.error());
    return "/v2/metering/accounts/" + *account + "/usage/" + *when;
  }

  APIClient* client_;
};

}  // namespace

std::unique_ptr<UsageRepository> NewUsageRepository(clients::APIClient& usage_client) {
  return std::make_unique<usageRespository>(usage_client);
}

}  // namespace zt::api::repositories
