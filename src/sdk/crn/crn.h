// The cloud resource name: one line of text that names any resource of the platform,
//
//   crn:v1:zantrel:public:iam-identity:us-south:a/ACCOUNT:instance:serviceid:ServiceId-1
//
// ten ":"-separated segments, the seventh holding the scope type and the scope ("a/ID").
// Its JSON form is one string holding the text form.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::toolkit {
class JsonReader;
class JsonBuilder;
}  // namespace zt::toolkit

namespace zt::sdk::crn {

struct CRN {
  std::string Scheme;           // "crn" in every parsed CRN
  std::string Version;          // of the CRN format
  std::string CName;            // cloud name
  std::string CType;            // cloud type
  std::string ServiceName;      // the service that owns the resource
  std::string Region;
  std::string ScopeType;        // "a" account, "o" organisation, "s" space
  std::string Scope;            // the account ID, organisation or space GUID
  std::string ServiceInstance;
  std::string ResourceType;
  std::string Resource;

  // The ten segments joined by ":"; nothing is checked or escaped, so the empty CRN gives
  // nine colons.
  std::string String() const;
  // The seventh segment: ScopeType, "/" and Scope, or empty when both are empty.
  std::string ScopeSegment() const;

  bool operator==(const CRN&) const = default;
};

// Empty text gives the empty CRN. Anything but ten segments of which the first is exactly
// "crn" gives ErrMalformedCRN, a non-empty scope without exactly one "/"
// ErrMalformedScope; both with the empty CRN.
Result<CRN> Parse(std::string_view text);

// The two shared parse errors, "malformed CRN" and "malformed scope in CRN"; their texts
// reach the user as they are.
const Error& ErrMalformedCRN();
const Error& ErrMalformedScope();

// JSON: a string holding the text form, always written (never left out as empty). Reading
// takes null as the empty CRN, and also the nine colons that an unset CRN is written as, so
// that an unset CRN survives a round trip; any other text goes through Parse, whose error
// fails the enclosing record.
bool ReadJsonValue(toolkit::JsonReader& reader, CRN* out);
void WriteJsonValue(toolkit::JsonBuilder& builder, const CRN& value);
inline bool IsJsonEmpty(const CRN&) { return false; }

}  // namespace zt::sdk::crn
