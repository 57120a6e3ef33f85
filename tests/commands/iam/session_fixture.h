// The fixture of the session commands (oauth-tokens, dedicated-id-disconnect): the identity
// fixture, with the two configuration files as zt reads them.
#pragma once

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "commands/iam/iam_fixture.h"
#include "platform/files.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::commands::iam::testing {

class SessionTokensTest : public IAMCommandTest {
 protected:
  std::string Stored(const std::string& file) {
    return platform::ReadWholeFile(runner_.config_dir() + file).value_or("");
  }
  // Both files as zt reads them.
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> Session() const {
    return sdk::configuration::core_config::NewCoreConfigFromPath(
        runner_.config_dir() + "/.cf/config.json", runner_.config_dir() + "/config.json",
        [](const Error&) {});
  }
  // What a logout clears, from both files.
  std::vector<std::string> SessionValues() const {
    auto session = Session();
    return {session->IAMToken(), session->IAMRefreshToken(), session->Account().GUID,
            session->UAAToken(), session->UAARefreshToken()};
  }
  // A session as a login to the UAA alone leaves it: no identity token.
  void ForgetIdentityToken() {
    std::string text = Stored("/config.json");
    text = std::regex_replace(text, std::regex(R"("IAMToken":"[^"]*")"), R"("IAMToken":"")");
    text = std::regex_replace(text, std::regex(R"("IAMRefreshToken":"[^"]*")"),
                              R"("IAMRefreshToken":"")");
    Write(runner_.config_dir() + "/config.json", text);
    ASSERT_TRUE(Session()->IAMToken().empty());
  }
};

}  // namespace zt::commands::iam::testing
