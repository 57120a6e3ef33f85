#include "infra_plugin/dispatch.h"

#include "infra_plugin/client/session_builder.h"
#include "infra_plugin/commands/sk/help.h"
#include "infra_plugin/commands/sk/init.h"
#include "infra_plugin/errors/errors.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/metadata/command_table.h"
#include "sdk/terminal/printable.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin {
namespace {

// The parser ends the run with an exit error's own code; any other error gives 1 here,
// also one of the parser's own kind, which would otherwise read as refused words. The
// parser prints the text as it is, and it carries server text (an API error's code and
// message): escaped here as the console escapes server text, our colours kept.
Status AsExitStatus(Status status) {
  if (status) return status;
  const Error& error = status.error();
  std::string shown = sdk::terminal::EscapeControlCharactersKeepingColors(error.message());
  if (error.Is(ErrorKind::kExit)) {
    if (shown == error.message()) return status;
    return Fail(cmdline::NewExitError(std::move(shown), error.code()));
  }
  return Fail(cmdline::NewExitError(std::move(shown), 1));
}

}  // namespace

DispatchServices DefaultDispatchServices(sdk::plugin::PluginContext& context,
                                         sdk::terminal::UI& ui) {
  DispatchServices services;
  services.init = [&context](cmdline::Context& parsed) {
    // The login asks through a console UI of its own.
    auto login_ui = sdk::terminal::NewStdUI();
    return commands::sk::RunInitCommand(context, *login_ui, parsed);
  };
  services.managers = [&context]() -> Result<std::shared_ptr<ManagerSet>> {
    auto session = client::NewSkarnethClientSessionFromConfig(context);
    if (!session) return Fail(session.error());
    return std::make_shared<ManagerSet>(*session);
  };
  services.bindings = [&context, &ui, managers = services.managers]() -> Result<BindingMap> {
    auto made = managers();
    if (!made) return Fail(made.error());
    return GetCommandAcionBindings(context, ui, *made);
  };
  return services;
}

cmdline::Action GetCommandAction(sdk::plugin::PluginContext& context, sdk::terminal::UI& ui) {
  return GetCommandAction(context, ui, DefaultDispatchServices(context, ui));
}

cmdline::Action GetCommandAction(sdk::plugin::PluginContext& context, sdk::terminal::UI& ui,
                                 DispatchServices services) {
  return [&context, &ui, services = std::move(services)](cmdline::Context& parsed) -> Status {
    const cmdline::Command* command = parsed.command();
    std::string name = command ? command->name : "";
    if (name == "help") {
      commands::sk::HelpCommand help(ui, context);
      return AsExitStatus(help.Run(parsed));
    }
    if (name == "init") return AsExitStatus(services.init(parsed));
    const commands::kit::CommandDefinition* definition =
        metadata::FindDefinition(command->category, name);
    if (definition != nullptr && definition->Run != nullptr) {
      auto managers = services.managers();
      if (!managers) return AsExitStatus(Fail(errors::ErrInitRequired()));
      return AsExitStatus(definition->Run(ui, **managers, parsed));
    }
    auto bindings = services.bindings();
    if (!bindings) return AsExitStatus(Fail(errors::ErrInitRequired()));
    std::string key = ActionKey(*command);
    auto action = bindings->find(key);
    if (action == bindings->end()) {
      return AsExitStatus(
          Fail(i18n::T("No action is bound to the command '{{.Key}}'.", {{"Key", key}})));
    }
    return AsExitStatus(action->second(parsed));
  };
}

}  // namespace zt::infra_plugin
