// "zt sk ipsec translation-update" through the built zt: the translation goes back whole,
// with the members its record has no field for as the API sent them, over both transports.
#include <gtest/gtest.h>

#include "infra_plugin/commands/ipsec/ipsec_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Edits one translation over REST and again over XML-RPC, and pins that members unknown to the
// record survive the round trip. The command finds the translation in the context listing, changes
// the internal address and sends the result to editAddressTranslation. In the body the declared
// members come first in name order, and the undeclared ones follow in the order they were
// received. The comparison is textual, so a reformatted date or number fails it.
TEST_F(SkIpsecTest, TranslationUpdateSendsBackTheMembersTheRecordsDoNotDeclare) {
  // The values are chosen to expose reformatting: a time with an offset, one with milliseconds,
  // and 1.0, which has to come back as 1.0 and not as 1.
  ContextSeven(R"(,"addressTranslations":[{"createDate":"2017-11-05T14:03:00-06:00","id":3,)"
               R"("internalIpAddress":"old","customerIpAddressId":12,"notes":"n",)"
               R"("modifyDate":"2017-11-05T14:03:00.250-06:00","weight":1.0}])");
  Reply("POST Skarneth_Network_Tunnel_Module_Context/editAddressTranslation",
        {{200, R"({"id":3})"}});
  auto updated = zt_.Run({"sk", "ipsec", "translation-update", "7", "3", "-s", "10.9.9.9"});
  ASSERT_EQ(updated.exit_code, 0) << updated.err;
  EXPECT_EQ(Wire().back(),
            "POST Skarneth_Network_Tunnel_Module_Context/editAddressTranslation.json "
            R"({"parameters":[{"customerIpAddressId":12,"id":3,"internalIpAddress":"10.9.9.9",)"
            R"("notes":"n","createDate":"2017-11-05T14:03:00-06:00",)"
            R"("modifyDate":"2017-11-05T14:03:00.250-06:00","weight":1.0}]})");
}

TEST_F(SkIpsecTest, TranslationUpdateOverXmlRpcSendsBackTheMembersTheRecordsDoNotDeclare) {
  // This has to be set before the run, since it moves the command from the REST endpoint to the
  // XML-RPC one.
  zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.xmlrpc_endpoint());
  // The two dates use different notations, dashed with an offset here and compact below. Both
  // strings are reused in the expected request, so each must return in the notation it came in.
  const std::string created =
      "<member><name>createDate</name><value><dateTime.iso8601>2017-11-05T14:03:00-06:00"
      "</dateTime.iso8601></value></member>";
  const std::string modified =
      "<member><name>modifyDate</name><value><dateTime.iso8601>20171105T14:03:00"
      "</dateTime.iso8601></value></member>"
      "<member><name>weight</name><value><double>1.0</double></value></member>";
  // The undeclared members stand on either side of the id here, but are expected next to each
  // other at the end of the request. The customer address is given only inside its nested record.
  api_.XmlRpcValue(
      "Skarneth_Account", "getNetworkTunnelContexts",
      "<array><data><value><struct><member><name>id</name><value><int>7</int></value></member>"
      "<member><name>addressTranslations</name><value><array><data><value><struct>" +
          created + "<member><name>id</name><value><int>3</int></value></member>" + modified +
          "<member><name>customerIpAddressRecord</name><value><struct><member><name>ipAddress"
          "</name><value><string>192.0.2.2</string></value></member></struct></value></member>"
          "</struct></value></data></array></value></member></struct></value></data></array>");
  api_.XmlRpcValue("Skarneth_Network_Tunnel_Module_Context", "editAddressTranslation",
                   "<struct><member><name>id</name><value><int>3</int></value></member></struct>");
  auto updated = zt_.Run({"sk", "ipsec", "translation-update", "7", "3", "-s", "10.9.9.9"});
  ASSERT_EQ(updated.exit_code, 0) << updated.err;
  // The command's look-up, the edit's own read, the edit.
  auto calls = api_.XmlRpcCalls();
  // Fatal, because calls[2] is read next.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_NE(calls[2].request.body.find(
                "<value><struct><member><name>customerIpAddress</name><value><string>192.0.2.2"
                "</string></value></member><member><name>id</name><value><int>3</int></value>"
                "</member><member><name>internalIpAddress</name><value><string>10.9.9.9</string>"
                "</value></member>" +
                created + modified + "</struct></value></param>"),
            std::string::npos)
      << calls[2].request.body;
}

}  // namespace
}  // namespace zt::testing
