/*
 * Creates a virtual server from flags or, when none is given, from questions. Both ways fill the
 * same CreationParameters, which the manager turns into a guest template; that template is then
 * exported, verified or ordered. Export comes first and test second, and each ends the run before
 * the question about charges. Once the server exists, Finish applies tags and user data and can
 * wait for readiness, collecting failures so that the new server's details are still printed.
 */
#include "infra_plugin/commands/virtual/create.h"

#include "cmdline/app.h"
#include "infra_plugin/commands/user_data.h"
#include "infra_plugin/commands/virtual/state_commands.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/utils/formatters.h"
#include "infra_plugin/utils/utils.h"
#include "platform/files.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"
#include "toolkit/number.h"
#include "toolkit/product.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::virtual_server {
namespace {

using i18n::T;
using infra_api::datatypes::Virtual_Guest;
using managers::CreationParameters;

// Exit code 1 also covers failures that are not strictly usage, such as an image lookup, template
// generation or writing the export file.
Error UsageError(std::string message) { return cmdline::NewExitError(std::move(message), 1); }

// --like and the VLAN flags are text read as integers in any base prefix; text that does
// not parse counts as 0.
std::int64_t IntegerText(const cmdline::Context& context, std::string_view name) {
  // For example "0x10" gives 16, and "abc" gives 0 without an error.
  return toolkit::ParseInt64WithBasePrefix(context.String(name)).value_or(0);
}

// One flag is enough to skip the questions, even one that describes no server: --test alone goes
// to CheckFlags and not to the prompts.
bool AnyFlagGiven(const cmdline::Context& context) {
  for (const auto& flag : context.Flags()) {
    if (context.IsSet(flag.FirstName())) return true;
  }
  return false;
}

}  // namespace

// Refuses contradictory flags first and then copies the given ones. A flag that is absent mostly
// leaves its member as CreationParameters initialises it. The conflict checks precede the image
// lookup, so those mistakes cost no request; a bad --billing is found only after it.
Result<CreationParameters> CreateCommand::CheckFlags(const cmdline::Context& context) {
  CreationParameters p;
  auto given = [&](std::string_view name) { return context.IsSet(name); };
  // A flavor fixes the size and placement, so the flags that would set them separately are
  // refused. The test is whether a flag was given, whatever its value.
  if (given("flavor")) {
    if (given("cpu")) {
      return Fail(UsageError(T("Incorrect Usage: [-c|--cpu] is not allowed with [--flavor].")));
    }
    if (given("memory")) {
      return Fail(UsageError(T("Incorrect Usage: [-m|--memory] is not allowed with [--flavor].")));
    }
    if (given("dedicated")) {
      return Fail(UsageError(T("Incorrect Usage: [--dedicated] is not allowed with [--flavor].")));
    }
    if (given("host-id")) {
      return Fail(UsageError(T("Incorrect Usage: [--host-id] is not allowed with [--flavor].")));
    }
    p.Flavor = context.String("flavor");
  }
  if (given("os") && given("image")) {
    return Fail(UsageError(T("Incorrect Usage: [-o|--os] is not allowed with [--image].")));
  }
  if (given("userdata") && given("userfile")) {
    return Fail(
        UsageError(T("Incorrect Usage: [-u|--userdata] is not allowed with [-F|--userfile].")));
  }
  // User data is sent only after the server has been ordered, so unsuitable text is caught here,
  // before any charge.
  if (given("userdata") && !IsUtf8Text(context.String("userdata"))) {
    return Fail(UsageError(T("Incorrect Usage: [-u|--userdata] must be UTF-8 text.")));
  }
  if (given("template")) p.Template = context.String("template");
  if (given("like")) p.Like = IntegerText(context, "like");
  if (given("hostname")) p.Hostname = context.String("hostname");
  if (given("domain")) p.Domain = context.String("domain");
  if (given("cpu")) p.Cpu = context.Int("cpu");
  if (given("memory")) p.Memory = context.Int("memory");
  if (given("datacenter")) p.Datacenter = context.String("datacenter");
  if (given("os")) p.Os = context.String("os");
  if (given("image")) {
    int image_id = context.Int("image");
    // The user gives a numeric image ID, but the order needs the global identifier, which takes
    // this request to find. If it fails, the service's message is shown.
    auto image = ImageManager.GetImage(image_id);
    if (!image) return Fail(UsageError(image.error().message()));
    // Without its global identifier the image cannot be named in the order.
    if (!image->GlobalIdentifier) {
      return Fail(UsageError(
          T("Image template {{.ImageId}} has no global identifier.", {{"ImageId", image_id}})));
    }
    p.Image = *image->GlobalIdentifier;
  }
  std::string billing = context.String("billing");
  // Billing is true for hourly and false for monthly. Leaving the flag out means hourly, and other
  // spellings such as "Hourly" are refused.
  if (!given("billing") || billing == "hourly") {
    p.Billing = true;
  } else if (billing == "monthly") {
    p.Billing = false;
  } else {
    return Fail(UsageError(
        T("Incorrect Usage: [--billing] billing rate must be either hourly or monthly.")));
  }
  p.Dedicated = context.Bool("dedicated");
  // A chosen host implies a dedicated server. This has to follow the assignment from --dedicated,
  // which would otherwise reset it to false when only --host-id is given.
  if (given("host-id")) {
    p.HostId = context.Int("host-id");
    p.Dedicated = true;
  }
  p.Private = context.Bool("private");
  if (context.Bool("san")) p.San = true;
  if (given("postinstall")) p.PostInstall = context.String("postinstall");
  if (given("key")) p.SshKeys = context.IntList("key");
  if (given("disk")) p.Disks = context.IntList("disk");
  if (given("network")) p.Network = context.Int("network");
  if (given("vlan-public")) p.VlanPublic = IntegerText(context, "vlan-public");
  if (given("vlan-private")) p.VlanPrivate = IntegerText(context, "vlan-private");
  if (given("public-security-group")) {
    p.PublicSecurityGroups = context.IntList("public-security-group");
  }
  if (given("private-security-group")) {
    p.PrivateSecurityGroups = context.IntList("private-security-group");
  }
  return p;
}

// Asks for the six basic values; everything else keeps its initial value. Declining the first
// question returns success with aborted set, so the caller has to test that flag as well as the
// status.
Status CreateCommand::AskParameters(CreationParameters& p, bool& aborted) {
  auto go_on =
      UI.Confirm(T("Please make sure you know all the creation options by running command: "
                   "'{{.CommandName}} sk vs options'. Continue?",
                   {{"CommandName", toolkit::CLIName()}}));
  if (!go_on) return Fail(UsageError(go_on.error().message()));
  if (!*go_on) {
    UI.Say(T("Aborted."));
    aborted = true;
    return {};
  }
  // A question that cannot be asked reads as an empty answer.
  auto ask = [&](std::string_view prompt) { return UI.Ask(T(prompt)).value_or(""); };
  // Turns an answer into a number: "4" gives 4, while "four" ends the questions with the refusal
  // text. The refusal is translated here, so callers pass it raw.
  auto integer = [&](std::string_view prompt, std::string_view refusal) -> Result<std::int64_t> {
    auto value = toolkit::ParseInt64(ask(prompt));
    if (!value) return Fail(UsageError(T(refusal)));
    return *value;
  };
  // Text answers are taken as they are, empty ones included; only the two numbers can stop the
  // dialogue.
  p.Hostname = ask("Hostname: ");
  p.Domain = ask("Domain: ");
  auto cpu = integer("Cpu: ", "Incorrect Usage: CPU must be a positive integer.");
  if (!cpu) return Fail(cpu.error());
  p.Cpu = *cpu;
  auto memory = integer("Memory: ", "Incorrect Usage: Memory must be a positive integer.");
  if (!memory) return Fail(memory.error());
  p.Memory = *memory;
  p.Datacenter = ask("Datacenter: ");
  p.Os = ask("Operating System Code: ");
  return {};
}

Status CreateCommand::Run(cmdline::Context& context) {
  Virtual_Guest guest;
  CreationParameters parameters;
  if (AnyFlagGiven(context)) {
    auto checked = CheckFlags(context);
    if (!checked) return Fail(checked.error());
    parameters = std::move(*checked);
  } else {
    bool aborted = false;
    // One return serves both exits: a failure passes its error on, and an abort passes a success,
    // so declining is not reported as an error.
    if (auto asked = AskParameters(parameters, aborted); !asked || aborted) return asked;
  }
  // Fills guest in place. It runs ahead of export, test and order, so all three work on the same
  // template and a bad parameter is reported before any of them.
  if (auto made = VirtualServerManager.GenerateInstanceCreationTemplate(guest, parameters); !made) {
    return Fail(UsageError(made.error().message()));
  }

  if (context.IsSet("export")) {
    std::string path = context.String("export");
    // Encoded in full before the file is touched, so an encoding error leaves an existing file
    // alone.
    auto json = toolkit::EncodeJson(guest);
    if (!json) {
      return Fail(
          UsageError(T("Failed to marshal virtual server template.\n") + json.error().message()));
    }
    // Written whole or not at all, so a failed write never loses an earlier template.
    if (auto written = platform::WriteFileAtomically(path, *json, 0644); !written) {
      return Fail(UsageError(T("Failed to write virtual server template file to: {{.Template}}.",
                               {{"Template", path}}) +
                             "\n" + written.error().message()));
    }
    UI.Ok();
    UI.Say(T("Virtual server template is exported to: {{.Template}}.", {{"Template", path}}));
    // With both --export and --test given, the run ends here and nothing is verified.
    return {};
  }

  // Verifying sends the same template as a real order would, but places none, hence no question.
  if (context.Bool("test")) {
    auto order = VirtualServerManager.VerifyInstanceCreation(guest);
    if (!order) {
      return Fail(cmdline::NewExitError(
          T("Failed to verify virtual server creation.\n") + order.error().message(), 2));
    }
    UI.Ok();
    UI.Say(T("The order is correct."));
    return {};
  }

  auto go_on =
      GoOnUnlessForced(UI, context, "This action will incur charges on your account. Continue?");
  // A failed question is an error, a "no" ends with success and no order, and only a "yes" goes on
  // to create the server.
  if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  auto created = VirtualServerManager.CreateInstance(guest);
  if (!created) {
    return Fail(cmdline::NewExitError(
        T("Failed to create virtual server instance.\n") + created.error().message(), 2));
  }
  return Finish(context, *created);
}

// Runs when the server already exists, so a failing step must not hide it: each failure is noted,
// later steps still run, and the table is printed before the failures are returned.
Status CreateCommand::Finish(const cmdline::Context& context, const Virtual_Guest& guest) {
  std::vector<std::string> failures;
  i18n::Fields id_field{{"VsID", utils::FormatIntPointer(guest.Id)}};
  // Without the new server's id no later step can name it.
  auto call = [&](std::string_view failure, const std::function<Status(std::int64_t)>& step) {
    // With no ID the step is not called at all and counts as failed, so each requested step leaves
    // its own entry in failures.
    Status done =
        guest.Id ? step(*guest.Id) : Fail(T("The created virtual server instance has no ID."));
    if (!done) failures.push_back(T(failure, id_field) + done.error().message());
    return done.has_value();
  };

  // The tags of a repeated --tag are joined into one string, since SetTags takes a single text.
  if (context.IsSet("tag")) {
    std::string tags = utils::StringSliceToString(context.StringList("tag"));
    call("Failed to update the tag of virtual server instance: {{.VsID}}.\n",
         [&](std::int64_t id) { return VirtualServerManager.SetTags(id, tags); });
  }
  // At most one of the two flags is set here, because CheckFlags refuses them together.
  if (context.IsSet("userdata") || context.IsSet("userfile")) {
    std::string user_data = context.String("userdata");
    if (context.IsSet("userfile")) {
      std::string path = context.String("userfile");
      auto read = ReadUserDataFile(path);
      if (read) {
        user_data = std::move(*read);
      } else {
        failures.push_back(T("Failed to read user data from file: {{.File}}.", {{"File", path}}));
      }
    }
    call("Failed to update the user data of virtual server instance: {{.VsID}}.\n",
         [&](std::int64_t id) { return VirtualServerManager.SetUserMetadata(id, {user_data}); });
  }

  // Built after the tag and user data steps whatever their outcome, so the user learns the new
  // server's ID even if they failed.
  auto table = UI.Table({T("name"), T("value")});
  table->Add({T("ID"), utils::FormatIntPointer(guest.Id)});
  table->Add({T("FQDN"), utils::FormatStringPointer(guest.FullyQualifiedDomainName)});
  table->Add({T("created"), utils::FormatSKTimePointer(guest.CreateDate)});
  table->Add({T("guid"), utils::FormatStringPointer(guest.GlobalIdentifier)});
  if (context.IsSet("wait")) {
    // The deadline counts from this point and not from the order: --wait 600 gives the server 600
    // seconds after the earlier steps are done.
    auto until = clock_.Now() + std::chrono::seconds(context.Int("wait"));
    bool ready = false;
    bool checked = call("Failed to get ready status of virtual server instance: {{.VsID}}.\n",
                        [&](std::int64_t id) -> Status {
                          auto check = VirtualServerManager.InstanceIsReady(id, until);
                          // The check reports a failure apart from the state, so "not ready in
                          // time" and "could not ask" stay distinct.
                          if (check.Failure) return Fail(*check.Failure);
                          ready = check.State.Ready;
                          return {};
                        });
    // Shows "true" or "false" for an answered check and an empty cell for a failed one. "false"
    // alone adds no failure, so it does not change the exit code.
    table->Add({T("ready"), checked ? (ready ? "true" : "false") : ""});
  }
  table->Print();

  if (failures.empty()) return {};
  // The messages are joined one per line. Exit code 2 here means a follow-up step failed although
  // the server was created.
  return Fail(cmdline::NewExitError(toolkit::Join(failures, "\n"), 2));
}

}  // namespace zt::infra_plugin::commands::virtual_server
