// "zt sk vs dns-sync" against the fake infrastructure API through the DNS manager: the zone
// looked up first, A then PTR then AAAA each reported at once, failures kept for the end.
#include <gtest/gtest.h>

#include "support/infra_calls.h"
#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace sk_vs_dns_sync_test {

// Drives dns-sync through a chain of stubbed reads: the server record gives the zone name and
// address, the account's domains give the zone id, and the zone's records lead to the edits. The
// fixture sets up a server whose A record fails and whose PTR record succeeds, and the tests
// replace single answers to break the chain earlier. Failures of the server's domain or the zone
// lookup stop the command, while a failure of one record type lets the next one run.
constexpr const char* kServer =
    R"({"id":123,"hostname":"web","domain":"example.com","fullyQualifiedDomainName":)"
    R"("web.example.com","primaryIpAddress":"169.0.0.5"})";

class VsDnsSyncTest : public InfraEndToEnd {
 protected:
  // The catch-all answers calls without a stub of their own, such as the edit of a record. Tests
  // stub some of these paths again, and the later answer has to win. The failing record list of
  // zone 5 is what breaks the A record, and the PTR record does not depend on it.
  VsDnsSyncTest() {
    api_.AnswerAll([](const InfraCall&) { return FakeResponse{200, "true"}; });
    api_.Rest("GET", "Skarneth_Virtual_Guest/123.json", {200, kServer});
    api_.Rest("GET", "Skarneth_Account/getDomains.json", {200, R"([{"id":5}])"});
    api_.Rest("GET", "Skarneth_Dns_Domain/5/getResourceRecords.json",
              {500, R"({"error":"records down","code":"x"})"});
    api_.Rest("GET", "Skarneth_Virtual_Guest/123/getReverseDomainRecords.json",
              {200, R"([{"id":8,"resourceRecords":[{"id":7,"host":"5","type":"ptr"}]}])"});
  }
  ZtResult Sync(std::vector<std::string> flags, const std::string& input = "") {
    std::vector<std::string> args = {"sk", "vs", "dns-sync", "123"};
    args.insert(args.end(), flags.begin(), flags.end());
    return zt_.Run(args, input);
  }
};

// Without a record flag both A and PTR are tried, and the missing IPv6 address is not reported.
// One failed record is enough for exit code 2, although the PTR success is still printed.
TEST_F(VsDnsSyncTest, AFailsAndPtrSucceedsAndTheFailureComesLast) {
  auto result = Sync({"-f"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out, "OK\nSynchronized PTR record for virtual server instance: 123.\n");
  EXPECT_EQ(result.err,
            "Failed to synchronize A record for virtual server instance: 123.\n"
            "x: records down (HTTP 500)\n");
  auto server = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Virtual_Guest/123.json");
  ASSERT_EQ(server.size(), 1u);
  EXPECT_EQ(server[0].Query("objectMask"),
            "mask[id,globalIdentifier,fullyQualifiedDomainName,hostname,domain,"
            "primaryBackendIpAddress,primaryIpAddress,primaryNetworkComponent[id,primaryIpAddress,"
            "primaryVersion6IpAddressRecord[ipAddress]]]");
  // The PTR record takes the server's name and the TTL of 7200.
  bool edited = false;
  for (const auto& request : platform_.Requests()) {
    if (request.method == "PUT") {
      edited = true;
      EXPECT_NE(request.body.find(R"("data":"web.example.com")"), std::string::npos)
          << request.body;
      EXPECT_NE(request.body.find(R"("ttl":7200)"), std::string::npos) << request.body;
    }
  }
  EXPECT_TRUE(edited);
}

// With no matching domain on the account the command ends before the reverse records are read,
// even though PTR alone was asked for.
TEST_F(VsDnsSyncTest, TheZoneIsLookedUpAlsoForPtrAlone) {
  api_.Rest("GET", "Skarneth_Account/getDomains.json", {200, "[]"});
  auto result = Sync({"--ptr", "-f", "--ttl", "0"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "Failed to get zone ID from zone name: example.com.\n"
            "Failed to find ID for domain: example.com on your account.\n");
  EXPECT_TRUE(
      platform_
          .RequestsTo("GET", "/rest/v3.1/Skarneth_Virtual_Guest/123/getReverseDomainRecords.json")
          .empty());
}

// The refused run has to come first, since the check for no requests covers everything sent so far
// in this test.
TEST_F(VsDnsSyncTest, NoDomainNoQuestionAndNoAddress) {
  auto no = Sync({}, "n\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_EQ(no.out,
            "Attempt to update DNS records for virtual server instance: 123. Continue?> n\n"
            "Aborted.\n");
  EXPECT_TRUE(platform_.Requests().empty());

  // A server without a domain fails before the account's domains are asked for, and the empty zone
  // name shows in the message.
  api_.Rest("GET", "Skarneth_Virtual_Guest/123.json", {200, R"({"id":123,"hostname":"web"})"});
  auto bare = Sync({"-f"});
  EXPECT_EQ(bare.exit_code, 2);
  EXPECT_EQ(
      bare.err,
      "Failed to get zone ID from zone name: .\nThe virtual server instance has no domain.\n");
  EXPECT_TRUE(platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Account/getDomains.json").empty());

  // Now the zone is found but the server has no address. Both record types report their own
  // failure, PTR before AAAA.
  api_.Rest("GET", "Skarneth_Virtual_Guest/123.json",
            {200, R"({"id":123,"hostname":"web","domain":"example.com"})"});
  auto unaddressed = Sync({"-f", "--ptr", "--aaaa-record"});
  EXPECT_EQ(unaddressed.exit_code, 2);
  EXPECT_EQ(unaddressed.err,
            "Failed to synchronize PTR record for virtual server instance: 123.\n"
            "No primary IP address associated with virtual server instance: 123.\n"
            "Failed to synchronize AAAA record for virtual server instance: 123.\n"
            "No IP V6 address associated with virtual server instance: 123.\n");
}

}  // namespace sk_vs_dns_sync_test
}  // namespace zt::testing
