#include "toolkit/json_time.h"

namespace zt::toolkit {

bool ReadJsonValue(JsonReader& reader, Time* out) {
  if (reader.IsNull()) return true;
  auto text = reader.StringValue();
  if (!text) return reader.WrongType("RFC 3339 time");
  auto time = ParseRFC3339(*text);
  if (!time) {
    reader.Fail(time.error());
    return false;
  }
  *out = *time;
  return true;
}

void WriteJsonValue(JsonBuilder& builder, const Time& value) {
  builder.String(FormatRFC3339Nano(value));
}

bool IsJsonEmpty(const Time&) { return false; }

}  // namespace zt::toolkit
