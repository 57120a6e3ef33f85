// Values that repositories put into request paths and queries.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/error.h"
#include "toolkit/url.h"

namespace zt::api::repositories {

// `value` as one escaped path segment. An empty value is refused before anything is sent:
// path cleaning would fold the empty segment away and the request would name the whole
// collection ("DELETE /v1/resource_groups/" becoming "DELETE /v1/resource_groups").
// `what` names the value in the error ("org GUID", "account ID").
Result<std::string> RequiredPathSegment(std::string_view what, std::string_view value);

// `path`, then "?" and the query in the request builder's form (keys in name order, values
// escaped as query components) when there is one.
std::string PathWithQuery(std::string path, const toolkit::QueryValues& query);

}  // namespace zt::api::repositories
