#include "infra_api/datatypes/value.h"

namespace zt::infra_api::datatypes {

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
  if (!order.is_pointer() || order.absent()) {
    return Fail("Did not pass a pointer to a product order.");
  }
  std::string name(order.RecordName());
  // Auxiliary records of the order family (properties, SSH keys) have no ComplexType.
  if (name.rfind("Container_Product_Order", 0) == 0 &&
      order.SetComplexTypeField("Skarneth_" + name)) {
    return {};
  }
  return Fail("Did not pass a pointer to a product order: " + name);
}

}  // namespace zt::infra_api::datatypes
