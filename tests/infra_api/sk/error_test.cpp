/*
 * Checks how an API error becomes text and travels inside a zt::Error, how optional values are
 * read with a fallback, and how a version is written. MakeError takes its message from Text() and
 * keeps the whole Error as a detail, so callers can still get at the status code.
 */
#include "infra_api/sk/error.h"

#include <gtest/gtest.h>

#include "infra_api/sk/get.h"
#include "infra_api/sk/version.h"

namespace zt::infra_api::sk {
namespace {

TEST(ApiError, TextFollowsTheSetParts) {
  auto wrapped = std::make_shared<const zt::Error>("dial tcp: connection refused");
  // The exception adds ": " after itself, the message a blank and a nonzero status "(HTTP n)",
  // which is why "bad reply " ends in a blank. A wrapped error replaces all of it.
  struct Case {
    const char* name;
    Error error;
    std::string text;
  } cases[] = {
      {"fault", Error(404, "Skarneth_Exception_ObjectNotFound", "Unable to find object"),
       "Skarneth_Exception_ObjectNotFound: Unable to find object (HTTP 404)"},
      {"status only", Error(500, "", ""), "(HTTP 500)"},
      {"message keeps its blank", Error(0, "", "bad reply"), "bad reply "},
      {"exception only", Error(0, "Skarneth_Exception", ""), "Skarneth_Exception: "},
      {"wrapped wins", Error(599, "X", "Y", wrapped), "dial tcp: connection refused"},
      {"nothing", Error(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.error.Text(), c.text);
    zt::Error made = MakeError(c.error);
    EXPECT_EQ(made.message(), c.text);
    EXPECT_TRUE(made.Is(ErrorKind::kInfraApi));
    ASSERT_NE(made.Detail<Error>(), nullptr);
    EXPECT_EQ(made.Detail<Error>()->StatusCode, c.error.StatusCode);
  }
}

TEST(ApiValues, GetTellsAbsentFromEmpty) {
  std::optional<std::string> empty = "";
  std::optional<std::string> absent;
  std::string text = "x";
  // A null pointer counts as absent, just like an empty optional.
  const std::string* null_text = nullptr;
  EXPECT_EQ(Get(empty, std::string("-")), "");
  EXPECT_EQ(Get(absent, std::string("-")), "-");
  EXPECT_EQ(Get(absent), "");
  // Only the first fallback is used. With none given, as in the line above, the type's empty value
  // is returned.
  EXPECT_EQ(Get(null_text, std::string("-"), std::string("ignored")), "-");
  EXPECT_EQ(Get(&text, std::string("-")), "x");
  EXPECT_EQ(Get(5, 7), 5);
  EXPECT_EQ(GetOk(absent), std::make_pair(std::string(), false));
  EXPECT_EQ(GetOk(std::optional<std::int64_t>(3)), std::make_pair(std::int64_t{3}, true));
}

TEST(ApiVersion, Text) {
  EXPECT_EQ(Version.String(), "v0.1.0-alpha");
  // An empty suffix also drops the dash.
  EXPECT_EQ((VersionInfo{1, 2, 3, ""}).String(), "v1.2.3");
}

}  // namespace
}  // namespace zt::infra_api::sk
