// "zt sk block snapshot-enable" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/snapshot_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// The refused flags come first, with no request allowed, followed by two commands at the lower and
// upper ends of the accepted values.
TEST_F(SkBlockSnapshotTest, EnableChecksItsFlagsInOrderAndSendsTheDayName) {
  struct Case {
    std::vector<std::string> flags;
    std::string err;  // empty: sent
  };
  // The schedule type is checked before the retention count: with neither given, the message is
  // about the type. The numeric cases sit just outside their ranges: 60 and -1 for the minute, 24
  // for the hour, 7 for the day.
  const Case cases[] = {
      {{"-c", "5"},
       "Incorrect Usage: [-s|--schedule-type] is required, options are: HOURLY, DAILY, WEEKLY.\n"},
      {{},
       "Incorrect Usage: [-s|--schedule-type] is required, options are: HOURLY, DAILY, WEEKLY.\n"},
      {{"-s", "weekly", "-c", "5"},
       "Incorrect Usage: [-s|--schedule-type] must be HOURLY, DAILY, or WEEKLY.\n"},
      {{"-s", "WEEKLY"}, "Incorrect Usage: [-c|--retention-count] is required.\n"},
      {{"-s", "WEEKLY", "-c", "5", "-m", "60"},
       "Incorrect Usage: [-m|--minute] value must be between 0 and 59.\n"},
      {{"-s", "WEEKLY", "-c", "5", "-m=-1"},
       "Incorrect Usage: [-m|--minute] value must be between 0 and 59.\n"},
      {{"-s", "WEEKLY", "-c", "5", "-r", "24"},
       "Incorrect Usage: [-r|--hour] value must be between 0 and 23.\n"},
      {{"-s", "WEEKLY", "-c", "5", "-d", "7"},
       "Incorrect Usage: [-d|--day-of-week] value must be between 0 and 6.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"snapshot-enable", "12"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Sk("block", words);
    EXPECT_EQ(result.exit_code, 1) << c.err;
    // The whole error text is compared, so no usage hint may follow these messages.
    EXPECT_EQ(result.err, c.err);
  }
  EXPECT_TRUE(api_.Calls().empty());
  Reply("POST Skarneth_Network_Storage/12/enableSnapshots", "true");
  // A retention count of 0 counts as given and is sent. The minute, hour and day are left out here
  // and go out as 0, 0 and SUNDAY.
  auto daily = Sk("block", {"snapshot-enable", "12", "-s", "DAILY", "-c", "0"});
  ASSERT_EQ(daily.exit_code, 0) << daily.err;
  EXPECT_EQ(daily.out, "OK\nDAILY snapshots have been enabled for volume 12.\n");
  // Uses the highest accepted values, one below the refused ones above. Day 6 becomes SATURDAY, as
  // day 0 became SUNDAY.
  auto weekly = Sk("block", {"snapshot-enable", "12", "-s", "WEEKLY", "-c", "5", "-m", "59",
                             "--hour", "23", "-d", "6"});
  ASSERT_EQ(weekly.exit_code, 0) << weekly.err;
  // The parameters are the type, retention count, minute, hour and day name, in that order.
  EXPECT_EQ(
      Wire(),
      (std::vector<std::string>{
          R"(POST Skarneth_Network_Storage/12/enableSnapshots.json {"parameters":["DAILY",0,0,0,"SUNDAY"]})",
          R"(POST Skarneth_Network_Storage/12/enableSnapshots.json {"parameters":["WEEKLY",5,59,23,"SATURDAY"]})"}));
}

}  // namespace
}  // namespace zt::testing
