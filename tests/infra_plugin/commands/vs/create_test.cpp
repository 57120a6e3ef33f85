// "zt sk vs create" against the fake infrastructure API: the body it verifies or orders,
// the template file it exports and reads back, the six questions, what follows creation
// (tags, user data, readiness, the table) and the failures collected after it.
#include <gtest/gtest.h>

#include <map>

#include "support/infra_calls.h"
#include "support/infra_end_to_end.h"
#include "support/temp_dir.h"

namespace zt::testing {
namespace {

// Drives the create command from flags, a template file, a liked server or typed answers, and pins
// the requests and the output. The fixture answers from a map keyed by verb and path, so a test
// replaces one reply and keeps the defaults for the rest. An order goes out as one POST on the
// guest service, and the tags, user data and readiness steps then use the ID in its reply. Those
// later steps report their failures after the table instead of stopping the run.
constexpr const char* kGuests = "/rest/v3.1/Skarneth_Virtual_Guest";
constexpr const char* kCreated =
    R"({"id":123,"fullyQualifiedDomainName":"web.example.com","globalIdentifier":"g-123",)"
    R"("createDate":"2017-06-01T10:00:00Z"})";
// The flags of a complete description, and the body they make.
const std::vector<std::string> kDescription = {"-H", "web",   "-D", "example.com",
                                               "-c", "2",     "-m", "4096",
                                               "-d", "dal10", "-o", "ORVANE_LATEST"};
// Three members have no flag in the description: hourly billing defaults to true, and the
// dedicated and private flags to false. The bodies are compared as text, so the order of the
// members counts.
constexpr const char* kBody =
    R"({"parameters":[{"datacenter":{"name":"dal10"},"dedicatedAccountHostOnlyFlag":false,)"
    R"("domain":"example.com","hostname":"web","hourlyBillingFlag":true,"maxMemory":4096,)"
    R"("operatingSystemReferenceCode":"ORVANE_LATEST","privateNetworkOnlyFlag":false,)"
    R"("startCpus":2}]})";
constexpr const char* kTable =
    "name      value   \n"
    "ID        123   \n"
    "FQDN      web.example.com   \n"
    "created   2017-06-01T10:00:00Z   \n"
    "guid      g-123   \n";

class VsCreateTest : public InfraEndToEnd {
 protected:
  VsCreateTest() {
    // The map is read at the time of each call, so a reply that a test sets after construction, or
    // between two runs, takes effect.
    api_.AnswerAll([this](const InfraCall& call) {
      auto found = replies_.find(call.request.method + " " + call.request.path);
      // A path without an entry gets a plain true, which is enough for the tag and user data calls
      // to succeed.
      return found != replies_.end() ? found->second : FakeResponse{200, "true"};
    });
    // The empty suffix is the guest service itself, where the order is placed.
    Reply("POST", "", {200, kCreated});
    Reply("POST", "/generateOrderTemplate", {200, R"({"packageId":46})"});
  }
  // The reply to "VERB /rest/v3.1/Skarneth_Virtual_Guest<suffix>.json".
  void Reply(const std::string& verb, const std::string& suffix, FakeResponse response) {
    replies_[verb + " " + kGuests + suffix + ".json"] = std::move(response);
  }
  ZtResult Create(std::vector<std::string> flags, const std::string& input = "") {
    std::vector<std::string> args = {"sk", "vs", "create"};
    args.insert(args.end(), flags.begin(), flags.end());
    return zt_.Run(args, input);
  }
  // Appends to a copy of the complete description, so a test names only the flags it is about.
  static std::vector<std::string> With(std::vector<std::string> more) {
    std::vector<std::string> flags = kDescription;
    flags.insert(flags.end(), more.begin(), more.end());
    return flags;
  }
  // "VERB path body" of each call, in order.
  std::vector<std::string> Sent() const {
    std::vector<std::string> sent;
    for (const auto& call : api_.Calls()) {
      sent.push_back(call.request.method + " " +
                     call.request.path.substr(std::string(kGuests).size()) + " " +
                     call.request.body);
    }
    return sent;
  }

  std::map<std::string, FakeResponse> replies_;
  TempDir dir_;
};

TEST_F(VsCreateTest, TestVerifiesTheOrderAndCreatesNothing) {
  auto result = Create(With({"--test"}));
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\nThe order is correct.\n");
  // With --test the order body goes to generateOrderTemplate instead, and it is the sole request.
  EXPECT_EQ(Sent(),
            std::vector<std::string>{"POST /generateOrderTemplate.json " + std::string(kBody)});

  Reply("POST", "/generateOrderTemplate", {500, R"({"error":"No price for 3 cores","code":"x"})"});
  result = Create(With({"--test"}));
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_NE(result.err.find(
                "Failed to verify virtual server creation.\nx: No price for 3 cores (HTTP 500)"),
            std::string::npos)
      << result.err;
}

TEST_F(VsCreateTest, OrdersAfterTheQuestionThenSetsTagsAndUserDataAndPrintsTheTable) {
  auto result = Create(With({"-g", "a", "-g", "b", "-u", "#!/bin/sh\necho ü"}), "y\n");
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            std::string("This action will incur charges on your account. Continue?> y\n") + kTable);
  // The order must come first, because the other two paths carry the ID 123 from its reply.
  // Repeated -g flags are joined to one string, and user data is a list within the parameter list.
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "POST .json " + std::string(kBody),
                        R"(POST /123/setTags.json {"parameters":["a,b"]})",
                        R"(POST /123/setUserMetadata.json {"parameters":[["#!/bin/sh\necho ü"]]})",
                    }));
}

TEST_F(VsCreateTest, NoOrAClosedInputOrdersNothing) {
  auto no = Create(kDescription, "n\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_NE(no.out.find("Aborted."), std::string::npos);
  // The value false switches the force flag off again, so the question is asked and the empty
  // input cannot answer it.
  auto closed = Create(With({"-f=false"}), "");
  EXPECT_EQ(closed.exit_code, 1);
  EXPECT_TRUE(api_.Calls().empty());
}

TEST_F(VsCreateTest, AnExportedTemplateReadsBackIntoTheSameOrder) {
  std::string file = dir_.Path("vs.json");
  // The export wins over --test here: the file is written and nothing is verified or ordered.
  auto exported = Create(With({"--export", file, "--test", "--disk", "25", "-k", "7"}));
  ASSERT_EQ(exported.exit_code, 0) << exported.err;
  EXPECT_EQ(exported.out, "OK\nVirtual server template is exported to: " + file + ".\n");
  EXPECT_TRUE(api_.Calls().empty());

  // This run fails before any request, so it does not shift the two calls compared below.
  ASSERT_EQ(Create({"-f", "--disk", "25", "-k", "7"}).exit_code, 1);  // not complete without it
  ASSERT_EQ(Create({"-t", file, "-f"}).exit_code, 0);
  ASSERT_EQ(Create(With({"-f", "--disk", "25", "-k", "7"})).exit_code, 0);
  auto calls = api_.Calls();
  ASSERT_EQ(calls.size(), 2u);
  // The first call was built from the file and the second from the flags, disk and key included.
  // Equal bodies mean that the template lost nothing on the way.
  EXPECT_EQ(calls[0].request.body, calls[1].request.body);
  EXPECT_NE(calls[0].request.body.find(R"("blockDevices":[{"device":"0","diskImage":)"),
            std::string::npos);

  // A description that is not complete writes nothing; a file that cannot be written
  // is named.
  auto incomplete = Create({"-D", "example.com", "--export", dir_.Path("none.json")});
  // The check of the description runs before the file is opened, so no partial template is left
  // behind.
  EXPECT_EQ(incomplete.exit_code, 1);
  EXPECT_EQ(incomplete.err, "Incorrect Usage: [-H|--hostname] is required.\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("none.json")));
  std::string nowhere = dir_.Path("no/such/dir/vs.json");
  auto unwritable = Create(With({"--export", nowhere}));
  EXPECT_EQ(unwritable.exit_code, 1);
  EXPECT_TRUE(unwritable.err.starts_with(
      "Failed to write virtual server template file to: " + nowhere + ".\n"))
      << unwritable.err;
}

// Each case breaks one rule and must end with exit code 1 and its own message.
TEST_F(VsCreateTest, FlagChecksComeBeforeAnyRequest) {
  struct Case {
    std::vector<std::string> flags;
    std::string err;
  } cases[] = {
      {{"--flavor", "B1", "-c", "2", "-m", "4"},
       "Incorrect Usage: [-c|--cpu] is not allowed with [--flavor]."},
      {{"--flavor", "B1", "--host-id", "5"},
       "Incorrect Usage: [--host-id] is not allowed with [--flavor]."},
      {{"-o", "X", "--image", "5"}, "Incorrect Usage: [-o|--os] is not allowed with [--image]."},
      {{"-u", "a", "-F", "b"},
       "Incorrect Usage: [-u|--userdata] is not allowed with [-F|--userfile]."},
      {{"-u", "\xff\xfe"}, "Incorrect Usage: [-u|--userdata] must be UTF-8 text."},
      {With({"--billing", "Hourly"}),
       "Incorrect Usage: [--billing] billing rate must be either hourly or monthly."},
      {{"-f"}, "Incorrect Usage: [-H|--hostname] is required."},
      {{"-t", "/no/such/vs.json"},
       "Incorrect Usage: Template file: /no/such/vs.json does not exist."},
      {With({"--disk", "1", "--disk", "2", "--disk", "3"}),
       "Incorrect Usage: Local disk number cannot excceed two."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    // The waiting y would confirm an order, so a case that slipped past its check would show up in
    // the calls below.
    auto result = Create(c.flags, "y\n");
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, c.err + "\n");
  }
  EXPECT_TRUE(api_.Calls().empty());
}

TEST_F(VsCreateTest, LikeImageAndBooleanValuesReachTheBody) {
  // Text that is no number likes server 0.
  Reply("GET", "/0",
        {200, R"({"hostname":"old","domain":"example.com","maxCpu":1,)"
              R"("maxMemory":1024,"datacenter":{"name":"dal10"},)"
              R"("operatingSystemReferenceCode":"OLD","dedicatedAccountHostOnlyFlag":)"
              R"(true,"hourlyBillingFlag":false})"});
  // The text abc is looked up as server 0, whose values fill the description where no flag is
  // given.
  auto liked = Create({"--like", "abc", "--test", "--san=false", "--private=true"});
  ASSERT_EQ(liked.exit_code, 0) << liked.err;
  auto calls = api_.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].request.path, std::string(kGuests) + "/0.json");
  // The name, domain, data center, memory and system come from the liked server, and its maxCpu 1
  // becomes startCpus 1. Its dedicated flag true and hourly flag false are not taken over: both go
  // out with the defaults. The private flag comes from the command line.
  EXPECT_EQ(calls[1].request.body,
            R"({"parameters":[{"datacenter":{"name":"dal10"},"dedicatedAccountHostOnlyFlag":)"
            R"(false,"domain":"example.com","hostname":"old","hourlyBillingFlag":true,)"
            R"("maxMemory":1024,"operatingSystemReferenceCode":"OLD","privateNetworkOnlyFlag":)"
            R"(true,"startCpus":1}]})");

  api_.ClearCalls();
  api_.Rest("GET", "Skarneth_Virtual_Guest_Block_Device_Template_Group/9.json",
            {200, R"({"id":9,"globalIdentifier":"img-guid"})"});
  api_.Rest("GET", "Skarneth_Virtual_Guest_Block_Device_Template_Group/10.json",
            {200, R"({"id":10})"});
  // Drops the last two words of the description, -o and its value, because an operating system is
  // not allowed with an image.
  std::vector<std::string> no_os(kDescription.begin(), kDescription.end() - 2);
  no_os.insert(no_os.end(), {"--test", "--image", "9"});
  ASSERT_EQ(Create(no_os).exit_code, 0);
  // The image look-up is answered by Rest and does not count in Calls(), so the one call is the
  // order check.
  ASSERT_EQ(api_.Calls().size(), 1u);
  EXPECT_NE(api_.Calls()[0].request.body.find(
                R"("blockDeviceTemplateGroup":{"globalIdentifier":"img-guid"})"),
            std::string::npos);
  // The image ID is the last word, so this turns 9 into 10, an image whose reply has no global
  // identifier to put into the body.
  no_os.back() = "10";
  auto unnamed = Create(no_os);
  EXPECT_EQ(unnamed.exit_code, 1);
  EXPECT_EQ(unnamed.err, "Image template 10 has no global identifier.\n");
}

TEST_F(VsCreateTest, NoFlagAsksTheSixQuestions) {
  // The first y accepts the opening notice, the next six lines are the description and the last y
  // accepts the charges.
  auto result = Create({}, "y\nweb\nexample.com\n2\n4096\ndal10\nORVANE_LATEST\ny\n");
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(result.out.starts_with(
      "Please make sure you know all the creation options by running command: '"))
      << result.out;
  EXPECT_NE(result.out.find("Continue?> y\nHostname: > web\nDomain: > example.com\nCpu: > 2\n"
                            "Memory: > 4096\nDatacenter: > dal10\nOperating System Code: > "
                            "ORVANE_LATEST\nThis action will incur charges"),
            std::string::npos)
      << result.out;
  ASSERT_EQ(api_.Calls().size(), 1u);
  // Billing, dedicated and private are left to the API.
  EXPECT_EQ(api_.Calls()[0].request.body,
            R"({"parameters":[{"datacenter":{"name":"dal10"},"domain":"example.com",)"
            R"("hostname":"web","maxMemory":4096,"operatingSystemReferenceCode":"ORVANE_LATEST",)"
            R"("startCpus":2}]})");

  // The CPU answer is checked as soon as it is given, so the memory question is never reached.
  auto abc = Create({}, "y\nweb\nexample.com\nabc\n");
  EXPECT_EQ(abc.exit_code, 1);
  EXPECT_EQ(abc.err, "Incorrect Usage: CPU must be a positive integer.\n");
  EXPECT_EQ(abc.out.find("Memory: "), std::string::npos);
  auto no = Create({}, "n\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_NE(no.out.find("Aborted."), std::string::npos);
  // Still the one call of the first run: neither the bad answer nor the refusal sent anything.
  EXPECT_EQ(api_.Calls().size(), 1u);
}

TEST_F(VsCreateTest, FailuresAfterCreationAreCollectedAfterTheTable) {
  Reply("POST", "/123/setTags", {500, R"({"error":"tag refused","code":"x"})"});
  Reply("POST", "/123/setUserMetadata", {500, R"({"error":"data refused","code":"x"})"});
  // The server exists by the time both steps fail, so the table is still printed. A failed tag
  // call does not keep the user data from being tried, and both errors appear in the order of the
  // steps.
  auto both = Create(With({"-f", "-g", "a", "-u", "data"}));
  EXPECT_EQ(both.exit_code, 2);
  EXPECT_EQ(both.out, kTable);
  EXPECT_EQ(both.err,
            "Failed to update the tag of virtual server instance: 123.\nx: tag refused (HTTP 500)\n"
            "Failed to update the user data of virtual server instance: 123.\nx: data refused "
            "(HTTP 500)\n");

  // An unreadable or non-UTF-8 file: the server gets empty user data.
  Reply("POST", "/123/setUserMetadata", {200, "true"});
  // The byte c3 opens a two-byte UTF-8 sequence that 28 cannot continue, so the file can be read
  // but is not valid text.
  std::string binary = dir_.Write("binary", "\xc3\x28");
  for (const std::string& path : {dir_.Path("missing.txt"), binary}) {
    api_.ClearCalls();
    auto missing = Create(With({"-f", "-F", path}));
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_EQ(missing.out, kTable);
    EXPECT_EQ(missing.err, "Failed to read user data from file: " + path + ".\n");
    ASSERT_EQ(api_.Calls().size(), 2u);
    // The user data call is still made, with an empty string in place of the file.
    EXPECT_EQ(api_.Calls()[1].request.body, R"({"parameters":[[""]]})");
  }

  // When the order itself fails there is no server for the later steps, and only this error is
  // reported.
  Reply("POST", "", {500, R"({"error":"out of stock","code":"x"})"});
  auto refused = Create(With({"-f"}));
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_EQ(refused.err, "Failed to create virtual server instance.\nx: out of stock (HTTP 500)\n");
}

TEST_F(VsCreateTest, WaitPollsOnceAtZeroAndAServerWithoutIdFailsEachLaterStep) {
  // The reply has nothing but the ID, so the server does not count as ready.
  Reply("GET", "/123", {200, R"({"id":123})"});  // still provisioning
  auto waited = Create(With({"-f", "--wait", "0"}));
  ASSERT_EQ(waited.exit_code, 0) << waited.err;
  EXPECT_EQ(waited.out, std::string(kTable) + "ready     false   \n");
  // A wait of 0 still asks once, and the answer is added to the table as false.
  EXPECT_EQ(platform_.RequestsTo("GET", std::string(kGuests) + "/123.json").size(), 1u);

  // A created server without an ID leaves tags, user data and readiness with no path to call.
  Reply("POST", "", {200, R"({"hostname":"web"})"});
  api_.ClearCalls();
  auto no_id = Create(With({"-f", "-g", "a", "-u", "x", "--wait", "5"}));
  EXPECT_EQ(no_id.exit_code, 2);
  EXPECT_NE(no_id.out.find("ID        -   \n"), std::string::npos) << no_id.out;
  // The ready cell is empty and not false, because the state could not be asked for.
  EXPECT_NE(no_id.out.find("ready        \n"), std::string::npos) << no_id.out;
  EXPECT_EQ(no_id.err,
            "Failed to update the tag of virtual server instance: -.\n"
            "The created virtual server instance has no ID.\n"
            "Failed to update the user data of virtual server instance: -.\n"
            "The created virtual server instance has no ID.\n"
            "Failed to get ready status of virtual server instance: -.\n"
            "The created virtual server instance has no ID.\n");
  // Only the order was sent: each later step failed before its request, and --wait 5 did not poll.
  EXPECT_EQ(api_.Calls().size(), 1u);
}

}  // namespace
}  // namespace zt::testing
