// Times in JSON records: RFC 3339 text, read into toolkit::Time (std::optional<Time> for a
// key that may be null or missing). A text that is not RFC 3339 fails the whole read, so a
// reply with a bad time is refused rather than shown with a time missing.
#pragma once

#include "toolkit/json_builder.h"
#include "toolkit/json_event_record.h"
#include "toolkit/json_reader.h"
#include "toolkit/time.h"

namespace zt::toolkit {

bool ReadJsonValue(JsonReader& reader, Time* out);
// RFC 3339 with the fraction of the second, in the time's own offset.
void WriteJsonValue(JsonBuilder& builder, const Time& value);
bool IsJsonEmpty(const Time&);

// From a listing's events, a time is read without a tree of its text.
JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, Time* out,
                            JsonEventFailure* failure);

}  // namespace zt::toolkit
