#include "sdk/crn/crn.h"

#include <bit>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "toolkit/json_builder.h"
#include "toolkit/json_event_record.h"
#include "toolkit/json_memory.h"
#include "toolkit/json_reader.h"
#include "toolkit/text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zt::sdk::crn {
namespace {

constexpr std::size_t kSegments = 10;
// What the empty CRN is written as.
constexpr std::string_view kEmptyText = ":::::::::";

// The ten segments of a non-empty `text`, found in place; null when they are a CRN's, else
// the error Parse gives.
const Error* FindSegments(std::string_view text, std::string_view (&segments)[kSegments]) {
  // One pass over the bytes: a CRN is short, and a search per segment costs more.
  std::size_t count = 0;
  std::size_t start = 0;
  // False for a colon too many.
  auto colon = [&](std::size_t at) {
    if (count == kSegments - 1) return false;
    segments[count++] = text.substr(start, at - start);
    start = at + 1;
    return true;
  };
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    auto colons =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(':'))));
    for (; colons != 0; colons &= colons - 1) {
      if (!colon(i + static_cast<std::size_t>(std::countr_zero(colons)))) return &ErrMalformedCRN();
    }
  }
#endif
  for (; i < text.size(); ++i) {
    if (text[i] == ':' && !colon(i)) return &ErrMalformedCRN();
  }
  segments[count++] = text.substr(start);
  if (count != kSegments || segments[0] != "crn") return &ErrMalformedCRN();
  if (const std::string_view scope = segments[6]; !scope.empty()) {
    const std::size_t slash = scope.find('/');
    if (slash == std::string_view::npos || scope.find('/', slash + 1) != std::string_view::npos) {
      return &ErrMalformedScope();
    }
  }
  return nullptr;
}

// The scope segment's two halves; both empty for an empty segment.
std::pair<std::string_view, std::string_view> SplitScope(std::string_view scope) {
  const std::size_t slash = scope.find('/');
  if (slash == std::string_view::npos) return {};
  return {scope.substr(0, slash), scope.substr(slash + 1)};
}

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
  if (const Error* malformed = FindSegments(text, segments)) return Fail(*malformed);
  CRN crn;
  const auto [scope_type, scope] = SplitScope(segments[6]);
  crn.ScopeType = scope_type;
  crn.Scope = scope;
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

Result<LazyCRN> LazyCRN::FromText(std::string_view text) {
  LazyCRN crn;
  if (const Error* malformed = crn.Assign(text)) return Fail(*malformed);
  return crn;
}

const Error* LazyCRN::Assign(std::string_view text) {
  if (text.empty()) {
    text_.clear();
    return nullptr;
  }
  std::string_view segments[kSegments];
  if (const Error* malformed = FindSegments(text, segments)) return malformed;
  // A scope of "/" alone prints as an empty segment; kept so, the text is what String gives.
  if (segments[6] == "/") {
    text_ = Parse(text)->String();
  } else {
    text_.assign(text);
  }
  return nullptr;
}

LazyCRN::LazyCRN(const CRN& crn) {
  if (crn != CRN{}) text_ = crn.String();
}

std::string_view LazyCRN::Segment(std::size_t number) const {
  if (text_.empty()) return {};
  // The text has its ten segments (FromText): the last is found from the end.
  const std::string_view text = text_;
  if (number == kSegments - 1) return text.substr(text.rfind(':') + 1);
  std::size_t start = 0;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    if (text[i] != ':') continue;
    if (number == 0) break;
    --number;
    start = i + 1;
  }
  return text.substr(start, i - start);
}

std::string_view LazyCRN::ScopeType() const { return SplitScope(Segment(6)).first; }
std::string_view LazyCRN::Scope() const { return SplitScope(Segment(6)).second; }

std::string LazyCRN::String() const {
  if (text_.empty()) return std::string(kEmptyText);
  return text_;
}

std::string LazyCRN::ScopeSegment() const { return std::string(Segment(6)); }

CRN LazyCRN::Parsed() const {
  // Segment by segment rather than through Parse: a CRN built field by field (the
  // conversion above) need not be one that Parse takes.
  return CRN{
      std::string(Scheme()),       std::string(Version()),     std::string(CName()),
      std::string(CType()),        std::string(ServiceName()), std::string(Region()),
      std::string(ScopeType()),    std::string(Scope()),       std::string(ServiceInstance()),
      std::string(ResourceType()), std::string(Resource())};
}

namespace {

// Null and the empty text read as no CRN; any other text by `read`, whose failure the
// reader keeps.
template <class Crn, class Read>
bool ReadCrnText(toolkit::JsonReader& reader, Crn* out, Read&& read) {
  if (reader.IsNull()) {
    *out = Crn{};
    return true;
  }
  std::optional<std::string_view> text = reader.StringValue();
  if (!text) return reader.WrongType("string");
  if (*text == kEmptyText) {
    *out = Crn{};
    return true;
  }
  auto parsed = read(*text);
  if (!parsed) {
    *out = Crn{};
    reader.Fail(parsed.error());
    return false;
  }
  *out = std::move(*parsed);
  // Its text, or segments that come to no more.
  toolkit::JsonHoldText(text->size());
  return true;
}

}  // namespace

bool ReadJsonValue(toolkit::JsonReader& reader, CRN* out) {
  return ReadCrnText(reader, out, [](std::string_view text) { return Parse(text); });
}

void WriteJsonValue(toolkit::JsonBuilder& builder, const CRN& value) {
  builder.String(value.String());
}

bool ReadJsonValue(toolkit::JsonReader& reader, LazyCRN* out) {
  return ReadCrnText(reader, out, [](std::string_view text) { return LazyCRN::FromText(text); });
}

void WriteJsonValue(toolkit::JsonBuilder& builder, const LazyCRN& value) {
  builder.String(value.String());
}

toolkit::JsonEventRead ReadJsonEvent(toolkit::JsonEventReading& reading,
                                     const toolkit::JsonEvent& first, LazyCRN* out,
                                     std::optional<Error>* failure) {
  if (first.kind == toolkit::JsonEventKind::kString && first.text != kEmptyText &&
      out->Assign(first.text) == nullptr) {
    toolkit::JsonHoldText(first.text.size());
    return toolkit::JsonEventRead::kRead;
  }
  // Null, another kind, the empty CRN's text or a failure: as from the tree.
  return reading.ByTreeFrom(first, &toolkit::ReadJsonMemberValue<LazyCRN>, out, failure);
}

}  // namespace zt::sdk::crn
