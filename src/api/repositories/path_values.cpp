/*
 * Turns caller values into escaped path segments and joins encoded queries to paths; an empty
 * value ends in a translated error before the escaping step.
 */
#include "api/repositories/path_values.h"

#include "api/clients/api_client.h"
#include "runtime/i18n/i18n.h"

namespace zt::api::repositories {

Result<std::string> RequiredPathSegment(std::string_view what, std::string_view value) {
  if (value.empty()) {
    return Fail(runtime::i18n::T("Cannot send the request: the {{.Name}} is empty.",
                                 {{"Name", std::string(what)}}));
  }
  return clients::PathSegment(value);
}

std::string PathWithQuery(std::string path, const toolkit::QueryValues& query) {
  // Without this return the path would end in a bare "?".
  if (query.empty()) return path;
  return path.append("?").append(toolkit::EncodeQuery(query));
}

}  // namespace zt::api::repositories
