// The fixture of the service alias commands: the resource fixture with aliases of the targeted
// space, and the instances an alias is made of (for listing, showing and deleting; for
// creating; for updating).
#pragma once

#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {

// Builds one alias as the service would return it. The values are pasted in without escaping. The
// extra text lands just before "state", so it must consist of whole members and end in a comma, as
// in "tags":["a"], or the JSON breaks.
inline std::string AliasJson(const std::string& id, const std::string& name,
                             const std::string& instance, const std::string& space,
                             const std::string& extra = "") {
  return R"({"id":")" + id + R"(","name":")" + name + R"(","resource_instance_id":")" + instance +
         R"(","scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::cf-space:)" + space +
         R"(",)" + extra + R"("state":"active"})";
}

// Aliases for the listing, showing and deleting tests. a-1 and a-3 share a name apart from case
// but lie in different spaces, so a command that ignores the space gives itself away.
class ServiceAliasesTest : public ResourceCommandTest {
 protected:
  ServiceAliasesTest() {
    // Target the space "dev" (space-1) as well.
    std::string path = runner_.config_dir() + "/.cf/config.json";
    std::ifstream in(path, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    // Removes the closing brace so that more members can be appended; the added text brings its
    // own comma and a new brace. The file must already exist and end in that brace, without a line
    // break after it.
    text.pop_back();
    Write(path, text + R"(,"OrganizationFields":{"GUID":"org-1","Name":"acme"},)"
                       R"("SpaceFields":{"GUID":"space-1","Name":"dev"}})");
    ServeInstances(
        "/v1/resource_aliases",
        {AliasJson("a-1", "MyAlias", "i-1", "space-1",
                   R"("tags":["a","b"],"parameters":{"n":12345678901234567890,)"
                   R"("html":"<&>","list":[1,2]},)"),
         AliasJson("a-2", "other", "i-2", "space-1"), AliasJson("a-3", "myalias", "i-1", "space-2"),
         AliasJson("a-4", "third", "i-1", "space-1")},
        2);
    platform_.Route("GET", "/v1/resource_instances/i-1",
                    FakeResponse{200, InstanceJson("i-1", "db", "")});
    // a-2 belongs to i-2, so a listing that includes a-2 runs into this 404.
    platform_.Route("GET", "/v1/resource_instances/i-2",
                    FakeResponse{404, R"({"message":"Instance not found"})"});
  }
};

// The fixed reply to a creation, whatever was sent. Its name is capitalized unlike the typed one,
// which lets a test see which lines come from the reply.
constexpr const char* kCreated =
    R"({"id":"a-9","name":"Shared","resource_instance_id":"i-2","state":"active",)"
    R"("tags":["a","b,c"],"parameters":{"n":10,"x":0.5},)"
    R"("scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::cf-space:space-1"})";

// Instances for the creating tests: two named db, so that the name is ambiguous, and one named
// cache, so that a name can also match once.
class ServiceAliasChangesTest : public ResourceCommandTest {
 protected:
  ServiceAliasChangesTest() {
    TargetOrgAndSpace();
    ServeInstances("/v1/resource_instances",
                   {InstanceJson("i-1", "db", ""), InstanceJson("i-2", "db", ""),
                    InstanceJson("i-3", "cache", "")});
    platform_.Route("GET", "/v1/resource_instances/i-2",
                    FakeResponse{200, InstanceJson("i-2", "db", "")});
    platform_.Route("POST", "/v1/resource_aliases", FakeResponse{201, kCreated});
  }
};

// One alias in the targeted space-1 and one in space-2, both of i-1, for the updating tests.
class ServiceAliasUpdateTest : public ResourceCommandTest {
 protected:
  ServiceAliasUpdateTest() {
    TargetOrgAndSpace();
    ServeInstances(
        "/v1/resource_aliases",
        {R"({"id":"a-1","name":"MyAlias","resource_instance_id":"i-1","state":"active",)"
         R"("scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::cf-space:space-1"})",
         R"({"id":"a-2","name":"elsewhere","resource_instance_id":"i-1","state":"active",)"
         R"("scope_crn":"crn:v1:zantrel:public:cf:us-south:o/org-1::cf-space:space-2"})"});
    // The reply has no scope and no parameters, so the space shown after an update cannot come
    // from it, and the parameters row stays blank.
    platform_.Route("PATCH", "/v1/resource_aliases/a-1",
                    FakeResponse{200, R"({"id":"a-1","name":"renamed","state":"active",)"
                                      R"("resource_instance_id":"i-1","tags":["a","b"]})"});
    platform_.Route("GET", "/v1/resource_instances/i-1",
                    FakeResponse{200, InstanceJson("i-1", "db", "")});
  }
};

}  // namespace zt::commands::resource::testing
