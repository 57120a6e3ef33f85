// The fixture of the "sk firewall" tests. No command line reaches the group, so each command
// runs in-process from its definition over a parser of the group alone, against the fake API,
// "edit" with the fake editor of tests/e2e/fakes/nano.cpp.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "infra_api/session/session.h"
#include "infra_plugin/commands/firewall/firewall_commands.h"
#include "infra_plugin/commands/kit/manager_set.h"
#include "infra_plugin/metadata/command_table.h"
#include "sdk/terminal/input.h"
#include "sdk/terminal/ui.h"
#include "support/fake_infra_api.h"
#include "support/fake_platform.h"
#include "support/infra_calls.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/zt_runner.h"

namespace zt::testing {

// Runs a firewall command from its definition and records what it printed and which requests it
// sent. A test puts canned replies into replies_ and calls Run, which gives each subcommand the
// definition of the same name and passes the words to a parser. The API callback logs every
// request in calls_, then answers from replies_ or with a 404. Edited splits the fake editor's log
// into path and text. The members are declared in the order the constructor needs: platform_
// before api_, and dir_ before the environment settings built from its paths.
class FirewallActionsTest : public ::testing::Test {
 protected:
  struct Outcome {
    int exit_code = 0;
    std::string message;  // the exit error's
    std::string out;
  };

  FirewallActionsTest()
      : api_(platform_),
        temp_(std::make_unique<ScopedEnv>("TMPDIR", dir_.path())),
        editor_path_(std::make_unique<ScopedEnv>(
            "PATH",
            std::filesystem::path(zt::testing::ZtRunner::FakePath("nano")).parent_path().string())),
        log_(std::make_unique<ScopedEnv>("FAKE_NANO_LOG", dir_.Path("nano.log"))) {
    api_.AnswerAll([this](const InfraCall& call) {
      // Logged before the lookup, so a request that ends in the 404 below is recorded as well.
      calls_.push_back(
          call.request.method + " " +
          call.request.path.substr(call.request.path.find("Skarneth_")) +
          (call.request.Query("objectMask").empty() ? "" : "?" + call.request.Query("objectMask")) +
          (call.request.body.empty() ? "" : " " + call.request.body));
      std::string path = call.request.path.substr(call.request.path.find("Skarneth_"));
      // The mask and the body are not part of the key, only of the log entry.
      auto found = replies_.find(call.request.method + " " + path);
      if (found == replies_.end())
        return FakeResponse{404, R"({"error":"none","code":"Skarneth_Exception"})"};
      return found->second;
    });
  }

  Outcome Run(std::vector<std::string> words, const std::string& answers = "") {
    sdk::terminal::StringInput input(answers);
    std::ostringstream out;
    auto ui = sdk::terminal::NewUI(input, out);
    auto session = std::make_shared<infra_api::session::Session>();
    session->Endpoint = api_.http_rest_endpoint();
    session->UserName = "user";
    session->APIKey = "key";
    // One set of managers serves the whole call; the actions below refer to it, so it must outlive
    // app.Run.
    infra_plugin::commands::kit::ManagerSet managers(session);
    cmdline::Command group = infra_plugin::metadata::FirewallGroupRecord();
    for (auto& command : group.subcommands) {
      for (const auto* definition : infra_plugin::commands::firewall::Commands()) {
        // Definitions are matched by name, so a subcommand without one keeps the action of its
        // record.
        if (definition->Name != command.name) continue;
        // The UI and the managers are captured by reference, which holds because the action runs
        // within this call. The definition pointer is copied, since the loop variable changes.
        command.action = [&ui = *ui, &managers, definition](cmdline::Context& context) {
          return definition->Run(ui, managers, context);
        };
      }
    }
    std::ostringstream help;
    cmdline::App app;
    app.name = "zt sk";
    app.writer = &help;
    app.error_writer = &help;
    app.commands = {group};
    words.insert(words.begin(), {"sk", "firewall"});
    Status status = app.Run(words);
    return {cmdline::ExitCode(status), status ? "" : status.error().message(), out.str()};
  }

  // The rules file the editor was given and what it found in it.
  std::pair<std::string, std::string> Edited() const {
    std::string log = dir_.Read("nano.log");
    // Splits at the first line end, so this fits a log with a single edit.
    std::size_t end = log.find('\n');
    return {log.substr(0, end), log.substr(end + 1)};
  }

  zt::testing::FakePlatform platform_;
  zt::testing::FakeInfraApi api_;
  zt::testing::TempDir dir_;
  std::unique_ptr<ScopedEnv> temp_, editor_path_, log_;
  std::map<std::string, FakeResponse> replies_;
  std::vector<std::string> calls_;
};

}  // namespace zt::testing
