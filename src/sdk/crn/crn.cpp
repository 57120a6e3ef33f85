#include "sdk/crn/crn.h"

#include <vector>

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
  std::vector<std::string> segments = toolkit::Split(text, ":");
  if (segments.size() != kSegments || segments[0] != "crn") return Fail(ErrMalformedCRN());
  CRN crn;
  if (!segments[6].empty()) {
    std::vector<std::string> scope = toolkit::Split(segments[6], "/");
    if (scope.size() != 2) return Fail(ErrMalformedScope());
    crn.ScopeType = std::move(scope[0]);
    crn.Scope = std::move(scope[1]);
  }
  crn.Scheme = std::move(segments[0]);
  crn.Version = std::move(segments[1]);
  crn.CName = std::move(segments[2]);
  crn.CType = std::move(segments[3]);
  crn.ServiceName = std::move(segments[4]);
  crn.Region = std::move(segments[5]);
  crn.ServiceInstance = std::move(segments[7]);
  crn.ResourceType = std::move(segments[8]);
  crn.Resource = std::move(segments[9]);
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
