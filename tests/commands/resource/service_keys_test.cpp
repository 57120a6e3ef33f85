#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "commands/resource/resource_platform.h"

namespace zt::commands::resource::testing {
namespace {

constexpr const char* kAliasCrn = "crn:v1:zantrel:public:cf:us-south:a/account-1::alias:a-1";
constexpr const char* kInstanceCrn = "crn:v1:zantrel:public:cloudant:us-south:a/account-1:i-1::";

std::string ReadGolden(const std::string& name) {
  std::ifstream file(std::string(ZT_TESTS_DIR) + "/commands/resource/golden/" + name,
                     std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string KeyJson(const std::string& id, const std::string& name, const std::string& source,
                    const std::string& extra = R"("created_at":"2018-03-05T14:07:09Z",)") {
  return R"({"id":")" + id + R"(","name":")" + name + R"(","source_crn":")" + source + R"(",)" +
         extra + R"("state":"active"})";
}

class ServiceKeysTest : public ResourceCommandTest {
 protected:
  ServiceKeysTest() {
    ServeInstances("/v1/resource_keys",
                   {KeyJson("k-1", "creds", kAliasCrn), KeyJson("k-2", "Creds", kInstanceCrn, ""),
                    KeyJson("k-3", "other", kAliasCrn)},
                   2);
    ServeInstances("/v1/resource_aliases",
                   {R"({"id":"a-1","name":"shared","crn":")" + std::string(kAliasCrn) + R"("})"});
    platform_.Route(
        "GET", "/v1/resource_instances/i-1",
        FakeResponse{200, InstanceJson("i-1", "db", "",
                                       R"("crn":")" + std::string(kInstanceCrn) + R"(",)")});
    platform_.Route("DELETE", "/v1/resource_keys/*", FakeResponse{204, ""});
  }

  std::size_t DeleteCount() const {
    std::size_t count = 0;
    for (const auto& request : platform_.Requests()) count += request.method == "DELETE";
    return count;
  }
};

constexpr const char* kRetrievingAll =
    "Retrieving service keys in resource group default under account Zantrel Test as "
    "user@example.com...\n";

TEST_F(ServiceKeysTest, ListsEveryKeyOrThoseOfOneSource) {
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
  EXPECT_EQ(Requests("GET", "/v1/resource_aliases").back().query, "account_id=account-1");
  EXPECT_EQ(Requests("GET", "/v1/resource_keys").back().query, "page=1");
}

TEST_F(ServiceKeysTest, NoKeyOfTheSourceIsNoErrorAndNoOk) {
  ServeInstances("/v1/resource_keys", {KeyJson("k-1", "creds", kInstanceCrn)});
  platform_.Route("GET", "/v1/resource_aliases/a-1",
                  FakeResponse{200, R"({"id":"a-1","crn":")" + std::string(kAliasCrn) + R"("})"});
  auto result = Zt({"service-keys", "--alias-id", "a-1"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out, std::string(kRetrievingAll) + "No service key found\n");
}

TEST_F(ServiceKeysTest, UsageErrorsExitWithTwo) {
  struct Case {
    std::vector<std::string> words;
    std::string first_line;
  } cases[] = {
      {{"service-keys", "--instance-id", "i-1", "--alias-name", ""},
       "Specify one flag in '--instance-id', '--instance-name', '--alias-id' and "
       "'--alias-name'.\n"},
      {{"service-keys", "extra"}, "FAILED\nIncorrect Usage.\n"},
      {{"service-key"}, "FAILED\nIncorrect Usage.\n"},
      {{"service-key-delete", "a", "b"}, "FAILED\nIncorrect Usage.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    auto result = Zt(c.words);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ((result.out + result.err).rfind(c.first_line, 0), 0u) << result.out << result.err;
  }
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(ServiceKeysTest, ShowsEveryKeyOfTheNameWithNestedCredentials) {
  ServeInstances(
      "/v1/resource_keys",
      {KeyJson("k-1", "creds", kAliasCrn,
               R"("created_at":"2018-03-05T14:07:09Z","credentials":{"url":"https://db",)"
               R"("port":1234567,"nested":{"user":"u","list":[1,2]},"none":null},)"
               R"("parameters":{"role_crn":"r"},)"),
       KeyJson("k-2", "CREDS", kInstanceCrn, "")});
  auto result = Zt({"service-key", "Creds"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, ReadGolden("service_key_details.txt"));

  auto ids = Zt({"service-key", "creds", "--id"});
  EXPECT_EQ(ids.exit_code, 0);
  EXPECT_EQ(ids.out, "k-1\nk-2\n");

  auto missing = Zt({"service-key", "nothing"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.out.find("FAILED\nService key nothing was not found\n"), std::string::npos)
      << missing.out;
}

TEST_F(ServiceKeysTest, DeletesTheOneKeyOfTheNameAfterAYes) {
  const std::string question = "Really delete the service key other with ID k-3 ?> ";
  const std::string deleted =
      "Deleting service key other with ID k-3 under account Zantrel Test as "
      "user@example.com...\n"
      "OK\n"
      "Service key key other with ID k-3 is deleted successfully\n";
  struct Case {
    std::vector<std::string> flags;
    std::string input;
    int exit_code;
    std::string out;
    std::size_t deletes;
  } cases[] = {
      {{}, "y\n", 0, question + "y\n" + deleted, 1},
      {{}, "n\n", 0, question + "n\nDelete cancelled\n", 0},
      {{}, "maybe\n", 1, question + "maybe\nFAILED\ninput must be 'y', 'n', 'yes' or 'no'\n\n", 0},
      {{"-f"}, "", 0, deleted, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    platform_.ClearRequests();
    std::vector<std::string> words{"service-key-delete", "other"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(DeleteCount(), c.deletes);
  }
  auto request = platform_.Requests().back();
  EXPECT_EQ(request.path, "/v1/resource_keys/k-3");
  EXPECT_EQ(request.query, "id=k-3");
}

TEST_F(ServiceKeysTest, SeveralKeysOfTheNameArePickedByNumberOrRefusedWithForce) {
  auto forced = Zt({"service-key-delete", "creds", "-f"});
  EXPECT_EQ(forced.exit_code, 1);
  EXPECT_NE(forced.out.find("FAILED\nMultiple service keys found.\n"), std::string::npos)
      << forced.out;
  EXPECT_EQ(DeleteCount(), 0u);

  auto picked = Zt({"service-key-delete", "creds"}, "0\n3\n2\ny\n");
  EXPECT_EQ(picked.exit_code, 0) << picked.out;
  const std::string retry = "Incorrect input. Enter a number between 1 and 2. Please try again.\n";
  EXPECT_EQ(picked.out,
            "\nMultiple service keys found. Please select one:\n"
            "Index   ID    Source CRN                                                  "
            "Created At   \n"
            "1       k-1   crn:v1:zantrel:public:cf:us-south:a/account-1::alias:a-1    "
            "Mon Mar  5 14:07:09 UTC 2018   \n"
            "2       k-2   crn:v1:zantrel:public:cloudant:us-south:a/account-1:i-1::      \n"
            "\n"
            "Enter a number [1..2]:> 0\n" +
                retry + "Enter a number [1..2]:> 3\n" + retry +
                "Enter a number [1..2]:> 2\n"
                "Really delete the service key creds with ID k-2 ?> y\n"
                "Deleting service key creds with ID k-2 under account Zantrel Test as "
                "user@example.com...\n"
                "OK\n"
                "Service key key creds with ID k-2 is deleted successfully\n");
  ASSERT_EQ(DeleteCount(), 1u);
  EXPECT_EQ(platform_.Requests().back().path, "/v1/resource_keys/k-2");

  platform_.ClearRequests();
  auto ended = Zt({"service-key-delete", "creds"}, "");
  EXPECT_EQ(ended.exit_code, 1);
  EXPECT_NE(ended.out.find("FAILED\nCould not read from input: "), std::string::npos) << ended.out;
  EXPECT_EQ(DeleteCount(), 0u);
}

TEST_F(ServiceKeysTest, TheTraceShowsNoCredentialValue) {
  ServeInstances(
      "/v1/resource_keys",
      {KeyJson("k-1", "creds", kAliasCrn,
               R"("credentials":{"password":"s3cret-pw","nested":{"apikey":"k3y-val"}},)")});
  runner_.SetEnv("ZANTREL_TRACE", "true");
  auto result = Zt({"service-key", "creds", "--id"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_NE((result.out + result.err).find("/v1/resource_keys"), std::string::npos) << result.err;
  EXPECT_EQ((result.out + result.err).find("s3cret-pw"), std::string::npos) << result.out;
  EXPECT_EQ((result.out + result.err).find("k3y-val"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace zt::commands::resource::testing
