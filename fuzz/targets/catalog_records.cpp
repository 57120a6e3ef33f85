// The catalog plug-in's replies over any body: its records read back to what they write,
// a page's elements are exactly its "resources" list, an error reply becomes an error of
// the body's integer code, and the next page of a walk never leaves the first page's
// scheme, host and port (in any letter case) nor names a page of the walk again.
#include <nlohmann/json.hpp>
#include <set>

#include "catalog_plugin/api/client.h"
#include "catalog_plugin/api/errors.h"
#include "catalog_plugin/models/entry.h"
#include "fuzz_target.h"
#include "record_round_trip.h"
#include "toolkit/json_parser.h"
#include "toolkit/text.h"
#include "toolkit/url.h"

namespace catalog_records_target {

using namespace zt;
using namespace zt::catalog_plugin;
namespace models = zt::catalog_plugin::models;  // not the core's of these names
namespace api = zt::catalog_plugin::api;

ZT_FUZZ_TARGET(catalog_records) {
  fuzz::CheckRecordRoundTrip<models::Entry>(data);
  fuzz::CheckRecordRoundTrip<std::vector<models::Entry>>(data);
  fuzz::CheckRecordRoundTrip<models::Visibility>(data);
  fuzz::CheckRecordRoundTrip<models::AccountSearchResponse>(data);

  Error error = api::handleErrorResponse(404, data);
  ZT_FUZZ_CHECK(!error.message().empty() && error.message().front() == '[');
  if (const auto* record = api::AsAPIError(error)) {
    ZT_FUZZ_CHECK(record->ErrorCode != 0);
    ZT_FUZZ_CHECK(api::IsResourceNotFound(error) == (record->ErrorCode == 404));
  }

  auto value = toolkit::ParseJson(data, toolkit::JsonParseOptions{.first_value_only = true});
  if (!value) return;
  auto page = api::DecodePage(*value);
  if (!page) return;
  const nlohmann::ordered_json* resources =
      value->is_object() ? toolkit::JsonReader(*value).Find("resources") : nullptr;
  ZT_FUZZ_CHECK(page->RawResources == resources);
  bool listed = resources != nullptr && (resources->is_null() || resources->is_array());
  const bool array = resources != nullptr && resources->is_array();
  const std::size_t count = array ? resources->size() : 0;
  auto elements = api::Resources(*page);
  ZT_FUZZ_CHECK(elements.has_value() == listed);
  if (elements && array) ZT_FUZZ_CHECK(elements->size() == count && resources->empty());

  const std::string first_text = "https://catalog.zantrel.test:8443/api/v1?include=%2A";
  auto first = toolkit::ParseUrl(first_text);
  ZT_FUZZ_CHECK(first.has_value());
  std::set<std::string> walked{first_text};
  auto next = api::NextPageURL(*first, first_text, page->Next, walked);
  if (!next) return;
  auto parsed = toolkit::ParseUrl(*next);
  // Scheme and host name no other place in another letter case.
  ZT_FUZZ_CHECK_MSG(parsed.has_value() && toolkit::ToLowerASCII(parsed->scheme) == "https" &&
                        toolkit::ToLowerASCII(parsed->host) == "catalog.zantrel.test:8443",
                    *next);
  toolkit::Url same_letters = *parsed;
  same_letters.scheme = toolkit::ToLowerASCII(same_letters.scheme);
  same_letters.host = toolkit::ToLowerASCII(same_letters.host);
  ZT_FUZZ_CHECK_MSG(same_letters.String() != first_text, *next);
  ZT_FUZZ_CHECK(!api::NextPageURL(*first, *next, *next, walked).has_value());
}

}  // namespace catalog_records_target
