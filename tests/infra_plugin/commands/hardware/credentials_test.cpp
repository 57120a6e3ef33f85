// "zt sk hardware credentials" through the built zt: the complete entries only, and a
// password list the API left out (or sent as null) apart from one it sent empty.
#include <gtest/gtest.h>

#include "infra_plugin/commands/hardware/detail_fixture.h"

namespace zt::testing {
namespace {

// Feeds canned server replies to the credentials command and checks which password entries it
// prints. An entry lacking its password is skipped without failing the command. The other tests
// separate an empty password list, which prints just the header with exit 0, from an absent or
// null one, which is an error with exit 2; the last repeats this over XML-RPC, where the reply is
// built by hand.
TEST_F(HardwareDetailTest, CredentialsListCompleteEntriesOnly) {
  Server(R"({"id":123,"operatingSystem":{"passwords":[{"username":"root","password":"pw1"},
            {"username":"admin"},{"username":"deploy","password":"pw2"}]}})");
  auto result = zt_.Run({"sk", "hardware", "credentials", "123"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Username   Password   \n"
            "root       pw1   \n"
            "deploy     pw2   \n");
}

TEST_F(HardwareDetailTest, CredentialsNeedThePasswordListPresentEvenIfEmpty) {
  const std::string none = "Failed to find credentials of hardware server 123.";
  struct Case {
    std::string reply;
    int code;
    std::string out;
  } cases[] = {
      {R"({"id":123,"operatingSystem":{"passwords":[]}})", 0, "Username   Password   \n"},
      {R"({"id":123,"operatingSystem":{}})", 2, ""},
      {R"({"id":123,"operatingSystem":{"passwords":null}})", 2, ""},
      {R"({"id":123,"operatingSystem":null})", 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    Server(c.reply);
    auto result = zt_.Run({"sk", "hardware", "credentials", "123"});
    EXPECT_EQ(result.exit_code, c.code) << result.err;
    EXPECT_EQ(result.out, c.out);
    // Checked in both directions: the error text must appear when the code is 2 and must be absent
    // when the list is merely empty.
    EXPECT_EQ(result.err.find(none) != std::string::npos, c.code == 2) << result.err;
  }
}

TEST_F(HardwareDetailTest, CredentialsOverXmlRpcTellAnEmptyPasswordListFromNone) {
  // Has to be set before the runs below, which would otherwise go to the REST endpoint and miss
  // the XML-RPC replies.
  zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.xmlrpc_endpoint());
  auto with = [](const std::string& os) {
    return "<struct><member><name>operatingSystem</name><value>" + os +
           "</value></member></struct>";
  };
  // An array with an empty data element is a list that is present but has no entries, the
  // counterpart of [] in JSON.
  api_.XmlRpcValue("Skarneth_Hardware_Server", "getObject",
                   with("<struct><member><name>passwords</name><value><array><data></data>"
                        "</array></value></member></struct>"));
  auto empty = zt_.Run({"sk", "hardware", "credentials", "123"});
  EXPECT_EQ(empty.exit_code, 0) << empty.err;
  EXPECT_EQ(empty.out, "Username   Password   \n");
  // Here the operating system is present but has no passwords member, like {} in JSON, so the
  // result turns from an empty table into an error.
  api_.XmlRpcValue("Skarneth_Hardware_Server", "getObject", with("<struct></struct>"));
  auto none = zt_.Run({"sk", "hardware", "credentials", "123"});
  EXPECT_EQ(none.exit_code, 2);
  EXPECT_NE(none.err.find("Failed to find credentials of hardware server 123."), std::string::npos)
      << none.err;
}

}  // namespace
}  // namespace zt::testing
