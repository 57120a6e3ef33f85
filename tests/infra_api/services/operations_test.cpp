// Every generated operation, called once over REST and once over XML-RPC through a real
// session against the fake API: the one request it makes, byte for byte, and its result
// as decoded for its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "infra_api/services/operation_registry.h"
#include "infra_api/session/session_fixture.h"
#include "support/infra_calls.h"

namespace zt::infra_api::services::testing {
namespace {

using nlohmann::ordered_json;
using zt::testing::FakeResponse;
using zt::testing::InfraCall;

bool IsList(std::string_view kind) { return kind.starts_with("[]"); }
// Strips one "[]": "[]Hardware" gives "Hardware", and "Hardware" stays as it is.
std::string_view Item(std::string_view kind) { return IsList(kind) ? kind.substr(2) : kind; }
// Decided by exclusion: a kind not in this set counts as a record, so a new plain kind has to be
// added here. Lists of records also give true, which is why callers that tell the two apart ask
// IsList as well.
bool IsRecord(std::string_view kind) {
  static const std::set<std::string_view> plain = {"none", "order", "text",    "int",   "uint",
                                                   "bool", "time",  "decimal", "float", "bytes"};
  return !plain.count(Item(kind));
}

// A sample argument (operation_registry.h) as each transport carries it.
ordered_json SampleJson(std::string_view kind, std::size_t index, bool xmlrpc) {
  // The values must match the sample arguments that the registry's calls pass, or the request
  // comparisons fail.
  std::string_view item = Item(kind);
  // A kind matched by none of the lines below is a record, and an empty record is sent as {}.
  ordered_json one = ordered_json::object();
  // The index starts at 0 and the sample texts at 1, so the second parameter is "text2".
  if (item == "text") one = "text" + std::to_string(index + 1);
  if (item == "int") one = 7;
  if (item == "uint") one = 8;
  if (item == "bool") one = true;
  if (item == "decimal") one = 2.5;
  if (item == "time") {
    // XML-RPC has a date type of its own, shown here as an object keyed by the type's tag, with no
    // dashes in the date and no zone letter. REST sends a plain string.
    one = xmlrpc ? ordered_json{{"dateTime.iso8601", "20171105T14:03:00"}}
                 : ordered_json("2017-11-05T14:03:00Z");
  }
  // The sample order is empty, but the service fills in its type name before sending, so it is not
  // {} on the wire.
  if (item == "order") one = {{"complexType", "Skarneth_Container_Product_Order"}};
  if (item == "Dns_Domain") one = {{"resourceRecords", nullptr}};  // always written
  return IsList(kind) ? ordered_json::array({one}) : one;
}

// The reply of the fake for a result kind, and the result as the operation gives it back
// written as JSON, over each transport.
struct Canned {
  // The body of the REST reply. The two written_ fields hold what the operation should give back,
  // and are empty for the kind "none".
  std::string rest;
  std::string xmlrpc;  // the inside of <value>
  std::string written_rest;
  std::string written_xmlrpc;
};

Canned CannedFor(const OperationCase& op) {
  std::string_view kind = op.result;
  // The reply carries an id even for records without such a field. Decoding drops the unknown
  // field, so those are written back as {}.
  std::string record = op.result_has_id ? R"({"id":5})" : "{}";
  // The one list that is always written, also by the record built on its own.
  if (Item(kind) == "Dns_Domain" || Item(kind) == "Dns_Domain_Reverse")
    record = R"({"id":5,"resourceRecords":null})";
  std::string reply = R"({"id":5})";
  std::string xml_record =
      "<struct><member><name>id</name><value><int>5</int></value></member></struct>";
  // Comes after the defaults, since it replaces the reply and the expected record together: the id
  // 5 becomes "5" in JSON and a string element in XML.
  if (op.result_id_is_text) {  // an id that is text, not a number
    record = reply = R"({"id":"5"})";
    xml_record =
        "<struct><member><name>id</name><value><string>5</string></value></member></struct>";
  }
  // Lists must be taken first, because IsRecord is also true for a list of records.
  if (IsList(kind) && IsRecord(kind)) {
    return {"[" + reply + "]", "<array><data><value>" + xml_record + "</value></data></array>",
            "[" + record + "]", "[" + record + "]"};
  }
  if (IsRecord(kind)) return {reply, xml_record, record, record};
  static const std::map<std::string_view, Canned> kinds = {
      {"none", {"null", "<nil/>", "", ""}},
      {"bool", {"true", "<boolean>1</boolean>", "true", "true"}},
      {"text",
       {R"("reply-text")", "<string>reply-text</string>", R"("reply-text")", R"("reply-text")"}},
      {"int", {"5", "<int>5</int>", "5", "5"}},
      {"uint", {"9", "<int>9</int>", "9", "9"}},
      {"decimal", {"1.5", "<double>1.5</double>", "1.5", "1.5"}},
      {"float", {"2.25", "<double>2.25</double>", "2.25", "2.25"}},
      {"time",
       {R"("2017-11-05T14:03:00Z")", "<dateTime.iso8601>2017-11-05T14:03:00Z</dateTime.iso8601>",
        R"("2017-11-05T14:03:00Z")", R"("2017-11-05T14:03:00Z")"}},
      // A REST body not in brackets is read as a list of one value, so bytes come back as
      // the body sent (base64 of '"AP9w"'); XML-RPC carries base64.
      {"bytes", {R"("AP9w")", "<base64>AP9w</base64>", R"("IkFQOXci")", R"("AP9w")"}},
      {"[]text",
       {R"(["reply-text"])",
        "<array><data><value><string>reply-text</string></value></data></array>",
        R"(["reply-text"])", R"(["reply-text"])"}},
      {"[]int", {"[5]", "<array><data><value><int>5</int></value></data></array>", "[5]", "[5]"}},
  };
  // at() throws for a kind without a row, so a result kind new to the tables fails the test
  // instead of being answered with an empty reply.
  return kinds.at(kind);
}

// The REST form of a call: the object's path and the verb its method name asks for.
std::string RestPath(const OperationCase& op) {
  // For these methods the verb alone tells the operation, so the path ends at the id: getObject on
  // Account gives /rest/v3.1/Skarneth_Account/41.json, while getHardware gives
  // /rest/v3.1/Skarneth_Account/41/getHardware.json.
  static const std::set<std::string_view> bare = {"getObject",     "deleteObject", "createObject",
                                                  "createObjects", "editObject",   "editObjects"};
  std::string path = "/rest/v3.1/Skarneth_" + std::string(op.service) + "/41";
  if (!bare.count(op.method)) path += "/" + std::string(op.method);
  return path + ".json";
}
std::string RestVerb(const OperationCase& op) {
  // The named methods are decided before the parameters are looked at, so deleteObject is a DELETE
  // though it might otherwise pass for a GET.
  if (op.method == "deleteObject") return "DELETE";
  if (op.method == "editObject" || op.method == "editObjects") return "PUT";
  if (op.method == "createObject" || op.method == "createObjects") return "POST";
  // For the rest the parameters decide: they travel in a body, which needs a POST.
  return op.parameters.empty() ? "GET" : "POST";
}

// What the fake answers next; the calls are made one at a time.
struct NextReply {
  // Guards response, which the test writes and the fake's handler reads.
  std::mutex mutex;
  FakeResponse response;
};

class OperationsTest : public session::SessionTest {
 protected:
  OperationsTest() {
    // The handler is installed once and shares ownership of the reply. The fake belongs to the
    // base class and so outlives next_, but the captured pointer keeps the reply alive as long as
    // the handler.
    api_.AnswerAll([next = next_](const InfraCall&) {
      std::lock_guard<std::mutex> lock(next->mutex);
      return next->response;
    });
  }
  // Changes the next reply without installing a new handler.
  void Answer(FakeResponse response) {
    std::lock_guard<std::mutex> lock(next_->mutex);
    next_->response = std::move(response);
  }
  // The endpoint alone selects the transport: RestSession's own is replaced by one of the fake's
  // four. The user name and key set here are repeated in the expected authenticate header.
  session::Session SessionFor(bool xmlrpc, bool https) {
    session::Session session = RestSession();
    if (https) {
      session.Endpoint = xmlrpc ? api_.xmlrpc_endpoint() : api_.rest_endpoint();
    } else {
      session.Endpoint = xmlrpc ? api_.http_xmlrpc_endpoint() : api_.http_rest_endpoint();
    }
    session.UserName = "user";
    session.APIKey = "key";
    return session;
  }

  // Initialized before the constructor's body runs, so the handler captures a valid pointer.
  std::shared_ptr<NextReply> next_ = std::make_shared<NextReply>();
};

TEST_F(OperationsTest, EveryOperationSendsItsOneCallAndDecodesItsResultOverBothTransports) {
  std::set<std::pair<bool, std::string>> https_done;  // one operation per result kind
  int failures = 0;
  for (const OperationCase& op : AllOperations()) {
    for (bool xmlrpc : {false, true}) {
      SCOPED_TRACE(std::string(op.service) + "." + std::string(op.operation) +
                   (xmlrpc ? " over XML-RPC" : " over REST"));
      // insert() reports true the first time a transport and result kind come together. The first
      // bool operation over REST thus goes over HTTPS, and later bool ones over REST go over plain
      // HTTP.
      bool https = https_done.insert({xmlrpc, std::string(op.result)}).second;
      session::Session session = SessionFor(xmlrpc, https);
      Canned canned = CannedFor(op);
      Answer(xmlrpc ? FakeResponse{200, zt::testing::XmlRpcValueReply(canned.xmlrpc), "text/xml"}
                    : FakeResponse{200, canned.rest});
      // The log spans the whole test, so it is emptied before the call for the count of one below
      // to hold.
      api_.ClearCalls();
      sk::Options options;
      options.Id = 41;
      options.Limit = 5;
      Result<std::string> written = op.call(session, options);

      // The call stores the service value's options back here, so these checks show that the
      // operation neither changed the id and limit nor set anything else.
      EXPECT_EQ(options.Id, 41);
      EXPECT_EQ(options.Limit, 5);
      EXPECT_TRUE(options.Mask.empty() && options.Filter.empty() && !options.Offset);
      std::vector<InfraCall> calls = api_.Calls();
      ASSERT_EQ(calls.size(), 1u);
      const InfraCall& call = calls[0];
      EXPECT_EQ(call.error, "");
      ordered_json parameters = ordered_json::array();
      for (std::size_t i = 0; i < op.parameters.size(); ++i) {
        parameters.push_back(SampleJson(op.parameters[i], i, xmlrpc));
      }
      if (xmlrpc) {
        EXPECT_EQ(call.request.path, "/xmlrpc/v3.1/Skarneth_" + std::string(op.service));
        EXPECT_EQ(call.method, op.method);
        ordered_json headers = call.headers;
        // Taken out of the copy, because the object is then compared whole: a header beyond the
        // three expected ones fails, as does a missing one.
        headers.erase("User-Agent");
        ordered_json want = {
            {"authenticate", {{"username", "user"}, {"apiKey", "key"}}},
            {"Skarneth_" + std::string(op.service) + "InitParameters", {{"id", 41}}},
            {"resultLimit", {{"limit", 5}, {"offset", 0}}}};
        EXPECT_EQ(headers, want);
        EXPECT_EQ(call.parameters, parameters);
      } else {
        EXPECT_EQ(call.request.method, RestVerb(op));
        EXPECT_EQ(call.request.path, RestPath(op));
        // Offset first, then limit, with the comma escaped. The offset was not set and is sent as
        // 0, as in the XML-RPC resultLimit header.
        EXPECT_EQ(call.request.query, "resultLimit=0%2C5");
        // Without parameters the body is empty, not {"parameters":[]}.
        std::string body =
            op.parameters.empty() ? "" : ordered_json{{"parameters", parameters}}.dump();
        EXPECT_EQ(call.request.body, body);
      }
      ASSERT_TRUE(written) << written.error().message();
      EXPECT_EQ(*written, xmlrpc ? canned.written_xmlrpc : canned.written_rest);
      // HasFailure() stays true once a check has failed, so passes are counted from the first
      // failing one on, and the sixth ends the test.
      if (::testing::Test::HasFailure() && ++failures > 5) return;  // one fault, many rows
    }
  }
}

// The lines of a file that are not comments.
std::set<std::string> Lines(const std::string& path) {
  // A file that cannot be opened gives an empty set; the caller's check of the size catches that.
  std::ifstream in(path);
  std::set<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') lines.insert(line);
  }
  return lines;
}

TEST(ServiceTables, HoldEveryOperationOfEachServiceAndOnlyNamedRecords) {
  std::map<std::string, int> counts;
  std::map<std::string, int> account_getters;
  std::set<std::string> records;
  for (const OperationCase& op : AllOperations()) {
    // Skipped before anything is counted, so these services add neither to the totals nor to the
    // records checked below.
    if (op.service.starts_with("Network_")) continue;  // network_guard_test.cpp
    ++counts[std::string(op.service)];
    for (std::string_view kind : op.parameters) {
      if (IsRecord(kind)) records.insert(std::string(Item(kind)));
    }
    if (IsRecord(op.result)) records.insert(std::string(Item(op.result)));
    if (op.service == "Account" && op.getter) {
      // A list counts as "list" whatever its items are, so IsList is asked before IsRecord; other
      // kinds keep their own names.
      std::string kind = IsList(op.result)     ? "list"
                         : IsRecord(op.result) ? "record"
                                               : std::string(op.result);
      ++account_getters[kind];
    }
  }
  std::map<std::string, int> want = {{"Account", 311},
                                     {"Product_Order", 13},
                                     {"Product_Package", 65},
                                     {"Billing_Item", 58},
                                     {"Location", 23},
                                     {"Location_Datacenter", 34},
                                     {"Dns_Domain", 19},
                                     {"Dns_Domain_ResourceRecord", 8},
                                     {"Security_Certificate", 8},
                                     {"Security_Ssh_Key", 7},
                                     {"User_Customer", 129},
                                     {"Virtual_Guest", 192},
                                     {"Hardware_Server", 270},
                                     {"Virtual_Guest_Block_Device_Template_Group", 43},
                                     {"Virtual_DedicatedHost", 10}};
  // Whole maps are compared, so a service that is missing or unexpected fails as well as a wrong
  // count.
  EXPECT_EQ(counts, want);
  std::map<std::string, int> tally = {{"list", 180}, {"record", 21}, {"decimal", 15}, {"bool", 15},
                                      {"text", 6},   {"uint", 4},    {"time", 1}};
  EXPECT_EQ(account_getters, tally);

  std::set<std::string> named =
      Lines(std::string(ZT_TESTS_DIR) + "/infra_api/services/fixtures/named_records.txt");
  ASSERT_EQ(named.size(), 255u);
  std::set<std::string> rows;
  std::ifstream table(std::string(ZT_TESTS_DIR) + "/../tools/infra_records.table");
  for (std::string line; std::getline(table, line);) {
    // A row starts with a letter, and its record name runs to the first space. The cast is needed
    // because isalpha is undefined for negative char values.
    if (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0]))) {
      rows.insert(line.substr(0, line.find(' ')));
    }
  }
  // Checks one direction: what the operations name must be known to both files. A listed name that
  // no operation uses is not reported here.
  for (const std::string& record : records) {
    EXPECT_TRUE(named.count(record)) << record << " is not among the records the services name";
    EXPECT_TRUE(rows.count(record)) << record << " has no row in the records table";
  }
}

TEST_F(OperationsTest, DebugTracesHideMarkedCredentialsOverBothTransports) {
  int checked = 0;
  for (const OperationCase& op : AllOperations()) {
    bool secret_parameter = std::find(op.secret.begin(), op.secret.end(), true) != op.secret.end();
    // One marked parameter or a hidden result is enough to take part.
    if (!secret_parameter && !op.hidden_result) continue;
    for (bool xmlrpc : {false, true}) {
      SCOPED_TRACE(std::string(op.operation) + (xmlrpc ? " over XML-RPC" : " over REST"));
      // Plants a text to search for in the reply, inside a record or as the value itself,
      // depending on the result kind.
      std::string rest = IsList(op.result)     ? R"([{"note":"reply-secret"}])"
                         : IsRecord(op.result) ? R"({"note":"reply-secret"})"
                                               : R"("reply-secret")";
      std::string xml =
          "<struct><member><name>note</name><value>reply-secret</value></member></struct>";
      if (IsList(op.result)) xml = "<array><data><value>" + xml + "</value></data></array>";
      if (!IsRecord(op.result)) xml = "<string>reply-secret</string>";
      // Must come last, as it overrides the replies above: a kind such as bool cannot decode
      // "reply-secret", and the call below has to succeed. Those kinds get their ordinary canned
      // reply.
      if (op.result != "text" && !IsRecord(op.result)) {
        rest = CannedFor(op).rest;
        xml = CannedFor(op).xmlrpc;
      }
      Answer(xmlrpc ? FakeResponse{200, zt::testing::XmlRpcValueReply(xml), "text/xml"}
                    : FakeResponse{200, rest});
      session::Session session = SessionFor(xmlrpc, false);
      session.Debug = true;
      // Keeps traces of earlier calls out of the searches below; an old marker would satisfy the
      // first one.
      log_.clear();
      sk::Options options;
      ASSERT_TRUE(op.call(session, options));
      EXPECT_NE(log_.find("[PRIVATE DATA HIDDEN]"), std::string::npos) << log_;
      for (std::size_t i = 0; i < op.secret.size(); ++i) {
        // Text samples are distinct enough to search for, whereas a 7 or a true could turn up
        // elsewhere in the trace. If the second parameter is marked, "text2" must be absent.
        if (op.secret[i] && op.parameters[i] == "text") {
          EXPECT_EQ(log_.find("text" + std::to_string(i + 1)), std::string::npos) << log_;
        }
      }
      if (op.hidden_result) {
        EXPECT_EQ(log_.find("reply-secret"), std::string::npos) << log_;
      }
      ++checked;
    }
  }
  // The login's operations, the password ones of the user service, the hardware
  // server's two password setters and the password ones of the storage and CDN services.
  EXPECT_EQ(checked, 2 * 18);
}

}  // namespace
}  // namespace zt::infra_api::services::testing
