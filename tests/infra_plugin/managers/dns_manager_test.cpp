// The DNS manager against the fake infrastructure API: what each operation sends and how
// the synchronisations choose between creating, editing and refusing.
#include "infra_plugin/managers/dns_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "infra_api/datatypes/records/Network_Subnet_IpAddress.h"
#include "infra_api/datatypes/records/Virtual_Guest_Network_Component.h"
#include "infra_api/session/session_fixture.h"
#include "infra_plugin/i18n/i18n.h"
#include "support/infra_calls.h"

namespace zt::infra_plugin::managers {
namespace {

using nlohmann::json;
using zt::testing::FakeResponse;
using zt::testing::InfraCall;

// Tests put canned answers into replies_, call the manager, and then inspect the recorded calls.
// The fake itself and RestSession() come from the base class.
class DNSManagerTest : public infra_api::session::SessionTest {
 protected:
  DNSManagerTest() : session_(RestSession()), manager_(session_) {
    // The tests compare error texts word for word, so the language is fixed before any manager
    // call.
    i18n::SetTranslate(*i18n::InitWithLocale("en_US"));
    // CreateZone builds the first records of a new zone from these: two name servers, then the
    // mailbox for the SOA record.
    manager_.Defaults = {"ns1.example.net", "ns2.example.net", "hostmaster.example.net"};
    // The handler looks into replies_ at the time of each call, so a test can swap an answer
    // between two calls without registering anything again.
    api_.AnswerAll([this](const InfraCall& call) {
      // "VERB path" below the endpoint, without ".json".
      std::string path = call.request.path.substr(call.request.path.find("Skarneth_"));
      // Five characters are cut for ".json": a GET of /rest/v3.1/Skarneth_Dns_Domain/5.json looks
      // up "GET Skarneth_Dns_Domain/5". The query is not part of the key, so filters are checked
      // separately.
      std::string key = call.request.method + " " + path.substr(0, path.size() - 5);
      auto found = replies_.find(key);
      // An unprepared route answers 404 with its key in the text, so a failing test names the call
      // it did not expect.
      return found == replies_.end() ? FakeResponse{404, R"({"error":"no route )" + key + R"("})"}
                                     : found->second;
    });
  }

  // The calls as "VERB path?query body".
  std::vector<std::string> Wire() const {
    // Rebuilt from the recorded calls each time, in sending order, so ClearCalls() empties this
    // list too. The body is kept as raw text, which makes comparisons sensitive to key order.
    std::vector<std::string> lines;
    for (const InfraCall& call : api_.Calls()) {
      std::string line = call.request.method + " " + call.request.path;
      if (!call.request.query.empty()) line += "?" + call.request.query;
      if (!call.request.body.empty()) line += " " + call.request.body;
      lines.push_back(line);
    }
    return lines;
  }

  // Has to stay above manager_, which is constructed from it.
  infra_api::session::Session session_;
  DNSmanager manager_;
  // Keyed by verb and path as the constructor builds them. Assigning to a key again replaces the
  // earlier answer.
  std::map<std::string, FakeResponse> replies_;
};

// A server with id 77, which shows up in the request paths and error texts below. Its short name
// and its full name differ, so a test can tell which of them a record uses.
datatypes::Virtual_Guest Server(std::optional<std::string> ip, std::optional<std::string> ip6) {
  datatypes::Virtual_Guest server;
  server.Id = 77;
  server.Hostname = "web";
  server.FullyQualifiedDomainName = "web.example.com";
  server.PrimaryIpAddress = std::move(ip);
  // Without a v6 address the whole network component stays unset, so the manager has to cope with
  // a missing component and not just an empty address.
  if (ip6)
    server.PrimaryNetworkComponent.emplace().PrimaryVersion6IpAddressRecord.emplace().IpAddress =
        *ip6;
  return server;
}

TEST_F(DNSManagerTest, FindsTheOneZoneOfTheNameWithAnExactFilter) {
  struct Case {
    std::string reply;
    bool found;
  };
  // One match gives its id. No match and two matches give the same error, so an ambiguous name is
  // never resolved by picking the first zone.
  for (const Case& c :
       {Case{R"([{"id":5}])", true}, Case{"[]", false}, Case{R"([{"id":5},{"id":6}])", false}}) {
    replies_["GET Skarneth_Account/getDomains"] = {200, c.reply};
    // Drops the previous round's calls, so that the count of one and Calls()[0] belong to this
    // case.
    api_.ClearCalls();
    // The quote and the trailing space are deliberate: the quote must be escaped inside the JSON
    // filter, and the space must survive, since the name is sent untrimmed and without wildcards.
    auto id = manager_.GetZoneIdFromName("Ex\"ample.com ");
    ASSERT_EQ(api_.Calls().size(), 1u);
    const auto request = api_.Calls()[0].request;
    EXPECT_EQ(request.path, "/rest/v3.1/Skarneth_Account/getDomains.json");
    EXPECT_EQ(request.Query("objectMask"), "id");
    EXPECT_EQ(request.Query("objectFilter"),
              R"({"domains":{"name":{"operation":"Ex\"ample.com "}}})");
    if (c.found) {
      EXPECT_EQ(id.value(), 5);
    } else {
      ASSERT_FALSE(id.has_value());
      // The name appears here as typed, with its trailing space, which is why two spaces stand
      // before "on".
      EXPECT_EQ(id.error().message(),
                "Failed to find ID for domain: Ex\"ample.com  on your account.");
    }
  }
}

TEST_F(DNSManagerTest, ListsRecordsWithTheGivenCriteriaOnly) {
  replies_["GET Skarneth_Dns_Domain/5/getResourceRecords"] = {200, R"([{"id":1,"ttl":900}])"};
  // Empty texts and a TTL of 0 mean "no criterion", so this call asks for all records of the zone.
  ASSERT_TRUE(manager_.ListResourceRecords(5, "", "", "", 0).has_value());
  ASSERT_TRUE(manager_.ListResourceRecords(5, "", "", "", 900).has_value());
  // The filter asks for a TTL of 60 while the canned record has 900. The record still comes back,
  // because filtering is left to the API and not repeated by the manager.
  auto all = manager_.ListResourceRecords(5, "a", "www", "1.2.3.4", 60);
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->at(0).Ttl, 900);
  auto calls = api_.Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].request.path, "/rest/v3.1/Skarneth_Dns_Domain/5/getResourceRecords.json");
  // Even without criteria an empty filter object is sent.
  EXPECT_EQ(calls[0].request.Query("objectFilter"), "{}");
  EXPECT_EQ(calls[0].request.Query("objectMask"), "");
  // The TTL stays a number in the filter; the other criteria are sent as texts.
  EXPECT_EQ(calls[1].request.Query("objectFilter"),
            R"({"resourceRecords":{"ttl":{"operation":900}}})");
  EXPECT_EQ(calls[2].request.Query("objectFilter"),
            R"({"resourceRecords":{"data":{"operation":"1.2.3.4"},"host":{"operation":"www"},)"
            R"("ttl":{"operation":60},"type":{"operation":"a"}}})");
}

TEST_F(DNSManagerTest, CreatesZonesAndRecordsWithTheirDefaults) {
  replies_["POST Skarneth_Dns_Domain"] = {200, R"({"id":9,"name":"example.com"})"};
  replies_["POST Skarneth_Dns_Domain_ResourceRecord"] = {200, R"({"id":3})"};
  ASSERT_EQ(manager_.CreateZone("example.com").value().Id, 9);
  // TTL 0 asks for the default, which the request body below shows to be 60. The priority is left
  // off, so no such key may be sent.
  ASSERT_TRUE(manager_.CreateResourceRecord(9, "www", "A", "1.2.3.4", 0).has_value());
  // A TTL that is given, here 3600, is kept. The last argument is the priority.
  ASSERT_TRUE(
      manager_.CreateResourceRecord(9, "@", "MX", "mail.example.com.", 3600, 10).has_value());
  auto calls = api_.Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].request.method, "POST");
  EXPECT_EQ(calls[0].request.path, "/rest/v3.1/Skarneth_Dns_Domain.json");
  // The SOA data joins the first name server and the mailbox, each with a dot appended, while the
  // NS records carry the names just as Defaults holds them, one record per server. Comparing
  // parsed JSON leaves key order out of it.
  EXPECT_EQ(calls[0].parameters, json::parse(R"([{"name":"example.com","resourceRecords":[
      {"data":"ns1.example.net. hostmaster.example.net.","ttl":86400,"type":"SOA"},
      {"data":"ns1.example.net","ttl":86400,"type":"NS"},
      {"data":"ns2.example.net","ttl":86400,"type":"NS"}]}])"));
  EXPECT_EQ(calls[1].request.path, "/rest/v3.1/Skarneth_Dns_Domain_ResourceRecord.json");
  EXPECT_EQ(calls[1].parameters,
            json::parse(R"([{"data":"1.2.3.4","domainId":9,"host":"www","ttl":60,"type":"A"}])"));
  EXPECT_EQ(
      calls[2].parameters,
      json::parse(
          R"([{"data":"mail.example.com.","domainId":9,"host":"@","priority":10,"ttl":3600,"type":"MX"}])"));
}

TEST_F(DNSManagerTest, EditsAndDeletesWhateverTheApiAnswers) {
  // The API answers false to the edit and to both deletions, yet all three must succeed: the
  // manager reports only a failed call, not the boolean in the reply.
  replies_["PUT Skarneth_Dns_Domain_ResourceRecord/7"] = {200, "false"};
  replies_["DELETE Skarneth_Dns_Domain_ResourceRecord/7"] = {200, "false"};
  replies_["DELETE Skarneth_Dns_Domain/5"] = {200, "false"};
  // The reply is a JSON string whose \n is still an escape here. DumpZone returns the decoded text
  // with a real line break.
  replies_["GET Skarneth_Dns_Domain/5/getZoneFileContents"] = {200, R"("$ORIGIN x.\n")"};
  datatypes::Dns_Domain_ResourceRecord record;
  record.Id = 7;
  record.Host = "www";
  // A flag set to false is sent, whereas members never set, such as the data and the TTL, stay out
  // of the body.
  record.IsGatewayAddress = false;
  EXPECT_TRUE(manager_.EditResourceRecord(record).has_value());
  EXPECT_TRUE(manager_.DeleteResourceRecord(7).has_value());
  EXPECT_TRUE(manager_.DeleteZone(5).has_value());
  EXPECT_EQ(manager_.DumpZone(5).value(), "$ORIGIN x.\n");
  auto wire = Wire();
  ASSERT_EQ(wire.size(), 4u);
  EXPECT_EQ(wire[0], R"(PUT /rest/v3.1/Skarneth_Dns_Domain_ResourceRecord/7.json )"
                     R"({"parameters":[{"host":"www","id":7,"isGatewayAddress":false}]})");
  // A deletion carries neither query nor body, so the line ends with the path.
  EXPECT_EQ(wire[1], "DELETE /rest/v3.1/Skarneth_Dns_Domain_ResourceRecord/7.json");
  EXPECT_EQ(wire[2], "DELETE /rest/v3.1/Skarneth_Dns_Domain/5.json");
  EXPECT_EQ(wire[3], "GET /rest/v3.1/Skarneth_Dns_Domain/5/getZoneFileContents.json");
}

TEST_F(DNSManagerTest, SyncsTheARecordByWhatTheListFinds) {
  struct Case {
    // One listed record is edited, none leads to a new one, and two or more are refused without
    // any write. The edit sends the listed record back with only its TTL changed, here from 10 to
    // 900.
    std::string listed;
    std::string last_call;  // "" when only the list goes out
    std::string error;
  };
  const Case cases[] = {
      {R"([{"id":4,"host":"web","data":"10.0.0.5","ttl":10,"type":"a","domainId":5}])",
       R"(PUT /rest/v3.1/Skarneth_Dns_Domain_ResourceRecord/4.json {"parameters":[)"
       R"({"data":"10.0.0.5","domainId":5,"host":"web","id":4,"ttl":900,"type":"a"}]})",
       ""},
      {"[]",
       R"(POST /rest/v3.1/Skarneth_Dns_Domain_ResourceRecord.json {"parameters":[)"
       R"({"data":"10.0.0.5","domainId":5,"host":"web","ttl":900,"type":"a"}]})",
       ""},
      {R"([{"id":4},{"id":8}])", "", "Aborting A record sync, found 2 A records exists!"},
  };
  // Both writes are answered in every round, so a wrong write would succeed and be caught by the
  // call count, not hidden behind a 404.
  replies_["PUT Skarneth_Dns_Domain_ResourceRecord/4"] = {200, "true"};
  replies_["POST Skarneth_Dns_Domain_ResourceRecord"] = {200, R"({"id":12})"};
  for (const Case& c : cases) {
    replies_["GET Skarneth_Dns_Domain/5/getResourceRecords"] = {200, c.listed};
    api_.ClearCalls();
    auto done = manager_.SyncARecord(Server("10.0.0.5", std::nullopt), 5, 900);
    EXPECT_EQ(done.has_value(), c.error.empty()) << c.listed;
    if (!done) {
      EXPECT_EQ(done.error().message(), c.error);
    }
    auto wire = Wire();
    ASSERT_EQ(wire.size(), c.last_call.empty() ? 1u : 2u) << c.listed;
    // The search uses the short host name, the address and the type, but not the TTL; otherwise
    // the record with TTL 10 would not be found for updating. A record of the same host with
    // another address does not match this filter.
    EXPECT_EQ(api_.Calls()[0].request.Query("objectFilter"),
              R"({"resourceRecords":{"data":{"operation":"10.0.0.5"},"host":{"operation":"web"},)"
              R"("type":{"operation":"a"}}})");
    if (!c.last_call.empty()) {
      EXPECT_EQ(wire[1], c.last_call);
    }
  }
}

TEST_F(DNSManagerTest, RefusesASyncWithoutTheAddressBeforeAnyCall) {
  // Each server lacks just what its sync needs. The AAAA case does have an IPv4 address, and the
  // PTR case has only a v6 one, which does not help, since PTR records are made from the primary
  // IPv4 address.
  auto a = manager_.SyncARecord(Server(std::nullopt, std::nullopt), 5, 900);
  auto aaaa = manager_.SyncAAAARecord(Server("10.0.0.5", std::nullopt), 5, 900);
  auto ptr = manager_.SyncPTRRecord(Server(std::nullopt, "fe80::1"), 900);
  EXPECT_EQ(a.error().message(),
            "No primary IP address associated with virtual server instance: 77.");
  EXPECT_EQ(aaaa.error().message(),
            "No IP V6 address associated with virtual server instance: 77.");
  EXPECT_EQ(ptr.error().message(),
            "No primary IP address associated with virtual server instance: 77.");
  datatypes::Virtual_Guest without_id = Server(std::nullopt, std::nullopt);
  // With no id to name, the message shows a dash in its place.
  without_id.Id.reset();
  EXPECT_EQ(manager_.SyncARecord(without_id, 5, 900).error().message(),
            "No primary IP address associated with virtual server instance: -.");
  // The address is checked before the zone is read, so none of the four attempts sends anything.
  EXPECT_TRUE(api_.Calls().empty());
}

TEST_F(DNSManagerTest, SyncsTheAAAARecordWithTheV6Address) {
  replies_["GET Skarneth_Dns_Domain/5/getResourceRecords"] = {200, "[]"};
  replies_["POST Skarneth_Dns_Domain_ResourceRecord"] = {200, R"({"id":12})"};
  // Both addresses are present, so the body below also shows that the v6 one is chosen. The empty
  // list leads to a creation, as in the A sync.
  ASSERT_TRUE(manager_.SyncAAAARecord(Server("10.0.0.5", "fe80::1"), 5, 900).has_value());
  auto calls = api_.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(
      calls[1].parameters,
      json::parse(R"([{"data":"fe80::1","domainId":5,"host":"web","ttl":900,"type":"aaaa"}])"));
}

TEST_F(DNSManagerTest, SyncsThePtrRecordInTheFirstReverseZone) {
  // Two reverse zones, 30 with hosts 24 and 25 and 31 with host 26. The host to look for is the
  // last part of the IPv4 address.
  const std::string reverse =
      R"([{"id":30,"resourceRecords":[{"id":1,"host":"24","data":"x."},)"
      R"({"id":2,"host":"25","data":"old.","ttl":10,"isGatewayAddress":false}]},)"
      R"({"id":31,"resourceRecords":[{"id":3,"host":"26"}]}])";
  replies_["GET Skarneth_Virtual_Guest/77/getReverseDomainRecords"] = {200, reverse};
  replies_["PUT Skarneth_Dns_Domain_ResourceRecord/2"] = {200, "true"};
  replies_["POST Skarneth_Dns_Domain_ResourceRecord"] = {200, R"({"id":12})"};
  ASSERT_TRUE(manager_.SyncPTRRecord(Server("10.0.0.25", std::nullopt), 900).has_value());
  ASSERT_TRUE(manager_.SyncPTRRecord(Server("10.0.0.26", std::nullopt), 900).has_value());
  // Replaces the two zones with none, so the third sync has nowhere to put a record and fails
  // after its lookup.
  replies_["GET Skarneth_Virtual_Guest/77/getReverseDomainRecords"] = {200, "[]"};
  auto none = manager_.SyncPTRRecord(Server("10.0.0.26", std::nullopt), 900);
  EXPECT_EQ(none.error().message(), "Domain record is not found.");
  auto wire = Wire();
  // Lookup and edit, lookup and creation, then the lookup that finds no zone.
  ASSERT_EQ(wire.size(), 5u);
  EXPECT_EQ(wire[0], "GET /rest/v3.1/Skarneth_Virtual_Guest/77/getReverseDomainRecords.json");
  // The record now points at the full name and its TTL goes from 10 to 900. The listed
  // isGatewayAddress is not sent back, although a plain edit would send it when set.
  EXPECT_EQ(wire[1], R"(PUT /rest/v3.1/Skarneth_Dns_Domain_ResourceRecord/2.json {"parameters":[)"
                     R"({"data":"web.example.com","host":"25","id":2,"ttl":900}]})");
  // 26 lives only in the second reverse zone, which is not looked at.
  EXPECT_EQ(wire[3],
            R"(POST /rest/v3.1/Skarneth_Dns_Domain_ResourceRecord.json {"parameters":[)"
            R"({"data":"web.example.com","domainId":30,"host":"26","ttl":900,"type":"ptr"}]})");
}

TEST_F(DNSManagerTest, ReturnsTheApiErrorUnchanged) {
  replies_["GET Skarneth_Account/getDomains"] = {
      500, R"({"error":"boom","code":"Skarneth_Exception_Public"})"};
  auto zones = manager_.ListZones();
  ASSERT_FALSE(zones.has_value());
  // Only the API's own text is searched for, so wording added around it would not fail this test.
  EXPECT_NE(zones.error().message().find("boom"), std::string::npos);
}

}  // namespace
}  // namespace zt::infra_plugin::managers
