/*
 * Checks how parsed JSON prints once it is made a format argument: objects as map[...] with sorted
 * keys, null as <nil>.
 */
#include "toolkit/format_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "toolkit/format.h"

namespace zt::toolkit {
namespace {

TEST(FormatJsonTest, PrintsDecodedJsonInItsPlainTextForm) {
  const auto json = nlohmann::json::parse(
      R"({"b":[1,2],"a":1000000,"c":null,"d":{"x":true},"e":"text","f":1.5e-05,"g":[{"k":"v"}]})");
  EXPECT_EQ(FormatValue(FormatArgFromJson(json)),
            "map[a:1e+06 b:[1 2] c:<nil> d:map[x:true] e:text f:1.5e-05 g:[map[k:v]]]");
  // By default the integer 1000000 prints as a float does, 1e+06; kKeepIntegers keeps its digits.
  EXPECT_EQ(FormatValue(FormatArgFromJson(json["a"], JsonNumbers::kKeepIntegers)), "1000000");
  EXPECT_EQ(FormatValue(FormatArgFromJson(nlohmann::ordered_json::parse(R"({"z":1,"a":2})"))),
            "map[a:2 z:1]");
}

}  // namespace
}  // namespace zt::toolkit
