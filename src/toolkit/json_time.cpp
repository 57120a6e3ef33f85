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

JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, Time* out,
                            JsonEventFailure* failure) {
  if (first.kind == JsonEventKind::kString) {
    if (auto time = ParseRFC3339(first.text)) {
      *out = *time;
      return JsonEventRead::kRead;
    }
  }
  // Null, another kind, or a text that is no time: as from the tree, failure and all.
  return reading.ByTreeFrom(first, &ReadJsonMemberValue<Time>, out, failure);
}

}  // namespace zt::toolkit
