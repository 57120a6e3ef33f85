// zt's XML-RPC requests as an independent decoder reads them: Python's xmlrpc.client
// (tests/infra_api/session/xmlrpc_decode.py) decodes the recorded request bodies, so the
// wire format is checked against more than the project's own test parser.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "infra_api/datatypes/records.h"
#include "infra_api/session/session_fixture.h"
#include "platform/process.h"
#include "support/infra_calls.h"

namespace zt::infra_api::session {
namespace {

using datatypes::Value;
using nlohmann::ordered_json;

// The call as Python decodes it; a JSON null when Python refuses the body.
nlohmann::json DecodedByPython(const std::string& body) {
  // The body goes to the script's standard input and the decoded call comes back as JSON on its
  // standard output. python3 has to be on the path, and the build has to define ZT_TESTS_DIR.
  platform::ChildSpec child;
  child.program = "python3";
  child.args = {std::string(ZT_TESTS_DIR) + "/infra_api/session/xmlrpc_decode.py"};
  child.stdin_text = body;
  auto run = platform::RunCaptured(child);
  // The text after << is built only when the check fails, so error() isn't read on a good run.
  EXPECT_TRUE(run.has_value()) << run.error().message();
  // EXPECT_ doesn't leave the function, and ASSERT_ can't be used in one that returns a value, so
  // each failure returns by hand. The null then differs from the expected call as well.
  if (!run) return nullptr;
  EXPECT_EQ(run->exit_code, 0) << run->standard_error << "\n" << body;
  if (run->exit_code != 0) return nullptr;
  return nlohmann::json::parse(run->standard_output);
}

class XmlRpcWirePythonTest : public SessionTest {};

TEST_F(XmlRpcWirePythonTest, RecordedRequestsDecodeToTheValuesSent) {
  api_.XmlRpcValue("Skarneth_Virtual_Guest", "setTags", "<boolean>1</boolean>");
  api_.XmlRpcValue("Skarneth_Account", "getObject", "<struct></struct>");

  datatypes::Virtual_Guest guest;
  guest.Hostname = "web1 & <db>";
  guest.MetricTrackingObjectId = 6000000000;
  guest.CreateDate = toolkit::TimeFromCivil({2017, 11, 5, 14, 3, 0, 0}, -6 * 3600);
  Session session = XmlRpcSession();
  bool done = false;
  // The text mixes markup characters, quotes and letters outside ASCII to test escaping and UTF-8
  // together. The byte 0x01 is allowed here because bytes travel as base64: 68 69 01 becomes
  // "aGkB".
  ASSERT_TRUE(session.DoRequest(
      "Skarneth_Virtual_Guest", "setTags",
      {Value("a<b>&\"c\" é 日本"), Value(), Value(std::int64_t{-7}), Value(guest),
       Value(datatypes::Bytes{"hi\x01"}), Value(std::vector<std::int64_t>{1, 2}), Value(2.5)},
      nullptr, &done));

  // A second session, so that the first call's headers hold nothing but the user agent.
  Session keyed = XmlRpcSession();
  keyed.UserName = "user1";
  keyed.APIKey = "key1";
  sk::Options options{
      .Mask = "id;hardware.hostname", .Filter = R"({"id":{"operation":5}})", .Limit = 10};
  datatypes::Account account;
  ASSERT_TRUE(keyed.DoRequest("Skarneth_Account", "getObject", {}, &options, &account));

  auto calls = api_.XmlRpcCalls();
  // Asserted because the loop below uses the index of a call to pick from the two expected values.
  ASSERT_EQ(calls.size(), 2u);
  const std::string agent = getDefaultUserAgent();
  // Plain json sorts its keys, so the order of members doesn't count here, unlike in the tests
  // that compare dumps of ordered_json. Here the headers show in their real place, as a struct in
  // the first parameter.
  const nlohmann::json expected[] = {
      {{"method", "setTags"},
       {"params",
        {{{"headers", {{"User-Agent", agent}}}},
         "a<b>&\"c\" é 日本",
         nullptr,
         -7,
         {{"createDate", {{"dateTime.iso8601", "20171105T20:03:00"}}},
          {"hostname", "web1 & <db>"},
          {"metricTrackingObjectId", 6000000000}},
         {{"base64", "aGkB"}},
         {1, 2},
         2.5}}},
      {{"method", "getObject"},
       {"params",
        {{{"headers",
           {{"User-Agent", agent},
            {"authenticate", {{"username", "user1"}, {"apiKey", "key1"}}},
            {"Skarneth_AccountObjectMask",
             {{"mask",
               {{"id", nlohmann::json::array()},
                {"hardware", {{"hostname", nlohmann::json::array()}}}}}}},
            {"Skarneth_AccountObjectFilter", {{"id", {{"operation", 5.0}}}}},
            {"resultLimit", {{"limit", 10}, {"offset", 0}}}}}}}}},
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(calls[i].method);
    EXPECT_EQ(DecodedByPython(calls[i].request.body), expected[i]) << calls[i].request.body;
  }
}

}  // namespace
}  // namespace zt::infra_api::session
