// A fake infrastructure API on the fake platform: REST replies under "/rest/v3.1/" and
// "/mobile/v3.1/", XML-RPC method calls under "/xmlrpc/v3.1/" (parsed back, answered with
// a value or a fault), and a route that stalls.
//
//   FakePlatform platform;  FakeInfraApi api(platform);
//   api.Rest("GET", "Skarneth_Account/getCurrentUser.json", {200, R"({"id":1})"});
//   api.XmlRpcValue("Skarneth_User_Customer", "getPortalLoginToken",
//                   "<struct><member><name>hash</name><value>h</value></member></struct>");
//   session.Endpoint = api.xmlrpc_endpoint();  ...
//   XmlRpcCall call = api.XmlRpcCalls()[0];   // call.headers["authenticate"]["username"]
//   (the calls' members: support/infra_calls.h)
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace zt::testing {

// The calls as the fake read them (support/infra_calls.h, which holds their JSON).
struct XmlRpcCall;
struct InfraCall;
using InfraAnswer = std::function<FakeResponse(const InfraCall& call)>;

class FakeInfraApi {
 public:
  explicit FakeInfraApi(FakePlatform& platform);

  std::string rest_endpoint() const { return platform_.https_url() + "/rest/v3.1"; }
  std::string mobile_endpoint() const { return platform_.https_url() + "/mobile/v3.1"; }
  std::string xmlrpc_endpoint() const { return platform_.https_url() + "/xmlrpc/v3.1/"; }

  // A REST reply for the verb and the path below "/rest/v3.1/" ("Skarneth_Account.json").
  void Rest(const std::string& verb, const std::string& path, FakeResponse response);
  void Rest(const std::string& verb, const std::string& path, FakeHandler handler);
  void Mobile(const std::string& verb, const std::string& path, FakeResponse response);
  // An XML-RPC method that answers with the XML of one value (the inside of <value>).
  void XmlRpcValue(const std::string& service, const std::string& method, std::string value_xml);
  // An XML-RPC method that answers with a fault; `code_xml` is the code's value XML.
  void XmlRpcFault(const std::string& service, const std::string& method, std::string code_xml,
                   std::string message, int status = 200);
  // An XML-RPC service that answers every call with this raw reply.
  void XmlRpcRaw(const std::string& service, FakeResponse response);
  // A REST path (below "/rest/v3.1/", any verb) that answers only after `delay`.
  void Stall(const std::string& path, std::chrono::milliseconds delay = std::chrono::seconds(30));

  std::vector<XmlRpcCall> XmlRpcCalls() const;

  // Answers every REST call under "/rest/v3.1/" and every XML-RPC call under
  // "/xmlrpc/v3.1/" that no route of its own answers, and records it (Calls).
  void AnswerAll(InfraAnswer answer);
  std::vector<InfraCall> Calls() const;
  void ClearCalls();
  // The endpoints over plain HTTP (the platform's http_url()).
  std::string http_rest_endpoint() const { return platform_.http_url() + "/rest/v3.1"; }
  std::string http_xmlrpc_endpoint() const { return platform_.http_url() + "/xmlrpc/v3.1/"; }

 private:
  void RouteXmlRpc(const std::string& service);

  FakePlatform& platform_;
  std::shared_ptr<struct XmlRpcMethods> methods_;
};

// <?xml?><methodResponse> with one parameter value, and with a fault.
std::string XmlRpcValueReply(const std::string& value_xml);
std::string XmlRpcFaultReply(const std::string& code_xml, const std::string& message);

}  // namespace zt::testing
