// "zt sk dns" zones and records through the built zt against the fake infrastructure API:
// each command's requests and output, and the exit codes of its failures.
#include <gtest/gtest.h>

#include <map>

#include "support/infra_replies.h"

namespace zt::testing {
namespace {

// Runs zt as a separate command per check and compares its exit code, standard output and standard
// error with exact texts, while a fake API serves prepared replies and logs what it was asked. A
// test registers its replies first, then runs the command, then reads the log through Wire or
// api_.Calls. The log grows over the runs of one test, so loops that compare it whole clear it
// before each run. Commands that take a zone name first look up its ID, and ZoneIs prepares that
// answer.
class SkDnsTest : public InfraRepliesEndToEnd {
 protected:
  // The answer is keyed by the path alone, without ".json" or the query, so it is given for
  // whatever name the command looks up. That the right name was asked for shows only where a test
  // compares the request with kZoneLookup.
  void ZoneIs(const std::string& name, std::int64_t id) {
    Reply("GET Skarneth_Account/getDomains", {{200, R"([{"id":)" + std::to_string(id) + "}]"}});
    zone_name_ = name;
  }

  // The name is part of the text, so this matches only runs on example.com. The mask asks for the
  // ID alone, which is why the reply of ZoneIs carries nothing else.
  static constexpr const char* kZoneLookup =
      R"(GET Skarneth_Account/getDomains.json?objectMask=id&objectFilter={"domains":{"name":{"operation":"example.com"}}})";

  std::string zone_name_;
};

TEST_F(SkDnsTest, HelpListsTheNineCommandsInTableOrder) {
  auto result = zt_.Run({"sk", "help", "dns"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::size_t at = result.out.find("COMMANDS:\n");
  ASSERT_NE(at, std::string::npos) << result.out;
  // The compared part runs from the heading to the first line made of three blanks, which closes
  // the command block. Comparing it whole makes a missing, extra or moved command fail, which
  // single searches would not show.
  EXPECT_EQ(result.out.substr(at, result.out.find("   \n", at) - at),
            "COMMANDS:\n"
            "   import          Import a zone based off a BIND zone file\n"
            "   record-add      Add resource record in a zone\n"
            "   record-edit     Update resource records in a zone\n"
            "   record-list     List all the resource records in a zone\n"
            "   record-remove   Remove resource record from a zone\n"
            "   zone-create     Create a zone\n"
            "   zone-delete     Delete a zone\n"
            "   zone-list       List all zones on your account\n"
            "   zone-print      Print zone and resource records in BIND format\n");
  // The blank before the line end is where other commands name their arguments; zone-list has none
  // to name.
  auto zone_list = zt_.Run({"sk", "dns", "zone-list", "-h"});
  EXPECT_NE(zone_list.out.find("USAGE:\n   zt sk dns zone-list \n"), std::string::npos)
      << zone_list.out;
  auto record_list = zt_.Run({"sk", "dns", "record-list", "-h"});
  EXPECT_NE(record_list.out.find("--ttl"), std::string::npos) << record_list.out;
  EXPECT_NE(record_list.out.find("Filter by TTL value in seconds, such as 86400"), std::string::npos);
}

TEST_F(SkDnsTest, ZoneListShowsEveryZoneWithDashesForWhatIsAbsent) {
  // The second zone has neither serial nor date, to show a dash in both cells. The date of the
  // first has an offset of six hours behind UTC, so 10:03 has to print as 16:03Z.
  Reply("GET Skarneth_Account/getDomains",
        {{200, R"([{"id":5,"name":"example.com","serial":2017110501,)"
               R"("updateDate":"2017-11-05T10:03:00-06:00"},{"id":6,"name":"example.org"}])"}});
  // zone-list does not count its arguments: the extra word neither fails the run nor reaches the
  // request, which the last check shows.
  auto result = zt_.Run({"sk", "dns", "zone-list", "ignored"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // Each column is as wide as its longest cell plus three blanks, except the last, which is not
  // padded: its header and its dash are followed by just three blanks.
  EXPECT_EQ(result.out,
            "ID   name          serial       updated   \n"
            "5    example.com   2017110501   2017-11-05T16:03:00Z   \n"
            "6    example.org   -            -   \n");
  EXPECT_EQ(Wire(), std::vector<std::string>{"GET Skarneth_Account/getDomains.json"});
}

TEST_F(SkDnsTest, ZoneCreateSendsTheProvidersThreeRecords) {
  Reply("POST Skarneth_Dns_Domain", {{200, R"({"id":9,"name":"example.com"})"}});
  auto result = zt_.Run({"sk", "dns", "zone-create", "example.com"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\nZone example.com was created.\n");
  auto calls = api_.Calls();
  // Creating needs no zone lookup, so the POST is the only call. The size is asserted because the
  // lines below index into the list.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].request.path, "/rest/v3.1/Skarneth_Dns_Domain.json");
  const auto& records = calls[0].parameters[0]["resourceRecords"];
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["type"], "SOA");
  // Only the final dot is checked, the mark of a fully qualified name in zone data, so the rest of
  // the SOA text may change without breaking this test.
  EXPECT_TRUE(records[0]["data"].get<std::string>().ends_with(".")) << records[0];
  EXPECT_EQ(records[1]["type"], "NS");
  EXPECT_EQ(records[2]["type"], "NS");
  for (const auto& record : records) {
    EXPECT_EQ(record["ttl"], 86400);
    // The records go out without a host key at all, which is not the same as sending an empty one.
    EXPECT_FALSE(record.contains("host"));
  }
}

TEST_F(SkDnsTest, ZoneDeleteTellsANotFoundZoneFromOtherFailures) {
  struct Case {
    FakeResponse reply;
    int exit_code;
    std::string out;
    std::string err;
  };
  // Success hangs on the HTTP status and not on the body: a 200 with "false" still reports the
  // zone as deleted. A failure with the not-found code names the ID that was looked up, 5, while
  // another failure names the zone as typed. Both exit with 2 and add the API's own text as a
  // second line.
  const Case cases[] = {
      {{200, "false"}, 0, "OK\nZone example.com was deleted.\n", ""},
      {{404, R"({"error":"Unable to find object with id of '5'.","code":"Skarneth_Exception_ObjectNotFound"})"},
       2, "",
       "Unable to find zone with ID: 5.\n"
       "Skarneth_Exception_ObjectNotFound: Unable to find object with id of '5'. (HTTP 404)\n"},
      {{500, R"({"error":"busy","code":"Skarneth_Exception_Public"})"}, 2, "",
       "Failed to delete zone: example.com.\nSkarneth_Exception_Public: busy (HTTP 500)\n"},
  };
  for (const Case& c : cases) {
    ZoneIs("example.com", 5);
    Reply("DELETE Skarneth_Dns_Domain/5", {c.reply});
    // Without this the second round would see four requests instead of its own two, the lookup and
    // the DELETE.
    api_.ClearCalls();
    auto result = zt_.Run({"sk", "dns", "zone-delete", "example.com"});
    EXPECT_EQ(result.exit_code, c.exit_code) << c.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(Wire(), (std::vector<std::string>{kZoneLookup, "DELETE Skarneth_Dns_Domain/5.json"}));
  }
}

// No reply is registered here, since none of these command lines may get as far as a request.
TEST_F(SkDnsTest, UsageErrorsEndBeforeAnyCall) {
  struct Case {
    std::vector<std::string> words;
    int exit_code;
    std::string err;
  };
  const std::string one = "Incorrect Usage: This command requires one argument.\n";
  const std::string four = "Incorrect Usage: This command requires four arguments.\n";
  const std::string id = "Incorrect Usage: The record ID has to be a positive integer.\n";
  // zone-delete is the one command here whose wrong argument count exits with 2; the others exit
  // with 1. For record-add both three and five words are refused, so the count has to be exact. Of
  // the bad IDs, "1e3" is a number only in floating-point notation, and 9223372036854775808 is one
  // more than the largest signed 64-bit integer.
  const Case cases[] = {
      {{"zone-delete"}, 2, one},
      {{"zone-print"}, 1, one},
      {{"zone-create", "a", "b"}, 1, one},
      {{"record-list"}, 1, one},
      {{"record-edit"}, 1, one},
      {{"record-remove"}, 1, one},
      {{"import"}, 1, one},
      {{"record-add", "example.com", "www", "A"}, 1, four},
      {{"record-add", "example.com", "www", "A", "1.2.3.4", "x"}, 1, four},
      {{"record-remove", "abc"}, 1, id},
      {{"record-remove", "1e3"}, 1, id},
      {{"record-remove", "9223372036854775808"}, 1, id},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words{"sk", "dns"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = zt_.Run(words);
    // The first two words are "sk" and "dns", so index 2 is the command name, and the message
    // tells which case failed.
    EXPECT_EQ(result.exit_code, c.exit_code) << words[2];
    EXPECT_EQ(result.err, c.err) << words[2];
  }
  // The log is not cleared between the cases, so this one check covers all of them.
  EXPECT_TRUE(api_.Calls().empty());
}

TEST_F(SkDnsTest, AZoneNameNoZoneCarriesFailsWithTheManagersText) {
  // ZoneIs can't be used because it always answers with one zone. The lookup itself succeeds with
  // an empty list, so the cause printed on the second line is zt's own and has no HTTP status.
  Reply("GET Skarneth_Account/getDomains", {{200, "[]"}});
  auto result = zt_.Run({"sk", "dns", "record-list", "example.com"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "Failed to get zone ID from zone name: example.com.\n"
            "Failed to find ID for domain: example.com on your account.\n");
}

TEST_F(SkDnsTest, ZonePrintSplitsAtBackslashNAndDropsOuterQuotes) {
  ZoneIs("example.com", 5);
  // After JSON decoding the zone file is one string wrapped in quotes, in which a backslash
  // followed by the letter n stands between the lines. The command turns each such pair into a
  // real line break.
  Reply("GET Skarneth_Dns_Domain/5/getZoneFileContents",
        {{200, R"("\"$ORIGIN example.com.\\n@ 3600 IN A 10.0.0.1\\nwww IN TXT \"100%\"\"")"}});
  auto result = zt_.Run({"sk", "dns", "zone-print", "example.com"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // Quotes are trimmed from both ends as a run, not as one matching pair: the text ends in two
  // quotes, the TXT value's and the wrapper's, and neither is printed. The percent sign has to
  // come out unchanged.
  EXPECT_EQ(result.out, "$ORIGIN example.com.\n@ 3600 IN A 10.0.0.1\nwww IN TXT \"100%\n");
}

TEST_F(SkDnsTest, RecordListFiltersAsTypedAndShowsTypesInUpperCase) {
  ZoneIs("example.com", 5);
  // The fake does not filter, so the bare second record comes back as well and shows the dashes.
  // Filtering is left to the API: the command prints what it receives.
  Reply("GET Skarneth_Dns_Domain/5/getResourceRecords",
        {{200, R"([{"id":1,"host":"www","type":"a","ttl":900,"data":"10.0.0.1"},{"id":2}])"}});
  auto result = zt_.Run({"sk", "dns", "record-list", "example.com", "--type", "a", "--ttl", "900"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "ID   host   type   ttl   data   \n"
            "1    www    A      900   10.0.0.1   \n"
            "2    -      -      -     -   \n");
  // The type goes out as the typed lower-case "a" although the table prints "A", and the TTL goes
  // out as a number, not a string. The keys are in alphabetical order, whatever the order of the
  // flags.
  EXPECT_EQ(Wire(), (std::vector<std::string>{
                        kZoneLookup,
                        R"(GET Skarneth_Dns_Domain/5/getResourceRecords.json?objectFilter=)"
                        R"({"resourceRecords":{"ttl":{"operation":900},"type":{"operation":"a"}}})"}));
}

TEST_F(SkDnsTest, RecordAddUsesTheTtlFlagOnlyWhenGiven) {
  struct Case {
    std::vector<std::string> ttl_words;
    int sent_ttl;
  };
  // Without the flag the TTL is 7200. A given 0 does not count as missing: it is sent as 60, not
  // as 7200. A given 900 is sent as it is.
  for (const Case& c : {Case{{}, 7200}, Case{{"--ttl", "0"}, 60}, Case{{"--ttl", "900"}, 900}}) {
    ZoneIs("example.com", 5);
    // The reply repeats the TTL that the request should carry, so the printed line can't prove
    // what was sent; the check on the request body does that.
    Reply("POST Skarneth_Dns_Domain_ResourceRecord",
          {{200, R"({"id":12,"host":"www","type":"A","data":"10.0.0.1","ttl":)" +
                     std::to_string(c.sent_ttl) + "}"}});
    api_.ClearCalls();
    std::vector<std::string> words{"sk", "dns", "record-add", "example.com", "www", "A", "10.0.0.1"};
    words.insert(words.end(), c.ttl_words.begin(), c.ttl_words.end());
    auto result = zt_.Run(words);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "OK\nCreated resource record under zone example.com: ID=12, type=A, "
                          "record=www, data=10.0.0.1, ttl=" + std::to_string(c.sent_ttl) + ".\n");
    // The lookup comes first, and its result 5 is the domainId here, so only the last request is
    // compared.
    EXPECT_EQ(Wire().back(),
              R"(POST Skarneth_Dns_Domain_ResourceRecord.json {"parameters":[{"data":"10.0.0.1",)"
              R"("domainId":5,"host":"www","ttl":)" + std::to_string(c.sent_ttl) +
                  R"(,"type":"A"}]})");
  }
}

TEST_F(SkDnsTest, RecordAddFailureNamesWhatWasSent) {
  ZoneIs("example.com", 5);
  Reply("POST Skarneth_Dns_Domain_ResourceRecord",
        {{500, R"({"error":"bad \"data\"","code":"Skarneth_Exception_Public"})"}});
  // The host holds a quote and a backslash, and the data a printf-style "%s", to show that neither
  // message nor request treats them as anything but text.
  auto result = zt_.Run({"sk", "dns", "record-add", "example.com", "w\"w\\w", "TXT", "100%s"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "Failed to create resource record under zone example.com: type=TXT, record=w\"w\\w, "
            "data=100%s, ttl=7200.\nSkarneth_Exception_Public: bad \"data\" (HTTP 500)\n");
  // In the body the quote and the backslash are each escaped once, as JSON requires, while the
  // error message above shows them raw.
  EXPECT_EQ(api_.Calls().back().request.body,
            R"({"parameters":[{"data":"100%s","domainId":5,"host":"w\"w\\w","ttl":7200,"type":"TXT"}]})");
}

TEST_F(SkDnsTest, RecordEditGoesOnAfterAFailedEdit) {
  ZoneIs("example.com", 5);
  // Three records that differ only in ID and address; the second one's update is refused, so that
  // there is work left after the failure.
  Reply("GET Skarneth_Dns_Domain/5/getResourceRecords",
        {{200, R"([{"id":1,"host":"www","type":"a","ttl":900,"data":"10.0.0.1"},)"
               R"({"id":2,"host":"www","type":"a","ttl":900,"data":"10.0.0.2"},)"
               R"({"id":3,"host":"www","type":"a","ttl":900,"data":"10.0.0.3"}])"}});
  Reply("PUT Skarneth_Dns_Domain_ResourceRecord/1", {{200, "true"}});
  Reply("PUT Skarneth_Dns_Domain_ResourceRecord/2",
        {{500, R"({"error":"locked","code":"Skarneth_Exception_Public"})"}});
  Reply("PUT Skarneth_Dns_Domain_ResourceRecord/3", {{200, "true"}});
  auto result = zt_.Run({"sk", "dns", "record-edit", "example.com", "--ttl", "3600"});
  // One failed edit is enough for exit code 2, even though records 1 and 3 were changed and
  // reported on standard output.
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out,
            "OK\nUpdated resource record under zone example.com: ID=1, type=a, record=www, "
            "data=10.0.0.1, ttl=3600.\n"
            "OK\nUpdated resource record under zone example.com: ID=3, type=a, record=www, "
            "data=10.0.0.3, ttl=3600.\n");
  EXPECT_EQ(result.err,
            "Failed to update resource record 2 under zone example.com.\n"
            "Skarneth_Exception_Public: locked (HTTP 500)\n");
  auto wire = Wire();
  // The lookup, the listing and three PUTs. Stopping at the failure would leave four.
  ASSERT_EQ(wire.size(), 5u);
  // With neither --by-record nor --by-id the filter is an empty object, so every record of the
  // zone is edited.
  EXPECT_EQ(wire[1], R"(GET Skarneth_Dns_Domain/5/getResourceRecords.json?objectFilter={})");
  // The whole record is sent back, not just the change: data, host and type come from the listing,
  // and only the TTL goes from 900 to 3600.
  EXPECT_EQ(wire[4], R"(PUT Skarneth_Dns_Domain_ResourceRecord/3.json {"parameters":[{"data":)"
                     R"("10.0.0.3","host":"www","id":3,"ttl":3600,"type":"a"}]})");
}

TEST_F(SkDnsTest, RecordEditByIdAndHostEditsOnlyThatRecord) {
  ZoneIs("example.com", 5);
  Reply("GET Skarneth_Dns_Domain/5/getResourceRecords",
        {{200, R"([{"id":4,"host":"www"},{"id":5,"host":"www","ttl":60}])"}});
  Reply("PUT Skarneth_Dns_Domain_ResourceRecord/5", {{200, "true"}});
  // The empty --data is given on purpose: it has to be sent as an empty string and not be taken
  // for a flag left out.
  auto result = zt_.Run({"sk", "dns", "record-edit", "example.com", "--by-record", "www",
                         "--by-id", "5", "--data", ""});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  auto wire = Wire();
  // One PUT for two listed records: record 4 has the right host but the wrong ID and is passed
  // over.
  ASSERT_EQ(wire.size(), 3u);
  // Only the host narrows the request. The ID is not in the filter, so zt picks record 5 from the
  // listing by itself.
  EXPECT_EQ(wire[1], R"(GET Skarneth_Dns_Domain/5/getResourceRecords.json?objectFilter=)"
                     R"({"resourceRecords":{"host":{"operation":"www"}}})");
  // The listed record has no type, and none is made up for it; its TTL of 60 is carried over.
  EXPECT_EQ(wire[2], R"(PUT Skarneth_Dns_Domain_ResourceRecord/5.json {"parameters":[{"data":"",)"
                     R"("host":"www","id":5,"ttl":60}]})");
}

TEST_F(SkDnsTest, RecordRemoveTellsANotFoundRecordFromOtherFailures) {
  struct Case {
    std::string id;
    FakeResponse reply;
    int exit_code;
    std::string out;
    std::string err;
  };
  // The ID only has to parse as a signed 64-bit integer, so 0 and -7 reach the API as well, and
  // 9223372036854775807 is the largest that does. As with zones, the not-found code gets its own
  // first line.
  const Case cases[] = {
      {"0", {200, "true"}, 0, "OK\nResource record 0 was removed.\n", ""},
      {"-7", {404, R"({"error":"gone","code":"Skarneth_Exception_ObjectNotFound"})"}, 2, "",
       "Unable to find resource record with ID: -7.\n"
       "Skarneth_Exception_ObjectNotFound: gone (HTTP 404)\n"},
      {"9223372036854775807", {500, R"({"error":"busy","code":"Skarneth_Exception_Public"})"}, 2,
       "", "Failed to delete resource record: 9223372036854775807.\n"
           "Skarneth_Exception_Public: busy (HTTP 500)\n"},
  };
  for (const Case& c : cases) {
    Reply("DELETE Skarneth_Dns_Domain_ResourceRecord/" + c.id, {c.reply});
    api_.ClearCalls();
    // "--" keeps a negative id from reading as a flag.
    auto result = zt_.Run({"sk", "dns", "record-remove", "--", c.id});
    EXPECT_EQ(result.exit_code, c.exit_code) << c.id;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    // The record ID is enough for the DELETE, so there is no zone lookup before it.
    EXPECT_EQ(Wire(), std::vector<std::string>{"DELETE Skarneth_Dns_Domain_ResourceRecord/" + c.id + ".json"});
  }
}

TEST_F(SkDnsTest, AReplyOfTheWrongShapeIsAnErrorNotACrash) {
  // The status is 200, so the failure has to come from reading the body and not from the HTTP
  // code.
  Reply("GET Skarneth_Account/getDomains", {{200, "<html>maintenance</html>", "text/html"}});
  auto listing = zt_.Run({"sk", "dns", "zone-list"});
  EXPECT_EQ(listing.exit_code, 2);
  // Only the first line is compared; what follows it is left open.
  EXPECT_TRUE(listing.err.starts_with("Failed to list zones on your account.\n")) << listing.err;
}

TEST_F(SkDnsTest, ZoneCreateOverXmlRpc) {
  // The endpoint is taken from the environment, so it has to be set before the run.
  zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.xmlrpc_endpoint());
  // The reply carries an ID and no name, so the name in the success line can only be the one
  // typed.
  api_.XmlRpcValue("Skarneth_Dns_Domain", "createObject",
                   "<struct><member><name>id</name><value><int>9</int></value></member></struct>");
  auto result = zt_.Run({"sk", "dns", "zone-create", "example.com"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\nZone example.com was created.\n");
  // XML-RPC requests are read from a log of their own, with the method and the parameters already
  // decoded. The zone has to have the same three records as over REST.
  auto calls = api_.XmlRpcCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "createObject");
  EXPECT_EQ(calls[0].params[0]["name"], "example.com");
  EXPECT_EQ(calls[0].params[0]["resourceRecords"].size(), 3u);
}

}  // namespace
}  // namespace zt::testing
