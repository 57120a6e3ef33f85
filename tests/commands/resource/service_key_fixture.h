// The fixture of the service key commands: the resource fixture with keys of an instance and
// of an alias.
#pragma once

#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {

// The CRN of instance i-1, used both as the source of k-2 and in the instance's own answer, so
// that the two match.
constexpr const char* kInstanceCrn = "crn:v1:zantrel:public:cloud-db:us-south:a/account-1:i-1::";

// extra is placed before state, so it must end in a comma or be empty; passing "" leaves out the
// creation time.
inline std::string KeyJson(const std::string& id, const std::string& name,
                           const std::string& source,
                           const std::string& extra = R"("created_at":"2018-03-05T14:07:09Z",)") {
  return R"({"id":")" + id + R"(","name":")" + name + R"(","source_crn":")" + source + R"(",)" +
         extra + R"("state":"active"})";
}

class ServiceKeysTest : public ResourceCommandTest {
 protected:
  ServiceKeysTest() {
    // The names creds and Creds differ in case alone, to give one name two matches; other has a
    // single one. Two to a page puts k-3 on the second page.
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

  // Each comparison adds 0 or 1, so DELETEs to any path are counted since the last clearing.
  std::size_t DeleteCount() const {
    std::size_t count = 0;
    for (const auto& request : platform_.Requests()) count += request.method == "DELETE";
    return count;
  }
};

}  // namespace zt::commands::resource::testing
