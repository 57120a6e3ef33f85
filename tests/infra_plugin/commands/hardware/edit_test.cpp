// "zt sk hardware edit" against the fake infrastructure API: one request per group of
// properties, each success printed at once, the failures gathered at the end, and the
// checks that send nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "support/infra_calls.h"
#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace hardware_edit_test {

// Runs the edit command and checks the requests it sends against what it prints. The fake API is
// told per test which methods fail, and the recorded calls are shortened to verb, path ending and
// body so that whole sequences can be compared. The first tests cover the fixed order of the steps
// and what happens when some of them fail; the others cover the empty tag and input that must be
// refused before anything is sent.
constexpr const char* kServer = "/rest/v3.1/Skarneth_Hardware_Server/123";
const std::string kDenied = "Skarneth_Exception_Public: Denied (HTTP 500)";

class HardwareEditTest : public InfraEndToEnd {
 protected:
  // The methods named fail; the others answer as the API does.
  void Failing(std::set<std::string> methods) {
    // The handler runs later, when requests arrive, and so holds its own copy of the set; a
    // reference to the parameter would dangle once Failing returns.
    api_.AnswerAll([methods](const InfraCall& call) {
      // REST names editObject by its verb alone.
      std::string method = call.request.method == "PUT" ? "editObject" : call.method;
      if (methods.count(method)) {
        return FakeResponse{500, R"({"error":"Denied","code":"Skarneth_Exception_Public"})"};
      }
      // setUserMetadata answers with a list where the other methods answer true, so the command
      // must accept both as success.
      return FakeResponse{200, method == "setUserMetadata" ? "[]" : "true"};
    });
  }
  // Cuts the common prefix from each path, so a call reads like "POST /setTags.json" and its body,
  // and editObject, whose path is just the object, reads "PUT .json". This assumes calls on server
  // 123: another path would be cut at the wrong place, or make substr throw if shorter than the
  // prefix.
  std::vector<std::string> Sent() const {
    std::vector<std::string> sent;
    for (const auto& call : api_.Calls()) {
      sent.push_back(call.request.method + " " +
                     call.request.path.substr(std::string(kServer).size()) + " " +
                     call.request.body);
    }
    return sent;
  }
  ZtResult Edit(std::vector<std::string> flags) {
    flags.insert(flags.begin(), {"sk", "hardware", "edit", "123"});
    return zt_.Run(flags);
  }
};

// The flags are given in nearly the reverse of the order in which the steps run, so the result
// can't come from the command line's order. Tags are also split at blanks: "web" and "prod db"
// become "web,prod,db". Hostname and domain travel in one editObject request yet print two success
// lines, and the file's last line break is kept in the user data.
TEST_F(HardwareEditTest, SendsOneRequestPerGroupInStepOrder) {
  Failing({});
  std::string file = zt_.home() + "/user.txt";
  std::ofstream(file) << "#!/bin/sh\necho hi\n";
  auto result = Edit({"-v", "100", "-p", "1000", "-D", "example.org", "-H", "web2", "-g", "web",
                      "-g", "prod db", "-F", file});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        R"(POST /setUserMetadata.json {"parameters":[["#!/bin/sh\necho hi\n"]]})",
                        R"(POST /setTags.json {"parameters":["web,prod,db"]})",
                        R"(PUT .json {"parameters":[{"domain":"example.org","hostname":"web2"}]})",
                        R"(POST /setPublicNetworkInterfaceSpeed.json {"parameters":[1000]})",
                        R"(POST /setPrivateNetworkInterfaceSpeed.json {"parameters":[100]})",
                    }));
  EXPECT_EQ(result.out,
            "OK\nThe user data of hardware server: 123 was updated.\n"
            "OK\nThe tags of hardware server: 123 was updated.\n"
            "OK\nThe hostname of hardware server: 123 was updated.\n"
            "OK\nThe domain of hardware server: 123 was updated.\n"
            "OK\nThe public network speed of hardware server: 123 was updated.\n"
            "OK\nThe private network speed of hardware server: 123 was updated.\n");
}

// A failed step does not stop the later ones: with setTags failing, both speeds are still set and
// reported, and the exit code is 2. When two steps fail, their errors appear in step order. A
// speed of 0 passes the check but sends nothing, the same as leaving the flag out.
TEST_F(HardwareEditTest, GathersTheFailuresAfterTheSuccesses) {
  struct Case {
    std::set<std::string> failing;
    std::vector<std::string> flags;
    std::string out;
    std::string error;  // empty: exit 0
  } cases[] = {
      {{"setTags"},
       {"-g", "web", "-p", "10", "-v", "10"},
       "OK\nThe public network speed of hardware server: 123 was updated.\n"
       "OK\nThe private network speed of hardware server: 123 was updated.\n",
       "Failed to update the tags of hardware server: 123.\n" + kDenied},
      // One entry for the one editObject, whichever fields it carried.
      {{"editObject", "setUserMetadata"},
       {"-H", "web2", "-D", "example.org", "-u", "data"},
       "",
       "Failed to update the user data of hardware server: 123.\n" + kDenied +
           "\nFailed to update the hostname/domain of hardware server: 123.\n" + kDenied},
      {{}, {"-H", "web2"}, "OK\nThe hostname of hardware server: 123 was updated.\n", ""},
      // Nothing to change: nothing sent, nothing said.
      {{}, {}, "", ""},
      {{}, {"-p", "0", "-v", "0"}, "", ""},
  };
  for (const auto& c : cases) {
    // Successful cases have no error text to name them, so their expected output is used for the
    // trace instead.
    SCOPED_TRACE(c.error.empty() ? c.out : c.error);
    Failing(c.failing);
    auto result = Edit(c.flags);
    EXPECT_EQ(result.out, c.out);
    if (c.error.empty()) {
      EXPECT_EQ(result.exit_code, 0) << result.err;
    } else {
      EXPECT_EQ(result.exit_code, 2);
      EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
      // The error must not be printed twice in a row, as could happen if hostname and domain each
      // added an entry for their shared request.
      EXPECT_EQ(result.err.find(c.error + "\n" + c.error), std::string::npos);
    }
  }
  // The calls of the earlier cases are still recorded. The last PUT comes from the case with -H
  // alone, as the two after it send nothing, and its body must not contain a domain member, not
  // even an empty one.
  auto edits = platform_.RequestsTo("PUT", std::string(kServer) + ".json");
  ASSERT_FALSE(edits.empty());
  EXPECT_EQ(edits.back().body, R"({"parameters":[{"hostname":"web2"}]})");
}

// As the flag's help says: one empty -g removes every tag, where no -g leaves them.
TEST_F(HardwareEditTest, AnEmptyTagRemovesAllTags) {
  Failing({});
  auto result = Edit({"-g", ""});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(Sent(), std::vector<std::string>{R"(POST /setTags.json {"parameters":[""]})"});
  EXPECT_EQ(result.out, "OK\nThe tags of hardware server: 123 was updated.\n");
}

// Each case ends with code 1. The one with -p 20 also carries a valid hostname, which must not be
// sent: the checks finish before the first step starts, so a bad flag can't leave the server half
// edited.
TEST_F(HardwareEditTest, RefusesBadInputBeforeAnyRequest) {
  Failing({});
  std::string binary = zt_.home() + "/binary.dat";
  // The length is passed because the third byte is zero; built from the literal alone, the string
  // would end there and hold two bytes instead of four.
  std::ofstream(binary, std::ios::binary) << std::string("\xff\xfe\x00\x01", 4);
  struct Case {
    std::vector<std::string> flags;
    std::string error;
  } cases[] = {
      {{"-u", "a", "-F", "/nowhere"},
       "Incorrect Usage: [-u|--userdata] is not allowed with [-F|--userfile]."},
      {{"-p", "20", "-H", "web2"},
       "Incorrect Usage: Public network interface speed must be in: 0, 10, 100, 1000, 10000 "
       "(Mbps)."},
      {{"-v", "-1"},
       "Incorrect Usage: Private network interface speed must be in: 0, 10, 100, 1000, 10000 "
       "(Mbps)."},
      {{"-F", zt_.home() + "/missing.txt"},
       "Failed to read user data file: " + zt_.home() + "/missing.txt.\n"},
      // The API's JSON would carry these bytes as replacement characters.
      {{"-F", binary},
       "Failed to read user data file: " + binary + ".\nthe file is not UTF-8 text"},
      {{"-u", "\xff"}, "Incorrect Usage: [-u|--userdata] must be UTF-8 text."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    auto result = Edit(c.flags);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
  }
  // Counted over the whole loop, since no case clears the calls.
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace hardware_edit_test
}  // namespace zt::testing
