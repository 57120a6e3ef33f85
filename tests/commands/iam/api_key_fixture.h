// The fixture of the commands of the user's own API keys: the identity fixture with a key
// store, and the choice among keys of one name.
#pragma once

#include "commands/iam/iam_fixture.h"
#include "platform/files.h"

namespace zt::commands::iam::testing {

using api::testing::APIKeyJson;

class APIKeyCommandsTest : public IAMCommandTest {
 protected:
  APIKeyCommandsTest() {
    api::testing::RouteIAMPages(
        platform_, Host("iam"), "/apikeys",
        {APIKeyJson("k-1", "ci", "self", "builds"), APIKeyJson("k-2", "dup"),
         APIKeyJson("k-3", "dup", "self", "second")},
        2);
    platform_.RouteForHost(Host("iam"), "DELETE", "/apikeys/*", FakeResponse{204, ""});
    platform_.RouteForHost(Host("iam"), "PUT", "/apikeys/*",
                           FakeResponse{200, APIKeyJson("k-3", "new")});
    platform_.RouteForHost(
        Host("iam"), "POST", "/apikeys",
        FakeResponse{201, R"({"metadata":{"uuid":"k-9","createdAt":"2026-02-03T04:05+0000"},)"
                          R"("entity":{"name":"a<b","description":"line\u2028sep\tx)"
                          "\xff"
                          R"(","apiKey":"S3CRET"}})"});
  }
};

constexpr const char* kChoice =
    "\nThere are multiple API keys with the same name. Please select an API key:\n"
    "Index   UUID   Name   Description   \n"
    "1       k-2    dup       \n"
    "2       k-3    dup    second   \n"
    "\n"
    "Select one of the API keys above [1..2]:> ";

}  // namespace zt::commands::iam::testing
