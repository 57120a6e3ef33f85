// The fixture of the commands of a service ID's API keys: the identity fixture with service
// IDs and their keys, and the choice among keys of one name.
#pragma once

#include "commands/iam/iam_fixture.h"
#include "platform/files.h"

namespace zt::commands::iam::testing {

using api::testing::APIKeyJson;
using api::testing::ServiceIDCRN;
using api::testing::ServiceIDJson;

// The service ID "robot" (s-1) holds the keys; "twin" names two service IDs (s-2, s-3).
class ServiceAPIKeyCommandsTest : public IAMCommandTest {
 protected:
  ServiceAPIKeyCommandsTest() {
    ServeServiceIDs({ServiceIDJson("s-1", "robot"), ServiceIDJson("s-2", "twin"),
                     ServiceIDJson("s-3", "twin", "second")},
                    2);
    const std::string owner = ServiceIDCRN("s-1");
    api::testing::RouteIAMPages(
        platform_, Host("iam"), "/apikeys",
        {APIKeyJson("k-1", "ci", owner, "builds"), APIKeyJson("k-2", "dup", owner),
         APIKeyJson("k-3", "dup", owner, "second")},
        2);
    for (const char* uuid : {"k-1", "k-2", "k-3"}) {
      platform_.RouteForHost(
          Host("iam"), "GET", std::string("/apikeys/") + uuid,
          FakeResponse{200, APIKeyJson(uuid, std::string("got-") + uuid, owner)});
    }
    platform_.RouteForHost(Host("iam"), "DELETE", "/apikeys/*", FakeResponse{204, ""});
    platform_.RouteForHost(Host("iam"), "PUT", "/apikeys/*",
                           FakeResponse{200, APIKeyJson("k-3", "new")});
    platform_.RouteForHost(
        Host("iam"), "POST", "/apikeys",
        FakeResponse{201, R"({"metadata":{"uuid":"k-9","createdAt":"2026-02-03T04:05+0000"},)"
                          R"("entity":{"name":"bot 100% {{x}}","description":"d","boundTo":")" +
                              owner + R"(","apiKey":"S3CRET"}})"});
  }

  // The keys' owner that the last listing of keys asked for.
  std::string KeysAskedOf() {
    auto lists = Requests("GET", "/apikeys");
    return lists.empty() ? "" : lists.back().Query("boundTo");
  }
};

const std::string kKeyChoice =
    "\n"
    "Multiple service API keys found. Please select one:\n"
    "Index   UUID   Name   Description   Created At              Last Updated   \n"
    "1       k-2    dup                  2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
    "2       k-3    dup    second        2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
    "\n"
    "Enter a number [1..2]:> ";

}  // namespace zt::commands::iam::testing
