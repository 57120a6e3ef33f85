/*
 * Encodes records and lists of records through their RecordInfo tables, without their C++ types,
 * and stamps product orders with their API type name. The write methods forward to the holder a
 * value has, or write a null without one. Copies of a Value share one holder, which here keeps
 * only references, so table and data must outlive every copy.
 */
#include "infra_api/datatypes/value.h"

#include "infra_api/datatypes/record_codec.h"

namespace zt::infra_api::datatypes {

struct Value::RecordHolder : Holder {
  RecordHolder(const RecordInfo& i, const void* r) : info(i), record(r) {}
  void WriteJson(toolkit::JsonBuilder& builder) const override {
    builder.Object();
    WriteRecordFields(builder, info, record);
  }
  void WriteXmlRpc(XmlRpcWriter& writer) const override {
    writer.BeginStruct();
    WriteXmlRpcRecordMembers(writer, info, record);
    writer.EndStruct();
  }
  std::string_view RecordName() const override { return info.name; }
  bool SetComplexType(const std::string&) const override { return false; }
  const RecordInfo& info;
  const void* record;
};

struct Value::RecordListHolder : Holder {
  RecordListHolder(const RecordInfo& i, const void* l) : info(i), list(l) {}
  void WriteJson(toolkit::JsonBuilder& builder) const override {
    WriteRecordList(builder, info, list);
  }
  void WriteXmlRpc(XmlRpcWriter& writer) const override {
    // list_at is passed a non-const pointer, hence the cast. An empty list still writes an array,
    // with no structs in it.
    void* items = const_cast<void*>(list);
    writer.BeginArray();
    for (std::size_t i = 0, n = info.list_size(list); i < n; ++i) {
      writer.BeginStruct();
      WriteXmlRpcRecordMembers(writer, info, info.list_at(items, i));
      writer.EndStruct();
    }
    writer.EndArray();
  }
  std::string_view RecordName() const override { return ""; }
  bool SetComplexType(const std::string&) const override { return false; }
  const RecordInfo& info;
  const void* list;
};

Value Value::Record(const RecordInfo& info, const void* record) {
  Value value;
  // A null record leaves the holder empty, which is what absent() tests. pointer_ stays false
  // either way, so SetComplexType refuses these values.
  if (record != nullptr) value.holder_ = std::make_shared<RecordHolder>(info, record);
  return value;
}

Value Value::RecordList(const RecordInfo& info, const void* list) {
  Value value;
  value.holder_ = std::make_shared<RecordListHolder>(info, list);
  return value;
}

void Value::WriteJson(toolkit::JsonBuilder& builder) const {
  if (holder_) {
    holder_->WriteJson(builder);
  } else {
    builder.Null();
  }
}

void Value::WriteXmlRpc(XmlRpcWriter& writer) const {
  if (holder_) {
    holder_->WriteXmlRpc(writer);
  } else {
    writer.Nil();
  }
}

Status SetComplexType(const Value& order) {
  // Both tests are needed: a Value made from a null T* has is_pointer() true but no holder.
  if (!order.is_pointer() || order.absent()) {
    return Fail("Did not pass a pointer to a product order.");
  }
  // rfind at position 0 matches only a prefix: "Container_Product_Order" gets
  // "Skarneth_Container_Product_Order", while "Virtual_Guest" fails with its field untouched.
  std::string name(order.RecordName());
  // Auxiliary records of the order family (properties, SSH keys) have no ComplexType.
  if (name.rfind("Container_Product_Order", 0) == 0 &&
      order.SetComplexTypeField("Skarneth_" + name)) {
    return {};
  }
  // Also reached when the prefix matches but the field can't be set, as through a pointer to
  // const.
  return Fail("Did not pass a pointer to a product order: " + name);
}

}  // namespace zt::infra_api::datatypes
