/*
 * Runs the service-keys command through the fixture and compares the exit code and the whole
 * standard output. The first test covers an unfiltered listing and two flags that narrow it to one
 * source; the second covers a source that has no key. Both expect the same progress line first, so
 * a filter shows only in what follows it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_key_fixture.h"

namespace zt::commands::resource::testing {
namespace {

constexpr const char* kRetrievingAll =
    "Retrieving service keys in resource group default under account Zantrel Test as "
    "user@example.com...\n";

TEST_F(ServiceKeysTest, ListsEveryKeyOrThoseOfOneSource) {
  // In the Creds row the last cell is empty: "active" is followed by six spaces, three closing its
  // own column and three closing the empty one, as the last column is not padded.
  struct Case {
    std::vector<std::string> flags;
    std::string out;
  } cases[] = {
      {{},
       "OK\n"
       "Name    State    Created At   \n"
       "creds   active   Mon Mar  5 14:07:09 UTC 2018   \n"
       "Creds   active      \n"
       "other   active   Mon Mar  5 14:07:09 UTC 2018   \n"},
      {{"--alias-name", "SHARED"},
       "OK\n"
       "Name    State    Created At   \n"
       "creds   active   Mon Mar  5 14:07:09 UTC 2018   \n"
       "other   active   Mon Mar  5 14:07:09 UTC 2018   \n"},
      {{"--instance-id", "i-1"},
       "OK\n"
       "Name    State    Created At   \n"
       "Creds   active      \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags.empty() ? "all" : c.flags[0]);
    std::vector<std::string> words{"service-keys"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(result.out, kRetrievingAll + c.out);
  }
  // back() is the latest recorded request of its kind across the runs above.
  EXPECT_EQ(Requests("GET", "/v1/resource_aliases").back().query, "account_id=account-1");
  EXPECT_EQ(Requests("GET", "/v1/resource_keys").back().query, "page=1");
}

TEST_F(ServiceKeysTest, NoKeyOfTheSourceIsNoErrorAndNoOk) {
  // The only key comes from the instance, so filtering by the alias's CRN leaves nothing to list.
  ServeInstances("/v1/resource_keys", {KeyJson("k-1", "creds", kInstanceCrn)});
  platform_.Route("GET", "/v1/resource_aliases/a-1",
                  FakeResponse{200, R"({"id":"a-1","crn":")" + std::string(kAliasCrn) + R"("})"});
  auto result = Zt({"service-keys", "--alias-id", "a-1"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out, std::string(kRetrievingAll) + "No service key found\n");
}

}  // namespace
}  // namespace zt::commands::resource::testing
