#include "sdk/crn/crn.h"

#include <string_view>

#include "toolkit/json_record.h"
#include "toolkit/text.h"

namespace zt::sdk::crn {
namespace {

constexpr std::size_t kSegments = 10;
// What the empty CRN is written as.
constexpr std::string_view kEmptyText = ":::::::::";

}  // namespace

const Error& ErrMalformedCRN() {
  static const Error error("malformed CRN", ErrorKind::kParse);
  return error;
}

const Error& ErrMalformedScope() {
  static const Error error("malformed scope in CRN", ErrorKind::kParse);
  return error;
}

std::string CRN::ScopeSegment() const {
  if (ScopeType.empty() && Scope.empty()) return "";
  return ScopeType + "/" + Scope;
}

std::string CRN::String() const {
  return toolkit::Join({Scheme, Version, CName, CType, ServiceName, Region, ScopeSegment(),
                        ServiceInstance, ResourceType, Resource},
                       ":");
}

Result<CRN> Parse(std::string_view text) {
  if (text.empty()) return CRN{};
  // The segments are found in place and copied once, into the CRN.
  std::string_view segments[kSegments];
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    if (count == kSegments) return Fail(ErrMalformedCRN());
    const std::size_t colon = text.find(':', start);
    segments[count++] = text.substr(start, colon == std::string_view::npos ? colon : colon - start);
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (count != kSegments || segments[0] != "crn") return Fail(ErrMalformedCRN());
  CRN crn;
  if (const std::string_view scope = segments[6]; !scope.empty()) {
    const std::size_t slash = scope.find('/');
    if (slash == std::string_view::npos || scope.find('/', slash + 1) != std::string_view::npos) {
      return Fail(ErrMalformedScope());
    }
    crn.ScopeType = scope.substr(0, slash);
    crn.Scope = scope.substr(slash + 1);
  }
  crn.Scheme = segments[0];
  crn.Version = segments[1];
  crn.CName = segments[2];
  crn.CType = segments[3];
  crn.ServiceName = segments[4];
  crn.Region = segments[5];
  crn.ServiceInstance = segments[7];
  crn.ResourceType = segments[8];
  crn.Resource = segments[9];
  return crn;
}

bool ReadJsonValue(toolkit::JsonReader& reader, CRN* out) {
  if (reader.IsNull()) {
    *out = CRN{};
    return true;
  }
  std::optional<std::string_view> text = reader.StringValue();
  if (!text) return reader.WrongType("string");
  if (*text == kEmptyText) {
    *out = CRN{};
    return true;
  }
  auto parsed = Parse(*text);
  if (!parsed) {
    *out = CRN{};
    reader.Fail(parsed.error());
    return false;
  }
  *out = std::move(*parsed);
  return true;
}

void WriteJsonValue(toolkit::JsonBuilder& builder, const CRN& value) {
  builder.String(value.String());
}

}  // namespace zt::sdk::crn
