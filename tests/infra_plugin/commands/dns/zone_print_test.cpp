// "zt sk dns zone-print" through the built zt: the zone file as the API sends it, printed
// so that the zone-file reader of "sk dns import" reads it back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "infra_plugin/commands/dns/dns_fixture.h"
#include "infra_plugin/commands/dns/parse_file_content.h"

namespace zt::testing {
namespace {

// The records of a zone file as "host type data", in order.
std::vector<std::string> ReadBack(const std::string& zone_file) {
  auto parsed = infra_plugin::commands::dns::parseFileContent(zone_file);
  EXPECT_TRUE(parsed) << parsed.error().message();
  std::vector<std::string> records;
  if (!parsed) return records;
  for (const auto& record : parsed->Records) {
    records.push_back(record.Host.value_or("") + " " + record.Type.value_or("") + " " +
                      record.Data.value_or(""));
  }
  return records;
}

TEST_F(SkDnsTest, ZonePrintSplitsAtBackslashNAndDropsOnlyTheQuotingOfTheWholeText) {
  struct Case {
    const char* name;
    std::string dumped;  // the zone file as the API's JSON string holds it
    std::string printed;
    std::vector<std::string> read_back;
  };
  const Case cases[] = {
      {"quoted as one string, TXT strings at the ends of lines",
       R"("$ORIGIN example.com.\n@ 3600 IN A 10.0.0.1\nt IN TXT "end"\nwww IN TXT "100%"")",
       "$ORIGIN example.com.\n@ 3600 IN A 10.0.0.1\nt IN TXT \"end\"\nwww IN TXT \"100%\"\n",
       {"@ A 10.0.0.1", "t TXT end", "www TXT 100%"}},
      {"not quoted: a closing quote at the very end stays",
       R"($ORIGIN example.com.\nt IN TXT "a" "b")",
       "$ORIGIN example.com.\nt IN TXT \"a\" \"b\"\n",
       {"t TXT a\" \"b"}},
      {"one piece, quoted", R"("$ORIGIN example.com.")", "$ORIGIN example.com.\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoneIs("example.com", 5);
    Reply("GET Skarneth_Dns_Domain/5/getZoneFileContents",
          {{200, nlohmann::json(c.dumped).dump()}});
    auto result = zt_.Run({"sk", "dns", "zone-print", "example.com"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, c.printed);
    EXPECT_EQ(ReadBack(result.out), c.read_back);
  }
}

}  // namespace
}  // namespace zt::testing
