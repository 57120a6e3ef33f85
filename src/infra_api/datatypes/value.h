// One untyped value: an argument of an API call (a record, a list, a text, a number, a
// time, bytes, or absent) or the order handed to SetComplexType. A value made from a
// pointer refers to the caller's object, which must outlive it; any other value holds a
// copy. Both encodings of a call read it: JSON for REST, XML-RPC otherwise.
//
//   Args args = {Value(order), Value(), Value("text"), Value(std::optional<int>{})};
//   Status s = SetComplexType(Value(&order));
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "infra_api/datatypes/record_codec.h"
#include "infra_api/datatypes/record_info.h"
#include "infra_api/datatypes/types.h"
#include "infra_api/datatypes/xmlrpc_value.h"
#include "toolkit/json_builder.h"

namespace zt::infra_api::datatypes {

class Value {
 public:
  // Absent: written as null (JSON) or <nil/> (XML-RPC).
  Value() = default;
  Value(std::nullopt_t) {}                                    // NOLINT: an absent argument
  Value(const char* text) : Value(std::string(text)) {}       // NOLINT
  Value(std::string_view text) : Value(std::string(text)) {}  // NOLINT
  template <class T>
  requires(!std::is_pointer_v<std::decay_t<T>> && !std::is_same_v<std::decay_t<T>, Value>)
      Value(T value)  // NOLINT: any value stands for itself
      : holder_(std::make_shared<Copy<T>>(std::move(value))) {}
  template <class T>
  Value(std::optional<T> value)  // NOLINT: absent when empty
      : holder_(value ? std::make_shared<Copy<T>>(std::move(*value)) : nullptr) {}
  template <class T>
  Value(Optional<T> value)  // NOLINT: absent when empty
      : holder_(value ? std::make_shared<Copy<T>>(std::move(*value)) : nullptr) {}
  // Refers to *pointer (absent when null).
  template <class T>
  Value(T* pointer)  // NOLINT
      : holder_(pointer ? std::make_shared<Pointer<T>>(pointer) : nullptr), pointer_(true) {}

  // A record or a std::vector of records, by its table (record_info.h), referred to and
  // not copied: the caller's value must outlive this one. Null `record`: absent.
  static Value Record(const RecordInfo& info, const void* record);
  static Value RecordList(const RecordInfo& info, const void* list);

  // Marks the value as a credential: the debug log shows the placeholder in its place.
  Value& Secret() {
    secret_ = true;
    return *this;
  }
  bool secret() const { return secret_; }
  bool absent() const { return holder_ == nullptr; }
  bool is_pointer() const { return pointer_; }
  // The record name of what the value holds or points at ("Virtual_Guest"); empty for
  // anything that is not a record.
  std::string_view RecordName() const { return holder_ ? holder_->RecordName() : ""; }

  void WriteJson(toolkit::JsonBuilder& builder) const;
  void WriteXmlRpc(XmlRpcWriter& writer) const;
  // Sets the ComplexType field of the record pointed at; false when it has none.
  bool SetComplexTypeField(const std::string& text) const {
    return holder_ && holder_->SetComplexType(text);
  }

 private:
  struct Holder {
    virtual ~Holder() = default;
    virtual void WriteJson(toolkit::JsonBuilder& builder) const = 0;
    virtual void WriteXmlRpc(XmlRpcWriter& writer) const = 0;
    virtual std::string_view RecordName() const = 0;
    virtual bool SetComplexType(const std::string& text) const = 0;
  };
  template <class T>
  static std::string_view NameOf() {
    if constexpr (requires { T::kRecordName; }) {
      return T::kRecordName;
    } else {
      return "";
    }
  }
  template <class T>
  struct Copy : Holder {
    explicit Copy(T v) : value(std::move(v)) {}
    void WriteJson(toolkit::JsonBuilder& builder) const override {
      using toolkit::WriteJsonValue;  // and ours for times, decimals and bytes
      WriteJsonValue(builder, value);
    }
    void WriteXmlRpc(XmlRpcWriter& writer) const override { WriteXmlRpcValue(writer, value); }
    std::string_view RecordName() const override { return NameOf<T>(); }
    bool SetComplexType(const std::string&) const override { return false; }
    T value;
  };
  template <class T>
  struct Pointer : Holder {
    explicit Pointer(T* p) : pointer(p) {}
    void WriteJson(toolkit::JsonBuilder& builder) const override {
      using toolkit::WriteJsonValue;
      WriteJsonValue(builder, *pointer);
    }
    void WriteXmlRpc(XmlRpcWriter& writer) const override { WriteXmlRpcValue(writer, *pointer); }
    std::string_view RecordName() const override { return NameOf<std::remove_const_t<T>>(); }
    bool SetComplexType(const std::string& text) const override {
      if constexpr (!std::is_const_v<T> && requires(T & r) { r.ComplexType = text; }) {
        pointer->ComplexType = text;
        return true;
      } else {
        return false;
      }
    }
    T* pointer;
  };

  struct RecordHolder;
  struct RecordListHolder;

  std::shared_ptr<const Holder> holder_;
  bool pointer_ = false;
  bool secret_ = false;
};

using Args = std::vector<Value>;

// Prepares an order for the ordering methods: sets ComplexType of the pointed-at order
// record to its API type name. Fails with "Did not pass a pointer to a product order."
// for a value that is not a pointer, and with "...: <name>" for a pointer to anything
// that is not an order container.
Status SetComplexType(const Value& order);

}  // namespace zt::infra_api::datatypes
