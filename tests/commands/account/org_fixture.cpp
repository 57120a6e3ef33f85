/*
 * Lets a test change zt's own config.json by reading, editing and rewriting the whole file, and
 * reads the targeted org back from a different file, .cf/config.json, afresh on each call.
 */
#include "commands/account/org_fixture.h"

#include <nlohmann/json.hpp>

#include "platform/files.h"

namespace zt::commands::account::testing {

void OrgLifecycleTest::EditConfig(const std::function<void(nlohmann::json&)>& edit) {
  const std::string path = runner_.config_dir() + "/config.json";
  auto config = nlohmann::json::parse(platform::ReadWholeFile(path).value());
  edit(config);
  Write(path, config.dump());
}

nlohmann::json OrgLifecycleTest::TargetedOrg() const {
  auto text = platform::ReadWholeFile(runner_.config_dir() + "/.cf/config.json");
  return nlohmann::json::parse(text.value())["OrganizationFields"];
}

}  // namespace zt::commands::account::testing
