// What the tests of the hardware managers share: records read from small JSON texts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "infra_api/datatypes/record_codec.h"
#include "toolkit/json_record.h"

namespace zt::infra_plugin::managers::testing {

template <class T>
T Decode(const std::string& json) {
  T value;
  auto status = toolkit::DecodeJson(json, &value);
  EXPECT_TRUE(status.has_value()) << json;
  return value;
}

}  // namespace zt::infra_plugin::managers::testing
