// "zt sk loadbal" edits through the built zt: members of the read load balancer that its
// records have no field for go back in the edit as the API sent them, in received order, on
// the record itself, in its nested records and in list elements, over both transports.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "infra_plugin/commands/loadbal/loadbal_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

using nlohmann::ordered_json;

// A JSON value as the XML of an XML-RPC value (null as <nil/>).
std::string XmlRpc(const ordered_json& value) {
  if (value.is_object()) {
    std::string xml = "<struct>";
    for (const auto& [key, member] : value.items()) {
      xml += "<member><name>" + key + "</name><value>" + XmlRpc(member) + "</value></member>";
    }
    return xml + "</struct>";
  }
  if (value.is_array()) {
    std::string xml = "<array><data>";
    for (const auto& item : value) xml += "<value>" + XmlRpc(item) + "</value>";
    return xml + "</data></array>";
  }
  if (value.is_null()) return "<nil/>";
  if (value.is_number_integer()) return "<int>" + value.dump() + "</int>";
  if (value.is_number()) return "<double>" + value.dump() + "</double>";
  if (value.is_boolean()) return std::string("<boolean>") + (value ? "1" : "0") + "</boolean>";
  return "<string>" + value.get<std::string>() + "</string>";
}

// The balancer as read: undeclared members before, between and after declared ones.
constexpr const char* kRead =
    R"({"futureSetting":{"b":[1,null],"a":"x"},"id":17,"ipAddress":{"zoneLabel":"z","id":3},)"
    R"("virtualServers":[{"timeoutSeconds":30,"id":5,"port":80,)"
    R"("serviceGroups":[{"id":50,"stickiness":"none"}]}],"accountNote":"n","spareFlag":false})";
// What group-edit 17 5 -m 12 sends back: declared fields in field order, then the others.
constexpr const char* kSent =
    R"({"id":17,"ipAddress":{"id":3,"zoneLabel":"z"},)"
    R"("virtualServers":[{"id":5,"port":80,"serviceGroups":[{"id":50,"routingMethodId":12,)"
    R"("stickiness":"none"}],"timeoutSeconds":30}],)"
    R"("futureSetting":{"b":[1,null],"a":"x"},"accountNote":"n","spareFlag":false})";

TEST_F(SkLoadbalTest, GroupEditSendsBackMembersTheRecordsDoNotDeclare) {
  Reply(std::string("GET ") + kBalancer, {{200, kRead}});
  Reply(std::string("PUT ") + kBalancer, {{200, "true"}});
  auto edited = zt_.Run({"sk", "loadbal", "group-edit", "17", "5", "-m", "12"});
  ASSERT_EQ(edited.exit_code, 0) << edited.err;
  EXPECT_EQ(EditBody(), std::string(R"({"parameters":[)") + kSent + "]}");
}

TEST_F(SkLoadbalTest, GroupEditOverXmlRpcSendsBackMembersTheRecordsDoNotDeclare) {
  zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.xmlrpc_endpoint());
  const std::string service =
      "Skarneth_Network_Application_Delivery_Controller_LoadBalancer_VirtualIpAddress";
  api_.XmlRpcValue(service, "getObject", XmlRpc(ordered_json::parse(kRead)));
  api_.XmlRpcValue(service, "editObject", "<boolean>1</boolean>");
  auto edited = zt_.Run({"sk", "loadbal", "group-edit", "17", "5", "-m", "12"});
  ASSERT_EQ(edited.exit_code, 0) << edited.err;
  auto calls = api_.XmlRpcCalls();
  ASSERT_EQ(calls.size(), 2u);
  ASSERT_EQ(calls[1].params.size(), 1u);
  EXPECT_EQ(calls[1].params[0].dump(), ordered_json::parse(kSent).dump());
}

TEST_F(SkLoadbalTest, ServiceEditSendsBackMembersOfTheListedVirtualServers) {
  Reply(std::string("GET ") + kBalancer + "/getVirtualServers",
        {{200, R"([{"id":5,"weightMode":"auto","serviceGroups":[{"services":[{"id":31,"port":80,)"
               R"("drainSeconds":9,"groupReferences":[{"weight":1,"priority":2}]}]}]}])"}});
  Reply(std::string("PUT ") + kBalancer, {{200, "true"}});
  auto edited = zt_.Run({"sk", "loadbal", "service-edit", "17", "31", "-p", "81"});
  ASSERT_EQ(edited.exit_code, 0) << edited.err;
  EXPECT_EQ(
      EditBody(),
      R"({"parameters":[{"virtualServers":[{"id":5,"serviceGroups":[{"services":[{)"
      R"("groupReferences":[{"weight":1,"priority":2}],"id":31,"port":81,"drainSeconds":9}]}],)"
      R"("weightMode":"auto"}]}]})");
}

// Numbers no record holds (nor a double), in the spellings the API chose, go back unchanged:
// the edit neither rounds them nor fails on them.
TEST_F(SkLoadbalTest, GroupEditSendsBackUndeclaredNumbersAsSpelt) {
  constexpr const char* kNumbers =
      R"("below":-9223372036854775809,"above":18446744073709551616,"one":1.0,"hundred":1e2,)"
      R"("negativeZero":-0.0,"huge":1e999,"nested":{"ratio":1.50,"list":[1E+2,-0.0]})";
  Reply(
      std::string("GET ") + kBalancer,
      {{200, std::string(R"({"id":17,"virtualServers":[{"id":5,"port":80}],)") + kNumbers + "}"}});
  Reply(std::string("PUT ") + kBalancer, {{200, "true"}});
  auto edited = zt_.Run({"sk", "loadbal", "group-edit", "17", "5", "-p", "81"});
  ASSERT_EQ(edited.exit_code, 0) << edited.err;
  EXPECT_EQ(EditBody(),
            std::string(R"({"parameters":[{"id":17,"virtualServers":[{"id":5,"port":81}],)") +
                kNumbers + "}]}");
}

// Over XML-RPC each undeclared value goes back with its element and its text: times in
// either form, bytes as received, each integer element, doubles as spelt.
TEST_F(SkLoadbalTest, GroupEditOverXmlRpcSendsBackUndeclaredMembersWithTheirKinds) {
  zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.xmlrpc_endpoint());
  const std::string service =
      "Skarneth_Network_Application_Delivery_Controller_LoadBalancer_VirtualIpAddress";
  const std::string undeclared =
      "<member><name>createDate</name><value><dateTime.iso8601>2017-11-05T14:03:00-06:00"
      "</dateTime.iso8601></value></member>"
      "<member><name>modifyDate</name><value><dateTime.iso8601>20171105T14:03:00"
      "</dateTime.iso8601></value></member>"
      "<member><name>certificate</name><value><base64>aGVs\nbG8=</base64></value></member>"
      "<member><name>weight</name><value><i4>7</i4></value></member>"
      "<member><name>ratio</name><value><double>1.50</double></value></member>"
      "<member><name>label</name><value>untyped</value></member>"
      "<member><name>settings</name><value><struct><member><name>since</name><value>"
      "<dateTime.iso8601>20171105T14:03:00</dateTime.iso8601></value></member></struct>"
      "</value></member>";
  api_.XmlRpcValue(service, "getObject",
                   "<struct><member><name>id</name><value><int>17</int></value></member>"
                   "<member><name>virtualServers</name><value><array><data><value><struct>"
                   "<member><name>id</name><value><int>5</int></value></member>"
                   "</struct></value></data></array></value></member>" +
                       undeclared + "</struct>");
  api_.XmlRpcValue(service, "editObject", "<boolean>1</boolean>");
  auto edited = zt_.Run({"sk", "loadbal", "group-edit", "17", "5", "-p", "81"});
  ASSERT_EQ(edited.exit_code, 0) << edited.err;
  auto calls = api_.XmlRpcCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[1].request.body.find(
                "<member><name>port</name><value><int>81</int></value></member></struct>"
                "</value></data></array></value></member>" +
                undeclared + "</struct></value></param>"),
            std::string::npos)
      << calls[1].request.body;
}

}  // namespace
}  // namespace zt::testing
