#include "toolkit/json_record.h"

#include <nlohmann/json.hpp>

namespace zt::toolkit {
namespace {

using nlohmann::ordered_json;

// The slots of the objects being read on this thread, innermost last.
std::vector<const ordered_json*>& SlotStack() {
  thread_local std::vector<const ordered_json*> stack;
  return stack;
}

// The reader over an empty object that a description being learnt is run with.
JsonReader& LearningReader() {
  static const ordered_json kObject = ordered_json::object();
  thread_local JsonReader reader(kObject);
  return reader;
}

}  // namespace

JsonFieldLayout::JsonFieldLayout() = default;
JsonFieldLayout::~JsonFieldLayout() = default;

void JsonFieldLayout::Finish() {
  matcher_ = JsonMemberMatcher(std::move(names_));
  ready_ = true;
}

JsonFields::JsonFields(JsonReader& reader, JsonFieldLayout& layout)
    : reader_(&reader), layout_(&layout) {
  if (layout.ready_) {
    std::vector<const ordered_json*>& stack = SlotStack();
    slots_ = stack.size();
    stack.resize(slots_ + layout.matcher_.size(), nullptr);
    if (reader.value().is_object()) layout.matcher_.Match(reader.value(), stack.data() + slots_);
    mode_ = Mode::kMatched;
  } else if (!layout.seen_) {
    // The first object of its type is read by Find.
    layout.seen_ = true;
  } else if (!layout.recording_) {
    // The second: its description is learnt while it is read. An object of the same type
    // inside it is read by Find.
    layout.recording_ = true;
    mode_ = Mode::kRecording;
  }
}

JsonFields::~JsonFields() {
  if (layout_ == nullptr) return;
  if (mode_ == Mode::kMatched) {
    SlotStack().resize(slots_);
  } else if (mode_ == Mode::kRecording) {
    layout_->recording_ = false;
    layout_->Finish();
  }
}

const ordered_json* JsonFields::Member(std::string_view key) {
  const std::size_t field = next_++;
  if (mode_ == Mode::kMatched) {
    const JsonMemberMatcher& matcher = layout_->matcher_;
    if (field < matcher.size() && matcher.name(field) == key) return SlotStack()[slots_ + field];
  } else if (mode_ == Mode::kRecording) {
    layout_->names_.emplace_back(key);
  }
  return reader_->Find(key);
}

JsonFields::JsonFields(JsonEventLayout& learning)
    : reader_(&LearningReader()), learning_(&learning) {}

JsonFields& JsonFields::Object(std::string_view key, void* context,
                               void (*describe)(JsonFields&, void*)) {
  if (learning_ != nullptr) {
    learning_->AddObject(key, context, describe);
    return *this;
  }
  if (reader_ == nullptr) return *this;
  reader_->FieldWith(key, [&](JsonReader& object) {
    if (object.IsNull()) return;
    if (object.kind() != JsonKind::kObject) {
      object.WrongType("object");
      return;
    }
    JsonFields fields(object);
    describe(fields, context);
  });
  return *this;
}

JsonFields& JsonFields::FieldBy(std::string_view key, void* member,
                                bool (*read)(JsonReader&, void*), JsonMemberRead events) {
  if (learning_ != nullptr) {
    learning_->Add(key, member, events, read);
    return *this;
  }
  if (reader_ != nullptr) {
    reader_->FieldWith(key, [&](JsonReader& value) { read(value, member); });
  }
  return *this;
}

}  // namespace zt::toolkit
