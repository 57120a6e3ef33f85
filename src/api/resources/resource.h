// The envelope in which the Cloud Foundry controller (and the multi-region proxy in front
// of it) delivers every object: "metadata" for identity, "entity" for content. These
// records are only read from replies; the typed ones convert to the platform models.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zt::toolkit {
class JsonFields;
class JsonReader;
class JsonBuilder;
}  // namespace zt::toolkit

namespace zt::api::resources {

struct Metadata {
  std::string Guid;       // "guid"
  std::string Url;        // "url"
  std::string CreatedAt;  // "created_at", as the service writes it
  std::string UpdatedAt;  // "updated_at"
};

struct Resource {
  Metadata metadata;  // "metadata"
};

// The literal text of a JSON number, unconverted (NumberToInt reads it). A string value is
// kept as its text too, so that one odd limit does not make a whole page unreadable.
struct NumberText {
  std::string text;
  bool operator==(const NumberText&) const = default;
};

// The text as a base-10 signed 64-bit integer; the default for an empty text or one that
// is not exactly such an integer (a fraction, an exponent, out of range, anything else).
std::int64_t NumberToInt(std::string_view number, std::int64_t default_value);

void DescribeJson(toolkit::JsonFields& fields, Metadata& metadata);
void DescribeJson(toolkit::JsonFields& fields, Resource& resource);
bool ReadJsonValue(toolkit::JsonReader& reader, NumberText* out);
void WriteJsonValue(toolkit::JsonBuilder& builder, const NumberText& value);
inline bool IsJsonEmpty(const NumberText& value) { return value.text.empty(); }

}  // namespace zt::api::resources
