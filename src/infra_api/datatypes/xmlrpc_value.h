// Writing values as XML-RPC: the <value> elements of a method call, built straight into
// text. Records write their members through the generated WriteXmlRpcMembers; absent
// fields and empty lists are left out. Integers within 32 bits are <int>, wider ones <i8>;
// an absent value is <nil/>, a time <dateTime.iso8601> in the form XML-RPC defines (UTC,
// "20171105T20:03:00"), bytes <base64>. Text that XML 1.0 cannot carry, and non-finite
// numbers, fail the whole write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "infra_api/datatypes/record_codec.h"
#include "infra_api/datatypes/types.h"
#include "toolkit/error.h"

namespace zt::infra_api::datatypes {

class XmlRpcWriter {
 public:
  // With `mask_secrets`, members whose names mark a credential are written as the
  // private-data placeholder: the copy of a call that the debug log shows.
  explicit XmlRpcWriter(std::string* out, bool mask_secrets = false)
      : out_(out), mask_secrets_(mask_secrets) {}

  void Nil();
  void Bool(bool value);
  void Signed(std::int64_t value);
  void Unsigned(std::uint64_t value);
  void Double(double value);
  void String(std::string_view value);
  void Base64(std::string_view bytes);
  void DateTime(const Time& value);
  // The content of a <value> as it was received (a member kept for an edit), as it stands.
  void Verbatim(std::string_view content);
  void BeginStruct();
  void EndStruct();
  void BeginArray();
  void EndArray();
  void BeginMember(std::string_view name);
  void EndMember();

  bool mask_secrets() const { return mask_secrets_; }
  void Fail(Error error);
  Status Finish() const;

 private:
  bool Carries(std::string_view text);

  std::string* out_;
  bool mask_secrets_;
  std::optional<Error> error_;
};

// Whether a member name marks a credential: the trace's rule (sdk::trace::IsSecretName), so
// that the debug copy of a call and the debug log's masking of replies agree.
bool IsSecretMemberName(std::string_view name);

// XML-RPC text of one value, element names escaped.
void AppendXmlText(std::string& out, std::string_view text);

void WriteXmlRpcValue(XmlRpcWriter& writer, std::string_view value);
inline void WriteXmlRpcValue(XmlRpcWriter& writer, const std::string& value) {
  writer.String(value);
}
inline void WriteXmlRpcValue(XmlRpcWriter& writer, const char* value) { writer.String(value); }
inline void WriteXmlRpcValue(XmlRpcWriter& writer, bool value) { writer.Bool(value); }
inline void WriteXmlRpcValue(XmlRpcWriter& writer, double value) { writer.Double(value); }
inline void WriteXmlRpcValue(XmlRpcWriter& writer, const Float64& value) {
  writer.Double(value.value);
}
inline void WriteXmlRpcValue(XmlRpcWriter& writer, const Time& value) { writer.DateTime(value); }
inline void WriteXmlRpcValue(XmlRpcWriter& writer, const Bytes& value) {
  writer.Base64(value.bytes);
}
template <toolkit::JsonInteger T>
void WriteXmlRpcValue(XmlRpcWriter& writer, T value) {
  if constexpr (std::is_signed_v<T>) {
    writer.Signed(value);
  } else {
    writer.Unsigned(value);
  }
}
template <class T>
void WriteXmlRpcValue(XmlRpcWriter& writer, const std::vector<T>& value);
template <class T>
void WriteXmlRpcValue(XmlRpcWriter& writer, const std::optional<T>& value);
template <class T>
void WriteXmlRpcValue(XmlRpcWriter& writer, const Ref<T>& value);
template <class T>
void WriteXmlRpcValue(XmlRpcWriter& writer, const Optional<T>& value);
template <class T>
void WriteXmlRpcValue(XmlRpcWriter& writer, const List<T>& value);
template <class T>
requires requires(XmlRpcWriter& w, const T& r) { WriteXmlRpcMembers(w, r); }
void WriteXmlRpcValue(XmlRpcWriter& writer, const T& record) {
  writer.BeginStruct();
  WriteXmlRpcMembers(writer, record);
  writer.EndStruct();
}

template <class T>
void WriteXmlRpcValue(XmlRpcWriter& writer, const std::vector<T>& value) {
  writer.BeginArray();
  for (const T& item : value) WriteXmlRpcValue(writer, item);
  writer.EndArray();
}
template <class T>
void WriteXmlRpcValue(XmlRpcWriter& writer, const std::optional<T>& value) {
  if (value) {
    WriteXmlRpcValue(writer, *value);
  } else {
    writer.Nil();
  }
}
template <class T>
void WriteXmlRpcValue(XmlRpcWriter& writer, const Ref<T>& value) {
  if (value) {
    WriteXmlRpcValue(writer, *value);
  } else {
    writer.Nil();
  }
}

template <class T>
void WriteXmlRpcValue(XmlRpcWriter& writer, const Optional<T>& value) {
  if (value) {
    WriteXmlRpcValue(writer, *value);
  } else {
    writer.Nil();
  }
}
template <class T>
void WriteXmlRpcValue(XmlRpcWriter& writer, const List<T>& value) {
  WriteXmlRpcValue(writer, value.items());
}

// Whether a record field is left out when written: absent, or a list without items.
template <class T>
bool IsAbsentField(const std::optional<T>& value) {
  return !value;
}
template <class T>
bool IsAbsentField(const std::vector<T>& value) {
  return value.empty();
}
template <class T>
bool IsAbsentField(const Ref<T>& value) {
  return !value;
}
template <class T>
bool IsAbsentField(const Optional<T>& value) {
  return !value;
}
template <class T>
bool IsAbsentField(const List<T>& value) {
  return value.empty();
}

// One member of a record: left out when absent, masked in a debug copy.
template <class T>
void WriteXmlRpcMember(XmlRpcWriter& writer, std::string_view name, const T& value) {
  if (IsAbsentField(value)) return;
  writer.BeginMember(name);
  if (writer.mask_secrets() && IsSecretMemberName(name)) {
    writer.String("[PRIVATE DATA HIDDEN]");
  } else {
    WriteXmlRpcValue(writer, value);
  }
  writer.EndMember();
}

// A member that is always written: <nil/> when absent, an empty array when it has no items.
template <class T>
void WriteXmlRpcMemberAlways(XmlRpcWriter& writer, std::string_view name,
                             const std::optional<T>& value) {
  writer.BeginMember(name);
  WriteXmlRpcValue(writer, value);
  writer.EndMember();
}

}  // namespace zt::infra_api::datatypes
