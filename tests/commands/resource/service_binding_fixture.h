// The fixture of the service binding commands: the resource fixture with an alias of the
// targeted space, its applications and its bindings.
#pragma once

#include "api/support/iam_service_fixture.h"
#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {

// Served as the ID of the Writer role and expected again as role_crn in the posted parameters, so
// both sides have to use this one constant.
constexpr const char* kWriterCrn = "crn:v1:zantrel:public:iam::::serviceRole:Writer";

inline std::string AppCrn(const std::string& app) {
  return "crn:v1:zantrel:public:zantrel:us-south:s/space-1::cf-application:" + app;
}

// The extra text goes in front of the state member, so it must be empty or hold whole JSON members
// that end with a comma.
inline std::string BindingJson(const std::string& id, const std::string& source,
                               const std::string& app, const std::string& extra = "") {
  return R"({"id":")" + id + R"(","source_crn":")" + source + R"(","target_crn":")" + AppCrn(app) +
         R"(",)" + extra + R"("state":"active"})";
}

// Test files of several commands share this class. GoogleTest requires the tests of one suite to
// use the same fixture class, so it belongs in this header and not in an unnamed namespace of each
// file.
class ServiceBindingsTest : public ResourceCommandTest {
 protected:
  ServiceBindingsTest() {
    // The fragment ends with a comma because it is only part of the session's JSON. The group name
    // default shows up in the progress line of service-bindings.
    WriteSession(R"("CloudName":"zantrel","CloudType":"public","ResourceGroup":{"GUID":"rg-1",)"
                 R"("Name":"default","State":"ACTIVE","Default":true,"QuotaID":"quota-1"},)");
    TargetOrgAndSpace();
    // Both aliases live in space-1 and point to instance i-1. MyAlias is looked up as myalias in
    // the tests, and lonely has no bindings.
    ServeInstances(
        "/v1/resource_aliases",
        {R"({"id":"a-1","name":"MyAlias","resource_instance_id":"i-1","crn":")" +
             std::string(kAliasCrn) +
             R"(","scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::)"
             R"(cf-space:space-1"})",
         R"({"id":"a-2","name":"lonely","resource_instance_id":"i-1",)"
         R"("crn":"crn:v1:zantrel:public:cf:us-south:a/account-1::alias:a-2",)"
         R"("scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::cf-space:space-1"})"});
    // MyApp and myapp differ only in case, so a lookup of myapp shows that the first match, app-1,
    // wins.
    api::testing::RouteSpaceSummary(
        platform_, Host("api"), "space-1",
        R"({"apps":[{"guid":"app-1","name":"MyApp"},{"guid":"app-2","name":"myapp"},)"
        R"({"guid":"app-3","name":"web"}],"services":[]})");
    // The traps are b-2, which belongs to another alias, and b-3, whose target has the GUID in
    // capitals. b-1 carries a password that must not be printed.
    ServeInstances(
        "/v1/resource_bindings",
        {BindingJson("b-1", kAliasCrn, "app-3",
                     R"("parameters":{"role_crn":"r","limits":{"cpu":1000000,"tags":["x",2]},)"
                     R"("none":null,"list":[1,2]},"credentials":{"password":"s3cret-pw"},)"),
         BindingJson("b-2", "crn:v1:zantrel:public:cf:us-south:a/account-1::alias:a-9", "app-1"),
         BindingJson("b-3", kAliasCrn, "APP-1"), BindingJson("b-4", kAliasCrn, "app-1")},
        2);
    platform_.Route("GET", "/v1/resource_instances/i-1",
                    FakeResponse{200, InstanceJson("i-1", "db", "")});
    // A binding is created only if this service is bindable; tests replace this route to refuse
    // it.
    platform_.Route("GET", "/api/v1/svc-1",
                    FakeResponse{200, R"({"id":"svc-1","name":"cloud-db","kind":"service",)"
                                      R"("metadata":{"service":{"bindable":true}}})"});
    platform_.RouteForHost(
        Host("iam"), "GET", "/acms/v1/roles",
        FakeResponse{200, R"({"supportedRoles":[{"id":")" + std::string(kWriterCrn) +
                              R"(","displayName":"Writer"}]})"});
    // Two service IDs of one name force a choice, or an error when questions are switched off.
    api::testing::RouteIAMPages(
        platform_, Host("iam"), "/serviceids",
        {api::testing::ServiceIDJson("s-1", "robot"), api::testing::ServiceIDJson("s-2", "robot")},
        50);
    // The answer is b-9 whatever was posted, so what a command sent has to be checked through
    // Body().
    platform_.Route("POST", "/v1/resource_bindings",
                    FakeResponse{201, BindingJson("b-9", kAliasCrn, "app-1")});
    platform_.Route("DELETE", "/v1/resource_bindings/*", FakeResponse{204, ""});
  }

  // Gives the body of the latest POST, or an empty string when none was sent.
  std::string Body() const {
    auto posts = platform_.RequestsTo("POST", "/v1/resource_bindings");
    return posts.empty() ? "" : posts.back().body;
  }
};

}  // namespace zt::commands::resource::testing
