// "sk hardware reload": reloads a server's operating system after a yes.
#include "infra_plugin/commands/hardware/hardware_command.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class Reload final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// Each name pairs a one-letter form with a long one, and Run looks values up by the long form, so
// renaming a long form here means changing the matching lookup there.
constexpr kit::FlagDefinition kReloadFlags[] = {
    {kString, "i,postinstall",
     "Post-install script to download, only HTTPS executes, HTTP leaves file in /root"},
    {kIntList, "k,key", "IDs of SSH key to add to the root user, multiple occurrence allowed"},
    {kBool, "b,upgrade-bios", "Upgrade BIOS"},
    {kBool, "w,upgrade-firmware", "Upgrade all hard drives' firmware"},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kReload = {
    .Name = "reload",
    .Description = "Reload operating system on a server",
    .Usage = "${COMMAND_NAME} sk hardware reload IDENTIFIER [OPTIONS]",
    .Flags = kReloadFlags,
    .Run = &kit::Run<Reload>,
};

Status Reload::Run(cmdline::Context& context) {
  // The success text says "Started" because the reload is only requested here; the command does
  // not wait for it to finish.
  static constexpr ServerActionTexts kTexts{
      "This will reload operating system for hardware server: {{.ID}}. Continue?",
      "Started to reload operating system for hardware server: {{.ID}}.",
      "Failed to reload operating system for hardware server: {{.ID}}.\n"};
  // The options are read inside the lambda, so they are looked up only when the action is really
  // carried out.
  return RunServerAction(UI, context, kTexts, [&](std::int64_t id) {
    // The parser yields int while the manager takes 64-bit ids, so the list is copied element by
    // element into a wider vector. Holding it in a local makes begin and end belong to the same
    // vector.
    std::vector<int> keys = context.IntList("key");
    return HardwareManager.Reload(id, context.String("postinstall"),
                                  std::vector<std::int64_t>(keys.begin(), keys.end()),
                                  context.Bool("upgrade-bios"), context.Bool("upgrade-firmware"));
  });
}

}  // namespace zt::infra_plugin::commands::hardware
