// Runs on both builds: the zone-file reader must read a text the same way on Linux and,
// through its temporary-file stream, under Wine.
#include "platform/zone_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt::platform {
namespace {

std::vector<std::string> Texts(const std::vector<ZoneFileRecord>& records) {
  std::vector<std::string> texts;
  for (const ZoneFileRecord& record : records) texts.push_back(record.Type + " " + record.Text);
  return texts;
}

TEST(ZoneFile, ReadsDirectivesParenthesesAndLineEndsAlike) {
  const std::string zone =
      "$ORIGIN example.com.\r\n"
      "$TTL 900\r\n"
      "@ IN SOA ns1 hostmaster ( 1 7200 900\r\n  1209600 3600 ) ; serial\r\n"
      "mail 300 IN A 127.0.0.1\r\n"
      "     IN MX 10 mail\r\n"
      "t IN TXT \"one\" \"two\"\r\n"
      "q IN TXT it\"s\r\n";  // a quote inside a word is a letter
  auto records = ParseZoneFile(zone);
  ASSERT_TRUE(records) << records.error().message();
  EXPECT_EQ(Texts(*records),
            (std::vector<std::string>{
                "SOA example.com.\t900\tIN\tSOA\tns1.example.com. hostmaster.example.com. 1 "
                "7200 900 1209600 3600",
                "A mail.example.com.\t300\tIN\tA\t127.0.0.1",
                "MX mail.example.com.\t900\tIN\tMX\t10 mail.example.com.",
                "TXT t.example.com.\t900\tIN\tTXT\t\"one\" \"two\"",
                "TXT q.example.com.\t900\tIN\tTXT\t\"it\\\"s\""}));
  EXPECT_EQ((*records)[1].Ttl, 300u);
}

TEST(ZoneFile, RefusesWhatItCannotReadNamingTheLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"$ORIGIN example.com.\n$INCLUDE other.zone\n", "$INCLUDE is not supported (line 2)"},
      {"$ORIGIN example.com.\nwww IN A ( 127.0.0.1\n", "Unclosed parenthesis (line 2)"},
      // The reader stops before or after the line's end depending on the fault; the line
      // named is the entry's either way.
      {"$ORIGIN example.com.\n\nwww IN A 999.0.0.1\n",
       "Syntax error, could not parse the RR's rdata (line 3)"},
      {"$ORIGIN example.com.\n; note\nwww IN BOGUS 1\nq IN A 127.0.0.2\n",
       "Syntax error, could not parse the RR's rdata (line 3)"},
      {"$ORIGIN example.com.\nwww IN A 127.0.0.1\nwww IN A 127.0.0.2 5\n",
       "Syntax error, superfluous text present (line 3)"},
      {"$ORIGIN example.com.\nwww IN A 127.0.0.1 )\n", "Unbalanced parentheses (line 2)"},
      {"$ORIGIN example.com.\nwww IN TXT \"unclosed\nq IN A 127.0.0.2\n",
       "Unclosed quote (line 2)"},
      {"$ORIGIN example.com.\nwww IN TXT \"unclosed", "Unclosed quote (line 2)"},
      // An escaped line break inside a string is still a line of the file.
      {"$ORIGIN example.com.\nt IN TXT \"a\\\nb\"\nw IN A ( 127.0.0.1\n",
       "Unclosed parenthesis (line 4)"},
  };
  for (const auto& c : cases) {
    auto records = ParseZoneFile(c.text);
    ASSERT_FALSE(records) << c.text;
    EXPECT_EQ(records.error().message(), c.message) << c.text;
  }
  EXPECT_TRUE(ParseZoneFile("")->empty());
}

}  // namespace
}  // namespace zt::platform
