// The calls the fake infrastructure API recorded (FakeInfraApi::XmlRpcCalls, Calls and the
// AnswerAll routes), their parameters and headers as JSON. Apart from support/fake_infra_api.h
// so that a test that reads no call does not compile the JSON parser.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_infra_api.h"
#include "support/fake_platform.h"

namespace zt::testing {

// One XML-RPC call as the fake read it. Values become JSON: structs objects, arrays,
// <string> and untyped text strings, <int>/<i4>/<i8>/<double> numbers, <boolean> booleans,
// <nil/> null; a <dateTime.iso8601> becomes {"dateTime.iso8601": text}, a <base64>
// {"base64": text}. `types` names the element of each parameter value ("struct", "int"...).
struct XmlRpcCall {
  std::string service;  // the last path segment
  std::string method;
  nlohmann::ordered_json headers;              // the "headers" member of the first parameter
  std::vector<nlohmann::ordered_json> params;  // the parameters after the first
  RecordedRequest request;
  std::string error;  // why the call could not be read; empty when it could
};

// Parses a methodCall; `error` says why when it cannot.
XmlRpcCall ParseXmlRpcCall(const RecordedRequest& request);

// One API call as the catch-all routes (AnswerAll) read it, over either transport.
struct InfraCall {
  bool xmlrpc = false;
  std::string service;             // "Skarneth_Account"
  std::optional<std::int64_t> id;  // REST: from the path; XML-RPC: "<service>InitParameters"
  std::string method;              // REST: "" when the path names none (getObject, ...)
  // REST: the body's "parameters" (null when the body has none); XML-RPC: the parameters
  // after the headers, as ParseXmlRpcCall reads them.
  nlohmann::ordered_json parameters;
  nlohmann::ordered_json headers;  // XML-RPC only
  RecordedRequest request;         // verb, path, query and body bytes as sent
  std::string error;               // why the call could not be read
};

}  // namespace zt::testing
