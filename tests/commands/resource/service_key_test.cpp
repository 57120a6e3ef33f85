#include <gtest/gtest.h>

#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_key_fixture.h"

namespace zt::commands::resource::testing {
namespace {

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

// A connection string names the members of a cluster after its password, which may begin
// with digits and "/" as generated ones do, also in a way the host reading refuses (";"
// between them), and so after a token alone; a member may spell its name with the letters
// the record readers fold (the KELVIN SIGN, the LONG S).
TEST_F(ServiceKeysTest, TheTraceHidesAPasswordBeforeAListOfHostsAndNamesTheReadersFold) {
  ServeInstances("/v1/resource_keys",
                 {KeyJson("k-1", "creds", kAliasCrn,
                          R"("parameters":{"connection":"db://admin:s3cret-pw@h1.example.test:1,)"
                          R"(h2.example.test:2/app?x=1","api\u212Aey":"k3y-val",)"
                          R"("replica":"db://admin:12/Ab+c-d1g1t-pw@h3.example.test:1,)"
                          R"(h4.example.test:2/app",)"
                          R"("standby":"db://admin:12/S3cr3t-r3fused@h5.example.test:1;)"
                          R"(h6.example.test:2/app",)"
                          R"("follower":"db://t0k3n-al0ne@h7.example.test:1;)"
                          R"(h8.example.test:2/app",)"
                          "\"pa\u017F\u017Fword\":\"pa55-val\"},")});
  runner_.SetEnv("ZANTREL_TRACE", "true");
  auto result = Zt({"service-key", "creds", "--id"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  const std::string shown = result.out + result.err;
  EXPECT_NE(shown.find("db://admin:[PRIVATE DATA HIDDEN]@h1.example.test:1,h2.example.test:2/app"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("db://admin:[PRIVATE DATA HIDDEN]@h3.example.test:1,h4.example.test:2/app"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("db://admin:[PRIVATE DATA HIDDEN]@h5.example.test:1;h6.example.test:2/app"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("db://[PRIVATE DATA HIDDEN]@h7.example.test:1;h8.example.test:2/app"),
            std::string::npos)
      << shown;
  for (const char* secret :
       {"s3cret-pw", "k3y-val", "pa55-val", "d1g1t-pw", "r3fused", "t0k3n-al0ne"}) {
    EXPECT_EQ(shown.find(secret), std::string::npos) << secret << " in\n" << shown;
  }
}

// Many services take an API key as the user name with an empty password: the trace hides it
// whole, before one host, a list of them, hosts the host reading refuses, or ports alone (and
// a token alone before ports alone too).
TEST_F(ServiceKeysTest, TheTraceHidesAKeyGivenAsTheUserNameWithAnEmptyPassword) {
  ServeInstances(
      "/v1/resource_keys",
      {KeyJson("k-1", "creds", kAliasCrn,
               R"("parameters":{"api":"https://k3y-0ne:@h.example.test/v1",)"
               R"("cache":"redis://k3y-tw0:@h1.example.test:1,h2.example.test:2/0",)"
               R"("members":"db://k3y-thr33:@h3.example.test;h4.example.test/app",)"
               R"("local":"db://k3y-f0ur:@:1,:2/app","queue":"db://t0k3n-p0rts@:1,:2/app"},)")});
  runner_.SetEnv("ZANTREL_TRACE", "true");
  auto result = Zt({"service-key", "creds", "--id"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  const std::string shown = result.out + result.err;
  for (const char* url : {"https://[PRIVATE DATA HIDDEN]@h.example.test/v1",
                          "redis://[PRIVATE DATA HIDDEN]@h1.example.test:1,h2.example.test:2/0",
                          "db://[PRIVATE DATA HIDDEN]@h3.example.test;h4.example.test/app",
                          "db://[PRIVATE DATA HIDDEN]@:1,:2/app"}) {
    EXPECT_NE(shown.find(url), std::string::npos) << url << " not in\n" << shown;
  }
  for (const char* secret : {"k3y-0ne", "k3y-tw0", "k3y-thr33", "k3y-f0ur", "t0k3n-p0rts"}) {
    EXPECT_EQ(shown.find(secret), std::string::npos) << secret << " in\n" << shown;
  }
}

// Every HTTP client ends an https URL's authority at its first "/": an e-mail address in the
// path of an endpoint with a port holds no password and shows in the trace; so does one in
// the path after hosts alone that begin with an address in brackets, which no user name does.
TEST_F(ServiceKeysTest, TheTraceShowsAnEndpointWithAnAtInItsPathWhole) {
  ServeInstances("/v1/resource_keys",
                 {KeyJson("k-1", "creds", kAliasCrn,
                          R"("parameters":{"dashboard":"https://h.example.test:8443/users/)"
                          R"(ann@mail.example.test/keys","scope":"https://h.example.test:8443/)"
                          R"(v1/@scope/pkg","members":"db://[::1];[::2]/users/)"
                          R"(ann@mail.example.test"},)")});
  runner_.SetEnv("ZANTREL_TRACE", "true");
  auto result = Zt({"service-key", "creds", "--id"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  const std::string shown = result.out + result.err;
  for (const char* url : {"https://h.example.test:8443/users/ann@mail.example.test/keys",
                          "https://h.example.test:8443/v1/@scope/pkg",
                          "db://[::1];[::2]/users/ann@mail.example.test"}) {
    EXPECT_NE(shown.find(url), std::string::npos) << url << " not in\n" << shown;
  }
}

}  // namespace
}  // namespace zt::commands::resource::testing
