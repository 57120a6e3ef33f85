// "zt sk dns import" through the built zt: which records a zone file gives, in which form,
// against the fake infrastructure API; and the files it refuses before sending anything.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/infra_calls.h"
#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace {

// Imports zone files through the built zt while one handler plays the API for both zone and record
// creation. A test sets the failure switches, calls Import with the file's text, then reads the
// output and what Created rebuilds from the logged calls. The handler reads the switches when a
// call arrives, so they have to be set before Import. The tests cover the records sent, the
// output, failures in the middle of a run, dry runs and files that are refused.
class SkDnsImportTest : public InfraEndToEnd {
 protected:
  SkDnsImportTest() {
    api_.AnswerAll([this](const InfraCall& call) {
      if (call.request.path.ends_with("/Skarneth_Dns_Domain.json")) {
        if (zone_exists_) {
          return FakeResponse{500, R"({"error":"Zone exists","code":"Skarneth_Exception_Public"})"};
        }
        return FakeResponse{200, R"({"id":9,"name":"example.com"})"};
      }
      // The count starts at 1, so a failing_create_ of 0 never matches. Refused creations are
      // counted too.
      if (++creates_ == failing_create_) {
        return FakeResponse{500, R"({"error":"refused","code":"Skarneth_Exception_Public"})"};
      }
      // Echoes the record that was sent with an ID added, 101 for the first one, so printed values
      // show what zt sent.
      nlohmann::ordered_json record = call.parameters[0];
      record["id"] = 100 + creates_;
      return FakeResponse{200, record.dump()};
    });
  }

  ZtResult Import(const std::string& content, std::vector<std::string> extra = {}) {
    std::string path = zt_.config_dir() + "/zone.txt";
    // Binary mode keeps CRLF and NUL bytes as given. The temporary stream closes at the end of the
    // statement, so the file is complete before zt opens it, and a later call overwrites it.
    std::ofstream(path, std::ios::binary) << content;
    std::vector<std::string> words{"sk", "dns", "import", path};
    words.insert(words.end(), extra.begin(), extra.end());
    return zt_.Run(words);
  }

  // The created records as "host type data ttl [priority]", in order.
  std::vector<std::string> Created() const {
    std::vector<std::string> lines;
    for (const InfraCall& call : api_.Calls()) {
      // Skips the call that creates the zone. Records the API refused are still included, since
      // the log holds requests and not results.
      if (!call.request.path.ends_with("/Skarneth_Dns_Domain_ResourceRecord.json")) continue;
      const auto& r = call.parameters[0];
      std::string line = r["host"].get<std::string>() + " " + r["type"].get<std::string>() + " " +
                         r["data"].get<std::string>() + " " + std::to_string(r["ttl"].get<int>());
      if (r.contains("priority")) line += " " + std::to_string(r["priority"].get<int>());
      // 9 is the ID the handler gives the new zone, so this ties the records to that reply.
      EXPECT_EQ(r["domainId"], 9);
      lines.push_back(line);
    }
    return lines;
  }

  bool zone_exists_ = false;
  // Counts over the whole test: ClearCalls empties the log but does not reset this.
  int creates_ = 0;
  int failing_create_ = 0;
};

TEST_F(SkDnsImportTest, CreatesTheZoneThenEachRecordInFileOrder) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> created;
  };
  const Case cases[] = {
      {"relative names, $TTL, SOA and the zone's NS left out, sub-zone NS kept",
       "$ORIGIN example.com.\n"
       "$TTL 900\n"
       "mail IN A 10.0.0.1\n"
       "@ IN SOA ns1 hostmaster ( 1 7200 900 1209600\n   3600 ) ; anywhere\n"
       "@ NS ns1.example.net.\n"
       "a.b 300 IN A 10.0.0.2\n"
       "    IN AAAA fe80::1\n"
       "sub NS ns.other.test.\n",
       {"mail A 10.0.0.1 900", "a.b A 10.0.0.2 300", "a.b AAAA fe80::1 900",
        "sub NS ns.other.test. 900"}},
      {"MX exchange absolute with its preference; TXT with one and two strings, escapes undone",
       "$ORIGIN example.com.\n"
       "@ 3600 IN MX 10 mail\n"
       "t TXT \"one string\"\n"
       "t2 TXT \"a b\" \"c\"\n"
       "t3 TXT \"say \\\"hi\\\"\"\n"
       "t4 TXT \"a\\\\b caf\xc3\xa9 \\065\"\n",
       {"@ MX mail.example.com. 3600 10", "t TXT one string 3600", "t2 TXT a b\" \"c 3600",
        "t3 TXT say \"hi\" 3600", "t4 TXT a\\b caf\xc3\xa9 A 3600"}},
      {"CRLF and a comment after $ORIGIN stay out of the zone name",
       "$ORIGIN example.com. ; the zone\r\nwww 60 IN A 10.0.0.1\r\n",
       {"www A 10.0.0.1 60"}},
      {"owners in the zone in other letter case",
       "$ORIGIN example.com.\n"
       "WWW.Example.COM. A 10.0.0.3\n"
       "Example.Com. A 10.0.0.4\n",
       {"WWW A 10.0.0.3 3600", "@ A 10.0.0.4 3600"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    api_.ClearCalls();
    auto result = Import(c.file);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    auto created = Created();
    EXPECT_EQ(created, c.created);
    // Must stop the test here, since the next line reads the first call.
    ASSERT_FALSE(api_.Calls().empty());
    // The zone is sent without the final dot of $ORIGIN.
    EXPECT_EQ(api_.Calls()[0].parameters[0]["name"], "example.com");
    EXPECT_TRUE(result.out.starts_with("Zone example.com was created.\n")) << result.out;
  }
}

// The file asks for a TTL of 0 and the output shows 60. The handler echoes the request, so 60 is
// what was sent.
TEST_F(SkDnsImportTest, PrintsEachCreatedRecordAsTheApiReturnsIt) {
  auto result = Import("$ORIGIN example.com.\nwww 0 IN A 10.0.0.1\n");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Zone example.com was created.\n"
            "Created resource record under zone example.com: ID=101, type=A, record=www, "
            "data=10.0.0.1, ttl=60.\n");
}

TEST_F(SkDnsImportTest, GoesOnAfterAFailedRecord) {
  // The third creation is record c.
  failing_create_ = 3;
  auto result = Import(
      "$ORIGIN example.com.\na A 10.0.0.1\nb A 10.0.0.2\nc A 10.0.0.3\n"
      "d A 10.0.0.4\ne A 10.0.0.5\n");
  EXPECT_EQ(result.exit_code, 2);
  // Five requests, the refused one included, show that d and e were still sent.
  EXPECT_EQ(Created().size(), 5u);
  EXPECT_EQ(result.err,
            "Failed to create resource record under zone example.com: type=A, record=c, "
            "data=10.0.0.3, ttl=3600.\nSkarneth_Exception_Public: refused (HTTP 500)\n");
  // One line for the zone and four for the records that were created.
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 5);
  EXPECT_EQ(result.out.find("record=c,"), std::string::npos);
}

TEST_F(SkDnsImportTest, AnExistingZoneStopsBeforeAnyRecord) {
  zone_exists_ = true;
  auto result = Import("$ORIGIN example.com.\nwww A 10.0.0.1\n");
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(
      result.err,
      "Failed to create zone: example.com.\nSkarneth_Exception_Public: Zone exists (HTTP 500)\n");
  // The single call is the refused zone creation.
  EXPECT_EQ(api_.Calls().size(), 1u);
}

// A dry run still parses the file, so one without $ORIGIN fails with code 2, but neither run sends
// a request.
TEST_F(SkDnsImportTest, DryRunOnlyReadsTheFile) {
  auto good = Import("$ORIGIN example.com.\nwww A 10.0.0.1\n", {"--dry-run"});
  EXPECT_EQ(good.exit_code, 0) << good.err;
  EXPECT_EQ(good.out, "OK\n");
  auto bad = Import("$TTL 60\n", {"--dry-run"});
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_TRUE(api_.Calls().empty());
}

// Several of these files hold a valid record before the bad line. The empty call log at the end
// shows that the whole file is parsed before the zone is created.
TEST_F(SkDnsImportTest, RefusesFilesItCannotReadOrParseBeforeSendingAnything) {
  struct Case {
    const char* name;
    std::string file;
    std::string err_start;
  };
  const std::string parse = "Failed to parse file.\n";
  const Case cases[] = {
      {"no $ORIGIN first line", "; zone\n$ORIGIN example.com.\nwww A 10.0.0.1\n",
       parse + "Unable to parse zone from BIND file.\n"},
      {"$TTL first", "$TTL 60\n$ORIGIN example.com.\n", parse + "Unable to parse zone"},
      {"$INCLUDE", "$ORIGIN example.com.\n$INCLUDE other.zone\n", parse + "$INCLUDE"},
      {"unbalanced parentheses", "$ORIGIN example.com.\n@ SOA ns1 h ( 1 2 3 4 5\n", parse},
      {"unclosed quote", "$ORIGIN example.com.\nwww IN TXT \"unclosed\nq A 10.0.0.1\n",
       parse + "Unclosed quote (line 2)\n"},
      {"unknown type", "$ORIGIN example.com.\nwww NOSUCHTYPE 1\n", parse},
      {"owner outside the zone", "$ORIGIN example.com.\nwww A 10.0.0.1\nother.test. A 10.0.0.2\n",
       parse + "The owner other.test. lies outside the zone example.com (line 3)\n"},
      {"owner ending in the zone's text", "$ORIGIN example.test.\nnotexample.test. A 10.0.0.2\n",
       parse + "The owner notexample.test. lies outside the zone example.test (line 2)\n"},
      {"NUL byte", std::string("$ORIGIN example.com.\nwww A 10.0.0.1") + '\0' + "\n", parse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = Import(c.file);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_TRUE(result.err.starts_with(c.err_start)) << result.err;
  }
  std::string dir = zt_.config_dir();
  // A directory fails with the same message as a missing file.
  for (const std::string& path : {dir + "/missing.txt", dir}) {
    auto result = zt_.Run({"sk", "dns", "import", path});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_TRUE(result.err.starts_with("Failed to read file: " + path + ".\n")) << result.err;
  }
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
