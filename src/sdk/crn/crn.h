// The cloud resource name: one line of text that names any resource of the platform,
//
//   crn:v1:zantrel:public:iam-identity:us-south:a/ACCOUNT:instance:serviceid:ServiceId-1
//
// ten ":"-separated segments, the seventh holding the scope type and the scope ("a/ID").
// Its JSON form is one string holding the text form.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::toolkit {
class JsonReader;
class JsonBuilder;
class JsonEventReading;
struct JsonEvent;
enum class JsonEventRead : unsigned char;
}  // namespace zt::toolkit

namespace zt::sdk::crn {

struct CRN {
  std::string Scheme;       // "crn" in every parsed CRN
  std::string Version;      // of the CRN format
  std::string CName;        // cloud name
  std::string CType;        // cloud type
  std::string ServiceName;  // the service that owns the resource
  std::string Region;
  std::string ScopeType;  // "a" account, "o" organisation, "s" space
  std::string Scope;      // the account ID, organisation or space GUID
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

// A CRN as a record received it: its text, checked when read as Parse checks it, and split
// only when a segment is asked for, so that a listing whose table shows no segment never
// splits one. Each accessor gives what the same field of Parse's CRN holds, found in the
// text each time it is asked.
class LazyCRN {
 public:
  // From a listing's events, its text is checked without a tree of it (ReadJsonEvent).
  static constexpr bool kReadsJsonEvents = true;

  // The empty CRN.
  LazyCRN() = default;
  // A CRN kept as its text (a parsed one reads back the same).
  LazyCRN(const CRN& crn);  // NOLINT: a parsed CRN is one
  // The text as Parse takes it, with its errors; empty text gives the empty CRN.
  static Result<LazyCRN> FromText(std::string_view text);
  // The same into this CRN: the error of a text FromText refuses (this CRN then unchanged),
  // else null.
  const Error* Assign(std::string_view text);

  std::string_view Scheme() const { return Segment(0); }
  std::string_view Version() const { return Segment(1); }
  std::string_view CName() const { return Segment(2); }
  std::string_view CType() const { return Segment(3); }
  std::string_view ServiceName() const { return Segment(4); }
  std::string_view Region() const { return Segment(5); }
  std::string_view ScopeType() const;
  std::string_view Scope() const;
  std::string_view ServiceInstance() const { return Segment(7); }
  std::string_view ResourceType() const { return Segment(8); }
  std::string_view Resource() const { return Segment(9); }

  // As CRN's.
  std::string String() const;
  std::string ScopeSegment() const;
  // The CRN split whole.
  CRN Parsed() const;

  // The text is kept as String() gives it, so that equal texts are equal CRNs.
  bool operator==(const LazyCRN&) const = default;
  bool operator==(const CRN& other) const { return Parsed() == other; }

 private:
  std::string_view Segment(std::size_t number) const;

  std::string text_;  // empty for the empty CRN
};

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
// The same JSON form and the same errors for a LazyCRN.
bool ReadJsonValue(toolkit::JsonReader& reader, LazyCRN* out);
void WriteJsonValue(toolkit::JsonBuilder& builder, const LazyCRN& value);
toolkit::JsonEventRead ReadJsonEvent(toolkit::JsonEventReading& reading,
                                     const toolkit::JsonEvent& first, LazyCRN* out,
                                     std::optional<Error>* failure);
inline bool IsJsonEmpty(const LazyCRN&) { return false; }

}  // namespace zt::sdk::crn
