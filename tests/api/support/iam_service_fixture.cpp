/*
 * Builds the JSON texts of API keys and service IDs and serves lists of such texts page by page
 * from the fake platform. A test makes records with the builders and passes them to RouteIAMPages,
 * whose handler joins them unparsed into each reply. Versions and CRNs are derived from the uuid,
 * so a test that knows the uuid can work out the values to expect.
 */
#include "api/support/iam_service_fixture.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

namespace zt::api::testing {

std::string APIKeyJson(const std::string& uuid, const std::string& name,
                       const std::string& bound_to, const std::string& description,
                       const std::string& api_key) {
  nlohmann::ordered_json entity = {
      {"name", name}, {"description", description}, {"boundTo", bound_to}, {"format", "APIKEY"}};
  // The key is absent, not an empty text, when no API key value is given.
  if (!api_key.empty()) entity["apiKey"] = api_key;
  return nlohmann::ordered_json{
      {"metadata",
       {{"uuid", uuid},
        {"version", "v-" + uuid},
        {"crn", "crn:v1:zantrel:public:iam-identity::a/acct-1::apikey:" + uuid},
        {"createdAt", "2026-01-02T03:04+0000"},
        {"modifiedAt", "2026-01-03T03:04+0000"}}},
      {"entity", entity}}
      .dump();
}

std::string ServiceIDCRN(const std::string& uuid) {
  return "crn:v1:zantrel:public:iam-identity::a/acct-1::serviceid:" + uuid;
}

std::string ServiceIDJson(const std::string& uuid, const std::string& name,
                          const std::string& description) {
  // For uuid "s1" the record carries iam_id "iam-s1" and version "v-s1"; its CRN comes from
  // ServiceIDCRN, so tests can compare against the same function.
  return nlohmann::ordered_json{{"metadata",
                                 {{"uuid", uuid},
                                  {"iam_id", "iam-" + uuid},
                                  {"version", "v-" + uuid},
                                  {"crn", ServiceIDCRN(uuid)},
                                  {"createdAt", "2026-01-02T03:04+0000"},
                                  {"modifiedAt", "2026-01-03T03:04+0000"}}},
                                {"entity",
                                 {{"boundTo", "crn:v1:zantrel:public:iam-identity::a/acct-1::"},
                                  {"name", name},
                                  {"description", description}}}}
      .dump();
}

void RouteIAMPages(zt::testing::FakePlatform& platform, const std::string& host,
                   const std::string& path, std::vector<std::string> items, size_t per_page) {
  // The handler runs after this function has returned, so it shares ownership of the list; copies
  // of the handler do not copy the items.
  auto shared = std::make_shared<std::vector<std::string>>(std::move(items));
  platform.RouteForHost(host, "GET", path,
                        [shared, per_page](const zt::testing::RecordedRequest& request) {
                          std::string token = request.Query("pagetoken");
                          // Dropping the leading "t" leaves the zero-based page number. With five
                          // items and two per page, no token gives items 0 and 1 plus "t1", "t1"
                          // gives 2 and 3 plus "t2", and "t2" gives the last item with no token.
                          size_t page = token.empty() ? 0 : std::stoul(token.substr(1));
                          size_t begin = std::min(page * per_page, shared->size());
                          size_t end = std::min(begin + per_page, shared->size());
                          std::string body = "{\"items\":[";
                          for (size_t i = begin; i < end; ++i)
                            body += (i > begin ? "," : "") + (*shared)[i];
                          body += "]";
                          if (end < shared->size())
                            body += ",\"nextPageToken\":\"t" + std::to_string(page + 1) + "\"";
                          return zt::testing::FakeResponse{200, body + "}"};
                        });
}

}  // namespace zt::api::testing
