/*
 * Writes values through JsonBuilder and checks the text or tree that results. A builder's first
 * use settles what it is: Member makes an object, Element an array, and a builder never used comes
 * out as null. Nothing is closed by hand, so the order of calls matters, and a use out of turn
 * comes back as an error from EncodeJson.
 */
#include "toolkit/json_builder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "toolkit/json_writer.h"

namespace zt::toolkit {
namespace {

using nlohmann::ordered_json;

// A value type that writes itself member by member.
struct Matrix {
  std::vector<std::vector<int>> rows;
};
void WriteJsonValue(JsonBuilder& builder, const Matrix& m) {
  JsonBuilder rows = builder.Member("rows");
  for (const auto& row : m.rows) {
    JsonBuilder element = rows.Element();
    // An empty row never gets here, so its element stays unused and is written as null, not as an
    // empty array.
    for (int v : row) element.Element().Signed(v);
  }
  builder.Member("empty");
}

TEST(EncodeJson, ClosesWhatEachBuilderOpened) {
  Matrix m{{{1, 2}, {}, {3}}};
  EXPECT_EQ(EncodeJson(m).value(), R"({"rows":[[1,2],null,[3]],"empty":null})");
  EXPECT_EQ(EncodeJson(m, {.indent = " "}).value(),
            "{\n \"rows\": [\n  [\n   1,\n   2\n  ],\n  null,\n  [\n   3\n  ]\n ],\n"
            " \"empty\": null\n}");
  ordered_json tree;
  EncodeJsonValue(m, &tree);
  EXPECT_EQ(WriteJson(tree).value(), R"({"rows":[[1,2],null,[3]],"empty":null})");
}

struct Misuse {
  int kind = 0;
};
void WriteJsonValue(JsonBuilder& builder, const Misuse& m) {
  if (m.kind == 0) {
    builder.String("a");
    builder.Bool(true);
  } else if (m.kind == 1) {
    builder.String("a");
    builder.Member("b");
  } else {
    JsonBuilder early = builder.Member("a");
    // Starting "b" closes the place of "a", so the write through early, though that builder still
    // exists, comes too late.
    builder.Member("b");
    early.String("late");
  }
}

TEST(EncodeJson, RefusesBuildersUsedOutOfTurn) {
  struct Case {
    int kind;
    const char* message;
  } cases[] = {
      {0, "json: a second value was written where one was due"},
      {1, "json: a member was added to a value that is no object"},
      {2, "json: a value was written after its place was closed"},
  };
  for (const Case& c : cases) {
    Result<std::string> out = EncodeJson(Misuse{c.kind});
    ASSERT_FALSE(out) << c.kind;
    EXPECT_EQ(out.error().message(), c.message);
  }
}

}  // namespace
}  // namespace zt::toolkit
