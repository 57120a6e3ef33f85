// The fixture of the resource group changes and the quota commands: the resource fixture with
// quota definitions of one name and groups to update.
#pragma once

#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {

class GroupChangeTest : public ResourceCommandTest {
 protected:
  GroupChangeTest() {
    platform_.Route("GET", "/v1/quota_definitions",
                    FakeResponse{200, "{\"resources\":[" + QuotaJson("q-1", "Trial Quota") + "," +
                                          QuotaJson("q-2", "Paid", "paid") + "," +
                                          QuotaJson("q-3", "Paid", "free") + "]}"});
    ServeInstances("/v1/resource_groups",
                   {GroupJson("g-1", "dev"), GroupJson("g-2", "dup"), GroupJson("g-3", "dup")});
    platform_.Route("POST", "/v1/resource_groups", FakeResponse{201, GroupJson("g-9", "new")});
    platform_.Route("PATCH", "/v1/resource_groups/*", FakeResponse{200, GroupJson("g-1", "x")});
  }

  std::vector<RecordedRequest> Changes() const {
    std::vector<RecordedRequest> changes;
    for (const auto& request : platform_.Requests()) {
      if (request.method == "POST" || request.method == "PATCH") changes.push_back(request);
    }
    return changes;
  }
};

}  // namespace zt::commands::resource::testing
