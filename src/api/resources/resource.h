// The envelope in which the Cloud Foundry controller (and the multi-region proxy in front
// of it) delivers every object: "metadata" for identity, "entity" for content. These
// records are only read from replies; the typed ones convert to the platform models.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::toolkit {
class JsonFields;
class JsonReader;
class JsonBuilder;
class JsonEventReading;
enum class JsonEventRead : unsigned char;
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

// One field of a member object (an "entity", say) described by a table: its key, where its member
// sits from the start of the record, and how such a member is read and written. A record's table is
// its one description; the model it converts to is a member of the record, so that the fields are
// not copied out one by one.
struct FieldCodec {
  bool (*read)(toolkit::JsonReader& reader, void* member);
  void (*write)(toolkit::JsonBuilder& builder, const void* member);
  // Whether the member is empty by its type's rule (toolkit/json_record.h); none: never.
  bool (*empty)(const void* member) = nullptr;
  // Reads the member from a document's events (toolkit::JsonMemberRead); none: it is read
  // from a tree of its value.
  toolkit::JsonEventRead (*events)(toolkit::JsonEventReading& reading, void* member,
                                   std::optional<Error>* failure) = nullptr;
};

struct TableField {
  std::string_view key;
  std::size_t offset;
  const FieldCodec* codec;
};

// A limit: an std::int64_t read from a number or its text, -1 when that is no whole number
// (see NumberToInt). Members of other types take kMemberCodec<T> (member_codec.h).
extern const FieldCodec kLimitCodec;

// The member `key` of `fields` ("entity", say) into or out of *record, by its table, with
// the rules of toolkit/json_record.h (null leaves the record as it is, anything but an
// object fails).
void DescribeByTable(toolkit::JsonFields& fields, std::string_view key,
                     std::span<const TableField> table, void* record);

// The fields of every table side by side at the top level of `fields`, in the order given,
// an empty member left out of what is written: the flat form in which a service takes back
// a record whose reply it reads by the same tables.
void DescribeFlatByTables(toolkit::JsonFields& fields,
                          std::initializer_list<std::span<const TableField>> tables, void* record);

void DescribeJson(toolkit::JsonFields& fields, Metadata& metadata);
void DescribeJson(toolkit::JsonFields& fields, Resource& resource);
bool ReadJsonValue(toolkit::JsonReader& reader, NumberText* out);
void WriteJsonValue(toolkit::JsonBuilder& builder, const NumberText& value);
inline bool IsJsonEmpty(const NumberText& value) { return value.text.empty(); }

}  // namespace zt::api::resources
