/*
 * Answers REST and XML-RPC calls by registering routes on the fake platform and turning recorded
 * requests back into structured calls. Replies for single XML-RPC methods sit in a shared table
 * that the service's route handler looks up at request time, so replies may be added or changed
 * after the route exists. AnswerAll instead installs wildcard routes that parse a request of
 * either protocol into an InfraCall, record it and pass it to one callback. XML-RPC calls to
 * services with a route of their own and calls that reached the wildcards are kept in two separate
 * lists.
 */
#include "support/fake_infra_api.h"

#include <map>
#include <mutex>
#include <pugixml.hpp>

#include "support/infra_calls.h"

namespace zt::testing {
namespace {

nlohmann::ordered_json ValueOf(pugi::xml_node value, std::string* error) {
  // The first element child gives the type; text nodes such as line breaks and indentation around
  // it are skipped.
  pugi::xml_node typed =
      value.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
  // XML-RPC treats a value without a type element as a string.
  if (!typed) return value.child_value();
  std::string name = typed.name();
  std::string text = typed.child_value();
  if (name == "string") return text;
  if (name == "int" || name == "i4" || name == "i8") return std::stoll(text);
  if (name == "double") return std::stod(text);
  if (name == "boolean") return text == "1";
  if (name == "nil") return nullptr;
  if (name == "dateTime.iso8601" || name == "base64") return {{name, text}};
  if (name == "struct") {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (pugi::xml_node member : typed.children("member")) {
      object[member.child_value("name")] = ValueOf(member.child("value"), error);
    }
    return object;
  }
  if (name == "array") {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (pugi::xml_node element : typed.child("data").children("value")) {
      array.push_back(ValueOf(element, error));
    }
    return array;
  }
  *error = "unknown value type <" + name + ">";
  return nullptr;
}

}  // namespace

// Shared between the FakeInfraApi and the route handlers, which hold their own pointer to it and
// run on server threads; each access to the three containers takes the mutex.
struct XmlRpcMethods {
  std::mutex mutex;
  std::map<std::string, FakeResponse> replies;  // "service method" or "service *"
  std::vector<XmlRpcCall> calls;
  std::vector<InfraCall> infra_calls;  // of the catch-all routes
};

namespace {

// "Skarneth_Account/41/getObjects.json", "Skarneth_Account.json", "Skarneth_Account/41.json".
InfraCall ReadRestCall(const RecordedRequest& request) {
  InfraCall call;
  call.request = request;
  // 11 is the length of "/rest/v3.1/". With the suffix removed,
  // "Skarneth_Account/41/getObjects.json" splits into Skarneth_Account, 41 and getObjects.
  std::string path = request.path.substr(request.path.find("/rest/v3.1/") + 11);
  if (path.ends_with(".json")) path.resize(path.size() - 5);
  std::vector<std::string> segments;
  for (std::size_t start = 0;;) {
    std::size_t slash = path.find('/', start);
    segments.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  call.service = segments[0];
  std::size_t next = 1;
  // The id is optional: a second segment made only of digits and minus signs is taken as one, and
  // otherwise it is the method name.
  if (segments.size() > next && !segments[next].empty() &&
      segments[next].find_first_not_of("0123456789-") == std::string::npos) {
    call.id = std::stoll(segments[next]);
    ++next;
  }
  if (segments.size() > next) call.method = segments[next];
  if (segments.size() > next + 1) call.error = "too many path segments";
  if (!request.body.empty()) {
    auto body = nlohmann::ordered_json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
      call.error = "the body is not a JSON object";
    } else if (body.contains("parameters")) {
      call.parameters = body["parameters"];
    }
  }
  return call;
}

// Brings an XML-RPC request into the same form as a REST one, so that a single callback can answer
// both; the arguments become a JSON array without the leading headers parameter.
InfraCall ReadXmlRpcCall(const RecordedRequest& request) {
  XmlRpcCall parsed = ParseXmlRpcCall(request);
  InfraCall call;
  call.xmlrpc = true;
  call.request = request;
  call.service = parsed.service;
  call.method = parsed.method;
  call.headers = parsed.headers;
  call.parameters = nlohmann::ordered_json::array();
  for (auto& value : parsed.params) call.parameters.push_back(value);
  call.error = parsed.error;
  // The object id travels in a header named after the service: for Skarneth_Account it is read
  // from headers["Skarneth_AccountInitParameters"]["id"]. Without an integer there, id stays as
  // InfraCall initialises it.
  std::string init = parsed.service + "InitParameters";
  if (call.headers.is_object() && call.headers.contains(init) &&
      call.headers[init].contains("id") && call.headers[init]["id"].is_number_integer()) {
    call.id = call.headers[init]["id"].get<std::int64_t>();
  }
  return call;
}

}  // namespace

XmlRpcCall ParseXmlRpcCall(const RecordedRequest& request) {
  XmlRpcCall call;
  call.request = request;
  call.service = request.path.substr(request.path.rfind('/') + 1);
  pugi::xml_document document;
  if (!document.load_buffer(request.body.data(), request.body.size())) {
    call.error = "not XML";
    return call;
  }
  pugi::xml_node method_call = document.child("methodCall");
  call.method = method_call.child_value("methodName");
  bool first = true;
  for (pugi::xml_node param : method_call.child("params").children("param")) {
    nlohmann::ordered_json value = ValueOf(param.child("value"), &call.error);
    // The first parameter is the envelope that holds the headers; only later ones count as
    // arguments. A first parameter without "headers" leaves a null value and sets no error.
    if (first) {
      call.headers = value.is_object() && value.contains("headers") ? value["headers"]
                                                                    : nlohmann::ordered_json();
      first = false;
    } else {
      call.params.push_back(std::move(value));
    }
  }
  if (first) call.error = "no headers parameter";
  return call;
}

std::string XmlRpcValueReply(const std::string& value_xml) {
  return "<?xml version=\"1.0\"?>\n<methodResponse><params><param><value>" + value_xml +
         "</value></param></params></methodResponse>";
}

// Both arguments are inserted without escaping, so a message with < or & has to be passed in
// already escaped.
std::string XmlRpcFaultReply(const std::string& code_xml, const std::string& message) {
  return "<?xml version=\"1.0\"?>\n<methodResponse><fault><value><struct>"
         "<member><name>faultCode</name><value>" +
         code_xml + "</value></member><member><name>faultString</name><value><string>" + message +
         "</string></value></member></struct></value></fault></methodResponse>";
}

FakeInfraApi::FakeInfraApi(FakePlatform& platform)
    : platform_(platform), methods_(std::make_shared<XmlRpcMethods>()) {}

void FakeInfraApi::Rest(const std::string& verb, const std::string& path, FakeResponse response) {
  platform_.Route(verb, "/rest/v3.1/" + path, std::move(response));
}

void FakeInfraApi::Rest(const std::string& verb, const std::string& path, FakeHandler handler) {
  platform_.Route(verb, "/rest/v3.1/" + path, std::move(handler));
}

void FakeInfraApi::Mobile(const std::string& verb, const std::string& path, FakeResponse response) {
  platform_.Route(verb, "/mobile/v3.1/" + path, std::move(response));
}

void FakeInfraApi::RouteXmlRpc(const std::string& service) {
  // The handler captures the shared table and not this, so it stays usable if the platform
  // outlives the FakeInfraApi.
  auto methods = methods_;
  platform_.Route(
      "POST", "/xmlrpc/v3.1/" + service, [methods, service](const RecordedRequest& request) {
        XmlRpcCall call = ParseXmlRpcCall(request);
        std::lock_guard<std::mutex> lock(methods->mutex);
        methods->calls.push_back(call);
        // A reply for the exact method wins over the one for the whole service, and a method with
        // neither gets a fault with HTTP status 200.
        for (const std::string& key : {service + " " + call.method, service + " *"}) {
          auto found = methods->replies.find(key);
          if (found != methods->replies.end()) return found->second;
        }
        return FakeResponse{200,
                            XmlRpcFaultReply("<string>Skarneth_Exception_MethodNotFound</string>",
                                             "no such method " + call.method),
                            "text/xml"};
      });
}

void FakeInfraApi::XmlRpcValue(const std::string& service, const std::string& method,
                               std::string value_xml) {
  {
    std::lock_guard<std::mutex> lock(methods_->mutex);
    methods_->replies[service + " " + method] =
        FakeResponse{200, XmlRpcValueReply(value_xml), "text/xml"};
  }
  // Routing the same service again just replaces its handler with an equal one, and the reply is
  // in the table before a new route can be hit.
  RouteXmlRpc(service);
}

void FakeInfraApi::XmlRpcFault(const std::string& service, const std::string& method,
                               std::string code_xml, std::string message, int status) {
  {
    std::lock_guard<std::mutex> lock(methods_->mutex);
    methods_->replies[service + " " + method] =
        FakeResponse{status, XmlRpcFaultReply(code_xml, message), "text/xml"};
  }
  RouteXmlRpc(service);
}

void FakeInfraApi::XmlRpcRaw(const std::string& service, FakeResponse response) {
  {
    std::lock_guard<std::mutex> lock(methods_->mutex);
    methods_->replies[service + " *"] = std::move(response);
  }
  RouteXmlRpc(service);
}

// The wait ends early when the platform is destroyed, so a long delay does not hold up the end of
// a test.
void FakeInfraApi::Stall(const std::string& path, std::chrono::milliseconds delay) {
  FakeResponse response{200, "{}"};
  response.delay = delay;
  for (const char* verb : {"GET", "POST", "PUT", "DELETE"}) {
    platform_.Route(verb, "/rest/v3.1/" + path, response);
  }
}

void FakeInfraApi::AnswerAll(InfraAnswer answer) {
  auto methods = methods_;
  // The handlers for all verbs share one copy of the callback, so state it keeps is common to
  // them.
  auto shared = std::make_shared<InfraAnswer>(std::move(answer));
  auto handle = [methods, shared](InfraCall call) {
    {
      std::lock_guard<std::mutex> lock(methods->mutex);
      methods->infra_calls.push_back(call);
    }
    // Called with the mutex released, so the callback may itself use Calls or ClearCalls; requests
    // served in parallel may run it at the same time.
    return (*shared)(call);
  };
  for (const char* verb : {"GET", "POST", "PUT", "DELETE"}) {
    // A wildcard ranks below an exact path for the same host, so replies set with Rest or
    // XmlRpcValue still win in FakePlatform.
    platform_.Route(verb, "/rest/v3.1/*", [handle](const RecordedRequest& request) {
      return handle(ReadRestCall(request));
    });
  }
  platform_.Route("POST", "/xmlrpc/v3.1/*", [handle](const RecordedRequest& request) {
    return handle(ReadXmlRpcCall(request));
  });
}

std::vector<InfraCall> FakeInfraApi::Calls() const {
  std::lock_guard<std::mutex> lock(methods_->mutex);
  return methods_->infra_calls;
}

void FakeInfraApi::ClearCalls() {
  std::lock_guard<std::mutex> lock(methods_->mutex);
  methods_->infra_calls.clear();
}

std::vector<XmlRpcCall> FakeInfraApi::XmlRpcCalls() const {
  std::lock_guard<std::mutex> lock(methods_->mutex);
  return methods_->calls;
}

}  // namespace zt::testing
