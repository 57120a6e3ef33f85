/*
 * Runs two programs through ZtRunner: zt, whose whole output must be the toolkit's version text on
 * one line, and a fake recorder steered by environment variables.
 */
#include <gtest/gtest.h>

#include "support/zt_runner.h"
#include "toolkit/product.h"

namespace zt::testing {
namespace {

TEST(ZtEndToEnd, PrintsVersion) {
  ZtRunner zt;
  auto result = zt.Run({"--version"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "zt version " + std::string(toolkit::kVersionText) + "\n");
}

TEST(ZtEndToEnd, FakeRecorderRecordsArgumentsAndEnvironment) {
  ZtRunner zt;
  std::string record = zt.home() + "/record.jsonl";
  zt.SetEnv("FAKE_RECORD_FILE", record);
  zt.SetEnv("FAKE_EXIT_CODE", "3");
  auto result = zt.RunProgram(ZtRunner::FakePath("fake_recorder"), {"collect", "a b"});
  EXPECT_EQ(result.exit_code, 3);
  auto lines = ReadRecordLines(record);
  ASSERT_EQ(lines.size(), 1u);
  // An argument with a space must arrive as one: "a b" is a single entry of args.
  EXPECT_NE(lines[0].find(R"("args":["collect","a b"])"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace zt::testing
