/*
 * Checks that an error body in JSON is decoded into the right text and description, and that the
 * typed error can be got back from a general one. A body goes through DecodeUVDError and AsError,
 * and AsUVDError then recovers the typed form. The fixed errors for missing setup and login are
 * compared by their whole message.
 */
#include "infra_plugin/errors/errors.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace zt::infra_plugin::errors {
namespace {

TEST(UVDErrorTest, TextAndDescriptionPreferTheRequirement) {
  struct Case {
    std::string name, body, text, description;
  };
  // A requirement replaces the text only if it has a code, but its error replaces the description
  // either way. A body of the wrong shape gives empty members, leaving just the space and newline
  // of the pattern.
  const Case cases[] = {
      {"code and message", R"({"errorCode":"ZTNIM0400E","errorMessage":"Refused"})",
       "ZTNIM0400E Refused\n", "Refused"},
      {"details", R"({"errorCode":"E1","errorMessage":"M","errorDetails":"D"})", "E1 M\nD", "D"},
      {"requirement with a code",
       R"({"errorCode":"E1","errorMessage":"M","errorDetails":"D",
           "requirements":{"code":"Skarneth_Exception_X","error":"Needs X"}})",
       "Skarneth_Exception_X Needs X", "Needs X"},
      {"requirement without a code",
       R"({"errorCode":"E1","errorMessage":"M","requirements":{"error":"Needs X"}})", "E1 M\n",
       "Needs X"},
      {"not an object", R"(["x"])", " \n", ""},
      {"members of another type", R"({"errorCode":7,"requirements":[1]})", " \n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UVDError error = DecodeUVDError(nlohmann::json::parse(c.body));
    EXPECT_EQ(error.Error(), c.text);
    EXPECT_EQ(error.Description(), c.description);
    zt::Error as_error = error.AsError();
    EXPECT_EQ(as_error.message(), c.text);
    // A null here would crash the next line, so the test stops.
    ASSERT_NE(AsUVDError(as_error), nullptr);
    EXPECT_EQ(AsUVDError(as_error)->ErrorCode, error.ErrorCode);
  }
  // An error that didn't start as a UVDError gives null.
  EXPECT_EQ(AsUVDError(zt::Error("plain")), nullptr);
}

TEST(FixedErrorsTest, NameTheShortCommandName) {
  EXPECT_EQ(ErrInitRequired().message(),
            "Please run command 'zt sk init' to configure authentication before using Gen1 "
            "infrastructure service.");
  EXPECT_EQ(ErrLoginRequired().message(), "Please run command 'zt login' to login to Qelt Cloud.");
}

}  // namespace
}  // namespace zt::infra_plugin::errors
