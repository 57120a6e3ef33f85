/*
 * Moves records between JSON and memory by walking field tables: each row gives a key, an offset
 * from the record's start and a codec that reads or writes the member there. The nested form puts
 * the fields under one key and writes all of them, while the flat form puts several tables at the
 * top level and leaves out empty members. Limits take a detour through their text, so that an odd
 * value becomes a default instead of an error.
 */
#include "api/resources/resource.h"

#include <nlohmann/json.hpp>

#include "toolkit/json_record.h"
#include "toolkit/number.h"

namespace zt::api::resources {

std::int64_t NumberToInt(std::string_view number, std::int64_t default_value) {
  if (number.empty()) return default_value;
  auto value = toolkit::ParseInt64(number);
  return value ? *value : default_value;
}

namespace {

constexpr std::int64_t kUnsetLimit = -1;

// The text starts empty, so null, which leaves it alone, ends as -1 just like "many" or 2.5. Only
// a value of another kind, such as an object, makes the read fail.
bool ReadLimit(toolkit::JsonReader& reader, void* member) {
  NumberText text;
  if (!ReadJsonValue(reader, &text)) return false;
  *static_cast<std::int64_t*>(member) = NumberToInt(text.text, kUnsetLimit);
  return true;
}

void WriteLimit(toolkit::JsonBuilder& builder, const void* member) {
  builder.Signed(*static_cast<const std::int64_t*>(member));
}

}  // namespace

// With no empty test a limit is written even in the flat form, and with no event reader it is read
// from a tree of its value.
const FieldCodec kLimitCodec{&ReadLimit, &WriteLimit};

namespace {
// Carries the table and the record's address through the context pointer, since the callback
// captures nothing. It lives on the caller's stack, so it is valid only until DescribeByTable
// returns.
struct TableOf {
  std::span<const TableField> table;
  char* base;
};
}  // namespace

void DescribeByTable(toolkit::JsonFields& fields, std::string_view key,
                     std::span<const TableField> table, void* record) {
  auto* base = static_cast<char*>(record);
  if (fields.reading()) {
    TableOf of{table, base};
    fields.Object(key, &of, [](toolkit::JsonFields& object, void* context) {
      const auto* of = static_cast<const TableOf*>(context);
      for (const TableField& field : of->table) {
        object.FieldBy(field.key, of->base + field.offset, field.codec->read, field.codec->events);
      }
    });
    return;
  }
  toolkit::JsonBuilder object = fields.builder()->Member(key);
  object.Object();
  for (const TableField& field : table) {
    toolkit::JsonBuilder value = object.Member(field.key);
    field.codec->write(value, base + field.offset);
  }
}

// Here members are read through the codec's read alone; its event reader serves the nested form.
void DescribeFlatByTables(toolkit::JsonFields& fields,
                          std::initializer_list<std::span<const TableField>> tables, void* record) {
  auto* base = static_cast<char*>(record);
  for (std::span<const TableField> table : tables) {
    for (const TableField& field : table) {
      void* member = base + field.offset;
      if (fields.reading()) {
        fields.reader()->FieldWith(
            field.key, [&](toolkit::JsonReader& value) { field.codec->read(value, member); });
        continue;
      }
      // The test for a null pointer comes first because a codec may have no emptiness rule; such a
      // member is written whatever it holds.
      if (field.codec->empty != nullptr && field.codec->empty(member)) continue;
      toolkit::JsonBuilder value = fields.builder()->Member(field.key);
      field.codec->write(value, member);
    }
  }
}

void DescribeJson(toolkit::JsonFields& fields, Metadata& metadata) {
  fields.Field("guid", &metadata.Guid)
      .Field("url", &metadata.Url)
      .Field("created_at", &metadata.CreatedAt)
      .Field("updated_at", &metadata.UpdatedAt);
}

void DescribeJson(toolkit::JsonFields& fields, Resource& resource) {
  fields.Field("metadata", &resource.metadata);
}

bool ReadJsonValue(toolkit::JsonReader& reader, NumberText* out) {
  switch (reader.kind()) {
    case toolkit::JsonKind::kNull:
      return true;
    case toolkit::JsonKind::kNumber:
      out->text = reader.value().dump();
      return true;
    case toolkit::JsonKind::kString:
      // The string is not checked here: "abc" is kept as it is, and NumberToInt later turns it
      // into the default.
      out->text = std::string(*reader.StringValue());
      return true;
    default:
      return reader.WrongType("number");
  }
}

void WriteJsonValue(toolkit::JsonBuilder& builder, const NumberText& value) {
  // The last argument turns off exceptions, so text that does not parse gives a discarded value,
  // which is no number. Thus 12 is written as a number, while abc or an empty text is written as a
  // string.
  auto number = nlohmann::ordered_json::parse(value.text, nullptr, false);
  if (number.is_number()) {
    builder.Raw(number);
  } else {
    builder.String(value.text);
  }
}

}  // namespace zt::api::resources
