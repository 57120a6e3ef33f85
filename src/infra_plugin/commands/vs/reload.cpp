// "sk vs reload": reloads one server's operating system after a yes.
#include "infra_plugin/commands/vs/vs_command.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Supplies the texts and the manager call for reloading a server's operating system, with an
// optional script, image and SSH keys; RunStateCommand reads the id, asks, and reports.
class Reload final : public VsCommand {
 public:
  using VsCommand::VsCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// The long names are the ones Run reads: "postinstall", "image" and "key". The key flag is a list,
// so it may be given several times.
constexpr kit::FlagDefinition kReloadFlags[] = {
    {kString, "i,postinstall", "Post-install script to download"},
    {kInt, "image",
     "Image ID. The default is to use the current operating system.\nSee: '${COMMAND_NAME} sk "
     "image list' for reference"},
    {kIntList, "k,key",
     "The IDs of the SSH keys to add to the root user (multiple occurrence permitted)"},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kReload = {
    .Name = "reload",
    .Description = "Reload operating system on a virtual server instance",
    .Usage =
        "${COMMAND_NAME} sk vs reload IDENTIFIER [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs reload 12345678\n"
        "   This command reloads current operating system for virtual server instance with ID of "
        "12345678.\n"
        "   ${COMMAND_NAME} sk vs reload 12345678 --image 1234\n"
        "   This command reloads operating system from image with ID 1234 for virtual server "
        "instance with ID of 12345678.",
    .Flags = kReloadFlags,
    .Run = &kit::Run<Reload>,
};

Status Reload::Run(cmdline::Context& context) {
  // The success text speaks of a reload in progress, because a call that succeeds has only started
  // it; the text points to "ready" for the outcome. CommandName is filled in by RunStateCommand,
  // next to the id.
  static constexpr StateTexts kTexts{
      "This will reload operating system of virtual server instance: {{.VsId}} and cannot be "
      "undone. Continue?",
      "System reloading for virtual server instance: {{.VsId}} is in progress. Run "
      "'{{.CommandName}} sk vs ready {{.VsId}}' to check whether it is ready later on.",
      "Failed to reload virtual server instance: {{.VsID}}.\n"};
  // The options are read inside the lambda, so only after the question has been passed. They go on
  // by position: script, keys, image.
  return RunStateCommand(UI, context, kTexts, [&](std::int64_t id) {
    return VirtualServerManager.ReloadInstance(id, context.String("postinstall"),
                                               context.IntList("key"), context.Int("image"));
  });
}

}  // namespace zt::infra_plugin::commands::vs
