/*
 * Runs the single-template command against the fixture's canned list: a sparse template compared
 * as a whole text, a richer one by fragments, then two failing calls.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/app/app_fixture.h"
#include "commands/catalog/templates_fixture.h"
#include "support/fake_platform.h"

namespace zt::commands::catalog {
namespace {

TEST_F(TemplatesTest, ShowsOneTemplateLeavingOutEmptyRows) {
  ZtResult result = Zt({"catalog", "template", "bare"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  // The record has no description, categories or services and a memory of 0, so none of those rows
  // may appear.
  EXPECT_EQ(result.out,
            "Getting detailed information of template 'bare'...\n"
            "              \n"
            "ID:        bare   \n"
            "Name:      Bare   \n"
            "Version:   2.0 BETA   \n"
            "Type:      runtime   \n"
            "\n");
  ZtResult full = Zt({"catalog", "template", "node"});
  // The record's second service name is only blanks and must not leave an empty entry between the
  // commas.
  EXPECT_NE(full.out.find("Services:              db, cache"), std::string::npos) << full.out;
  EXPECT_NE(full.out.find("Default Memory Size:   512MB"), std::string::npos) << full.out;

  ZtResult missing = Zt({"catalog", "template", "missing-id"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out,
            "Getting detailed information of template 'missing-id'...\nFAILED\n"
            "Template 'missing-id' was not found.\n\n");
  // A missing argument exits with 2, unlike the 1 of an unknown id.
  EXPECT_EQ(Zt({"catalog", "template"}).exit_code, 2);
}

}  // namespace
}  // namespace zt::commands::catalog
