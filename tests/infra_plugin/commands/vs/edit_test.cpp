// "zt sk vs edit" against the fake infrastructure API: the calls in their order, the one
// editObject with the whole fetched record, each change's line, and the failures kept for
// the end.
#include <gtest/gtest.h>

#include <map>

#include "support/infra_calls.h"
#include "support/infra_end_to_end.h"
#include "support/temp_dir.h"

namespace zt::testing {
namespace {

// Runs the edit command against a fake API that answers from a map, and checks both the printed
// lines and the exact list of calls. Hostname and domain share one read of the server and one PUT
// of the record, while user data, tags and the two speeds each have a POST of their own. Flags and
// the user data file are checked before the first call. A failed PUT lets the later changes go on,
// but a failed read ends the command.
constexpr const char* kGuest = "/rest/v3.1/Skarneth_Virtual_Guest/123";

class VsEditTest : public InfraEndToEnd {
 protected:
  // The map is searched by verb and full path at the time of each call, so a test can change an
  // answer between two runs. A call without an entry gets a plain success, which is why the
  // setters need no stubs.
  VsEditTest() {
    api_.AnswerAll([this](const InfraCall& call) {
      auto found = replies_.find(call.request.method + " " + call.request.path);
      return found != replies_.end() ? found->second : FakeResponse{200, "true"};
    });
    replies_["GET " + std::string(kGuest) + ".json"] = {
        200, R"({"id":123,"hostname":"old","domain":"example.org","maxCpu":2})"};
  }
  ZtResult Edit(std::vector<std::string> flags) {
    std::vector<std::string> args = {"sk", "vs", "edit", "123"};
    args.insert(args.end(), flags.begin(), flags.end());
    return zt_.Run(args);
  }
  // "VERB /suffix body" of each call, the path after the server's.
  std::vector<std::string> Sent() const {
    // Cutting off the server's path leaves .json for the record itself and, for example,
    // /setTags.json for a method. Each recorded path must be at least as long as that prefix, or
    // substr throws.
    std::vector<std::string> sent;
    for (const auto& call : api_.Calls()) {
      sent.push_back(call.request.method + " " +
                     call.request.path.substr(std::string(kGuest).size()) + " " +
                     call.request.body);
    }
    return sent;
  }

  std::map<std::string, FakeResponse> replies_;
  TempDir dir_;
};

// Two flags, -H and -D, lead to a single PUT but print a line each. The id and maxCpu in its body
// come from the fetched record and show that unchanged fields are sent back too. The two -g values
// are joined into one string, a,b.
TEST_F(VsEditTest, MakesEachChangeInOrderAndSendsTheWholeRecordBack) {
  std::string file = dir_.Write("data.txt", "#cloud-config\n");
  auto result = Edit({"-H", "web", "-D", "example.com", "-F", file, "-g", "a", "-g", "b",
                      "--public-speed", "1000", "--private-speed", "10"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "OK\nThe hostname of virtual server instance: 123 was updated.\n"
            "OK\nThe domain of virtual server instance: 123 was updated.\n"
            "OK\nThe user data of virtual server instance: 123 was updated.\n"
            "OK\nThe tags of virtual server instance: 123 was updated.\n"
            "OK\nThe public network speed of virtual server instance: 123 was updated.\n"
            "OK\nThe private network speed of virtual server instance: 123 was updated.\n");
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "GET .json ",
                        R"(PUT .json {"parameters":[{"domain":"example.com","hostname":"web",)"
                        R"("id":123,"maxCpu":2}]})",
                        R"(POST /setUserMetadata.json {"parameters":[["#cloud-config\n"]]})",
                        R"(POST /setTags.json {"parameters":["a,b"]})",
                        R"(POST /setPublicNetworkInterfaceSpeed.json {"parameters":[1000]})",
                        R"(POST /setPrivateNetworkInterfaceSpeed.json {"parameters":[10]})",
                    }));
  // The first 30 characters are compared, which ends the expected text in the middle of a word.
  EXPECT_EQ(api_.Calls()[0].request.Query("objectMask").substr(0, 30),
            "mask[id, globalIdentifier, hos");
}

TEST_F(VsEditTest, FailuresComeAfterTheSuccessesAndAFailedReadStopsEverything) {
  // The tags are still set after the rejected PUT, and the error is printed although the command
  // got further.
  replies_["PUT " + std::string(kGuest) + ".json"] = {500, R"({"error":"name taken","code":"x"})"};
  auto failed = Edit({"-H", "web", "-g", "a"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_EQ(failed.out, "OK\nThe tags of virtual server instance: 123 was updated.\n");
  EXPECT_EQ(failed.err,
            "Failed to update the hostname/domain of virtual server instance: 123.\n"
            "x: name taken (HTTP 500)\n");

  // Sent lists the calls since the last clearing, so the first run's calls have to go before the
  // second run is checked.
  api_.ClearCalls();
  replies_["GET " + std::string(kGuest) + ".json"] = {404, R"({"error":"gone","code":"x"})"};
  auto unread = Edit({"-D", "example.com", "-g", "a"});
  EXPECT_EQ(unread.exit_code, 2);
  EXPECT_EQ(unread.out, "");
  EXPECT_EQ(unread.err, "x: gone (HTTP 404)\n");
  // The single GET shows that the tags, which do not need the record, are not sent either once the
  // read has failed.
  EXPECT_EQ(Sent(), std::vector<std::string>{"GET .json "});
}

// As the flag's help says: one empty -g removes every tag, where no -g leaves them.
TEST_F(VsEditTest, AnEmptyTagRemovesAllTags) {
  auto result = Edit({"-g", ""});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // No GET comes before the POST, because the record is read just for a hostname or domain change.
  EXPECT_EQ(Sent(), std::vector<std::string>{R"(POST /setTags.json {"parameters":[""]})"});
  EXPECT_EQ(result.out, "OK\nThe tags of virtual server instance: 123 was updated.\n");
}

// No flags, or a speed of 0, end with exit code 0, no output and no call. The byte c3 opens a
// two-byte UTF-8 character that 28 cannot complete, and ff does not occur in UTF-8 at all. The
// cases with -H and a bad file show that a valid change is held back as well.
TEST_F(VsEditTest, ChecksComeBeforeAnyCall) {
  struct Case {
    std::vector<std::string> flags;
    int code;
    std::string err;
  } cases[] = {
      {{}, 0, ""},
      {{"--public-speed", "0"}, 0, ""},
      {{"--public-speed", "50"},
       1,
       "Incorrect Usage: Public network interface speed must be in: 0, 10, 100, 1000, 10000 "
       "(Mbps).\n"},
      {{"--private-speed", "1"},
       1,
       "Incorrect Usage: Private network interface speed must be in: 0, 10, 100, 1000, 10000 "
       "(Mbps).\n"},
      {{"-u", "a", "-F", "b"},
       1,
       "Incorrect Usage: [-u|--userdata] is not allowed with [-F|--userfile].\n"},
      {{"-u", "\xc3\x28"}, 1, "Incorrect Usage: [-u|--userdata] must be UTF-8 text.\n"},
      {{"-H", "web", "-F", dir_.Write("binary", "\xff")},
       1,
       "Failed to read user data file: " + dir_.Path("binary") + ".\nthe file is not UTF-8 text\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    auto result = Edit(c.flags);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
  auto missing = Edit({"-H", "web", "-F", dir_.Path("missing.txt")});
  EXPECT_EQ(missing.exit_code, 1);
  // Only the start of the message is compared, which leaves the reason on the following line open.
  EXPECT_TRUE(
      missing.err.starts_with("Failed to read user data file: " + dir_.Path("missing.txt") + ".\n"))
      << missing.err;
  // This one check covers the runs of the loop and the missing file together, as the calls are not
  // cleared in between.
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
