// The codecs of table members whose type reads and writes by toolkit/json_record.h, for
// the sources that define field tables (resource.h). Not for wide inclusion.
#pragma once

#include <cstdint>
#include <string>

#include "api/resources/resource.h"
#include "toolkit/json_record.h"

namespace zt::api::resources {

template <class T>
bool ReadMember(toolkit::JsonReader& reader, void* member) {
  return ReadJsonValue(reader, static_cast<T*>(member));
}

template <class T>
void WriteMember(toolkit::JsonBuilder& builder, const void* member) {
  WriteJsonValue(builder, *static_cast<const T*>(member));
}

template <class T>
bool IsEmptyMember(const void* member) {
  using toolkit::IsJsonEmpty;
  return IsJsonEmpty(*static_cast<const T*>(member));
}

template <class T>
inline constexpr FieldCodec kMemberCodec{&ReadMember<T>, &WriteMember<T>, &IsEmptyMember<T>,
                                         &toolkit::ReadJsonMemberEvents<T>};

// The members most tables hold.
inline constexpr const FieldCodec* kText = &kMemberCodec<std::string>;
inline constexpr const FieldCodec* kBool = &kMemberCodec<bool>;
inline constexpr const FieldCodec* kInt = &kMemberCodec<std::int64_t>;

}  // namespace zt::api::resources
