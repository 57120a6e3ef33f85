// "sk vs create": orders one virtual server from flags, a template file, a liked server or
// six answers; or only writes the template (--export) or verifies the order (--test).
#include "cmdline/app.h"
#include "infra_api/datatypes/record_codec.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/flags.h"
#include "infra_plugin/commands/kit/user_data.h"
#include "infra_plugin/commands/vs/vs_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/image_manager.h"
#include "platform/files.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"
#include "toolkit/number.h"
#include "toolkit/product.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Builds a Virtual_Guest order and then exports it, verifies it or places it. Run fills the
// parameters through CheckFlags when a flag was given and through AskParameters otherwise, and
// GenerateInstanceCreationTemplate turns them into the guest record that all three endings share.
// Only the last ending asks about charges, creates the server and hands the created record to
// Finish. Failures up to that point stop the command at once, while Finish collects its own,
// because the server exists by then.
class Create final : public VsCommand {
 public:
  // The set must already hold an image manager, since its pointer is dereferenced here, and that
  // manager must outlive the command, which keeps only a reference.
  Create(sdk::terminal::UI& ui, kit::ManagerSet& managers)
      : VsCommand(ui, managers),
        ImageManager(*managers.ImageManager),
        clock_(managers::SystemWaitClock()) {}
  Status Run(cmdline::Context& context);

 private:
  // Returns at the first refusal, so a user with several wrong flags sees one message at a time.
  // With --image it also calls the image manager, so it is more than a check of text.
  Result<managers::CreationParameters> CheckFlags(const cmdline::Context& context);
  // Has three outcomes: an error, success with the parameters filled, and success with aborted set
  // after the user said no. The caller must test both the status and the flag.
  Status AskParameters(managers::CreationParameters& parameters, bool& aborted);
  // Tags, user data, the table and the wait, after the server exists; every failure
  // collected.
  Status Finish(const cmdline::Context& context, const infra_api::datatypes::Virtual_Guest& guest);

  managers::ImageManager& ImageManager;
  // Gives Finish the current time from which the --wait deadline is counted.
  managers::WaitClock clock_;
};

using enum cmdline::FlagKind;

// --like and the two VLAN flags carry IDs but are declared as text, so they have to be read
// through IntegerText and not with context.Int.
constexpr kit::FlagDefinition kCreateFlags[] = {
    {kString, "H,hostname", "Host portion of the FQDN [required]"},
    {kString, "D,domain", "Domain portion of the FQDN [required]"},
    {kInt, "c,cpu", "Number of CPU cores [required]"},
    {kInt, "m,memory", "Memory in megabytes [required]"},
    {kString, "flavor", "Public Virtual Server flavor key name"},
    {kString, "d,datacenter", "Datacenter shortname [required]"},
    {kString, "o,os", "OS install code. Tip: you can specify <OS>_LATEST"},
    {kInt, "image", "Image ID. See: '${COMMAND_NAME} sk image list' for reference"},
    {kString, "billing", "Billing rate. Default is: hourly. Options are: hourly, monthly"},
    {kBool, "dedicated", "Create a dedicated Virtual Server (Private Node)"},
    {kInt, "host-id", "Host Id to provision a Dedicated Virtual Server onto"},
    {kBool, "san", "Use SAN storage instead of local disk"},
    {kBool, "test", "Do not actually create the virtual server"},
    {kString, "export", "Exports options to a template file"},
    {kString, "i,postinstall", "Post-install script to download"},
    {kIntList, "k,key",
     "The IDs of the SSH keys to add to the root user (multiple occurrence permitted)"},
    {kIntList, "disk", "Disk sizes (multiple occurrence permitted)"},
    {kBool, "private", "Forces the virtual server to only have access the private network"},
    {kString, "like", "Use the configuration from an existing virtual server"},
    {kInt, "n,network", "Network port speed in Mbps"},
    {kStringList, "g,tag", "Tags to add to the instance (multiple occurrence permitted)"},
    {kString, "t,template", "A template file that defaults the command-line options"},
    {kString, "u,userdata", "User defined metadata string"},
    {kString, "F,userfile", "Read userdata from file"},
    {kString, "vlan-public",
     "The ID of the public VLAN on which you want the virtual server placed"},
    {kString, "vlan-private",
     "The ID of the private VLAN on which you want the virtual server placed"},
    {kIntList, "S,public-security-group",
     "Security group ID to associate with the public interface (multiple occurrence permitted)"},
    {kIntList, "s,private-security-group",
     "Security group ID to associate with the private interface (multiple occurrence permitted)"},
    {kInt, "wait",
     "Wait until the virtual server is finished provisioning for up to X seconds before "
     "returning"},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kCreate = {
    .Name = "create",
    .Description = "Create virtual server instance",
    .Usage =
        "${COMMAND_NAME} sk vs create [OPTIONS]\n\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs create -H myvsi -D example.com -c 4 -m 4096 -d dal10 -o "
        "UBUNTU_16_64 --disk 100 --disk 1000 --vlan-public 413\n"
        "\tThis command orders a virtual server instance with hostname is myvsi, domain is "
        "example.com, 4 cpu cores, 4096M memory, located at datacenter: dal10, operation system is "
        "UBUNTU 16 64 bits, 2 disks, one is 100G, the other is 1000G, and placed at public vlan "
        "with ID 413.\n"
        "\t${COMMAND_NAME} sk vs create -H myvsi -D example.com -c 4 -m 4096 -d dal10 -o "
        "UBUNTU_16_64 --disk 100 --disk 1000 --vlan-public 413 --test\n"
        "\tThis command tests whether the order is valid with above options before the order is "
        "actually placed.\n"
        "\t${COMMAND_NAME} sk vs create -H myvsi -D example.com -c 4 -m 4096 -d dal10 -o "
        "UBUNTU_16_64 --disk 100 --disk 1000 --vlan-public 413 --export ~/myvsi.txt\n"
        "\tThis command exports above options to a file: myvsi.txt under user home directory for "
        "later use.",
    .Flags = kCreateFlags,
    .Run = &kit::Run<Create>,
};

namespace {

using i18n::T;
using infra_api::datatypes::Virtual_Guest;
using managers::CreationParameters;

// Exit code 1 marks input or a template that cannot be used. Failed verification, creation and
// follow-up steps exit with 2 instead.
Error UsageError(std::string message) { return cmdline::NewExitError(std::move(message), 1); }

// --like and the VLAN flags are text read as integers in any base prefix; text that does
// not parse counts as 0.
std::int64_t IntegerText(const cmdline::Context& context, std::string_view name) {
  // For example "413" and "0x19d" both give 413, while "abc" gives 0 and raises no error.
  return toolkit::ParseInt64WithBasePrefix(context.String(name)).value_or(0);
}

// Chooses between flags and questions. A single given flag is enough to skip the questions
// altogether, so fields left out are then not asked for.
bool AnyFlagGiven(const cmdline::Context& context) {
  for (const auto& flag : context.Flags()) {
    if (kit::Given(context, flag.FirstName())) return true;
  }
  return false;
}

}  // namespace

Result<CreationParameters> Create::CheckFlags(const cmdline::Context& context) {
  CreationParameters p;
  auto given = [&](std::string_view name) { return kit::Given(context, name); };
  // --flavor excludes four other flags. They are tested in a fixed order and the first conflict is
  // the one reported: with both --cpu and --memory given, the message names only --cpu.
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
  // User data is sent only in Finish, after the server has been created. Testing it here refuses
  // bad text while nothing has been ordered yet.
  if (given("userdata") && !kit::IsUtf8Text(context.String("userdata"))) {
    return Fail(UsageError(T("Incorrect Usage: [-u|--userdata] must be UTF-8 text.")));
  }
  // Only the path is noted; the template is not read in this method. From here on, a field set
  // under a given() test keeps the initial value of CreationParameters when its flag is absent.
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
    // The flag holds a numeric ID, but the order names an image by its global identifier, so the
    // image is looked up now. A failed lookup ends the command as a usage error, before any order
    // is built.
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
  // Billing is a bool in which true means hourly. An absent flag gives hourly, and any text other
  // than the two exact words is refused, so "Monthly" fails.
  if (!given("billing") || billing == "hourly") {
    p.Billing = true;
  } else if (billing == "monthly") {
    p.Billing = false;
  } else {
    return Fail(UsageError(
        T("Incorrect Usage: [--billing] billing rate must be either hourly or monthly.")));
  }
  p.Dedicated = context.Bool("dedicated");
  // A host ID implies a dedicated server even without --dedicated. This must stay after the
  // assignment from --dedicated above, which would otherwise reset the field to false.
  if (given("host-id")) {
    p.HostId = context.Int("host-id");
    p.Dedicated = true;
  }
  p.Private = context.Bool("private");
  // Assigned only when true, unlike Private above, so without --san the field keeps its initial
  // value instead of being set to false.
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

Status Create::AskParameters(CreationParameters& p, bool& aborted) {
  auto go_on =
      UI.Confirm(T("Please make sure you know all the creation options by running command: "
                   "'{{.CommandName}} sk vs options'. Continue?",
                   {{"CommandName", toolkit::CLIName()}}));
  if (!go_on) return Fail(UsageError(go_on.error().message()));
  // A "no" is not an error: the status is success and only the flag tells Run to stop. No
  // parameter has been filled at this point.
  if (!*go_on) {
    UI.Say(T("Aborted."));
    aborted = true;
    return {};
  }
  // A question that cannot be asked reads as an empty answer.
  auto ask = [&](std::string_view prompt) { return UI.Ask(T(prompt)).value_or(""); };
  // Text answers are taken as they come, but a number that does not parse ends the command with
  // the given refusal; the question is not repeated.
  auto integer = [&](std::string_view prompt, std::string_view refusal) -> Result<std::int64_t> {
    auto value = toolkit::ParseInt64(ask(prompt));
    if (!value) return Fail(UsageError(T(refusal)));
    return *value;
  };
  // These six answers are all that is asked. Every other parameter, billing included, keeps the
  // value it has in a fresh CreationParameters.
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

Status Create::Run(cmdline::Context& context) {
  Virtual_Guest guest;
  CreationParameters parameters;
  if (AnyFlagGiven(context)) {
    auto checked = CheckFlags(context);
    if (!checked) return Fail(checked.error());
    parameters = std::move(*checked);
  } else {
    bool aborted = false;
    // After a "no", asked holds success, so returning it ends the command with nothing ordered and
    // no error.
    if (auto asked = AskParameters(parameters, aborted); !asked || aborted) return asked;
  }
  // Fills guest in place. It runs ahead of the branches below, so --export writes and --test
  // verifies the same record that would be ordered.
  if (auto made = VirtualServerManager.GenerateInstanceCreationTemplate(guest, parameters); !made) {
    return Fail(UsageError(made.error().message()));
  }

  // Comes before --test: when both flags are given, the template is written and the order is not
  // verified.
  if (context.IsSet("export")) {
    std::string path = context.String("export");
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
    return {};
  }

  // Returns ahead of the question about charges, so verifying neither asks for confirmation nor
  // creates a server.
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

  auto go_on = kit::ConfirmUnlessForced(
      UI, context, T("This action will incur charges on your account. Continue?"));
  // Separates a refusal from a failure: a "no" ends with success and no order, and only a question
  // that failed is reported as an error.
  if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  auto created = VirtualServerManager.CreateInstance(guest);
  if (!created) {
    return Fail(cmdline::NewExitError(
        T("Failed to create virtual server instance.\n") + created.error().message(), 2));
  }
  return Finish(context, *created);
}

Status Create::Finish(const cmdline::Context& context, const Virtual_Guest& guest) {
  std::vector<std::string> failures;
  i18n::Fields id_field{{"VsID", cells::FormatIntPointer(guest.Id)}};
  // Without the new server's id no later step can name it.
  auto call = [&](std::string_view failure, const std::function<Status(std::int64_t)>& step) {
    Status done =
        guest.Id ? step(*guest.Id) : Fail(T("The created virtual server instance has no ID."));
    if (!done) failures.push_back(T(failure, id_field) + done.error().message());
    return done.has_value();
  };

  if (context.IsSet("tag")) {
    // Repeated flags become one comma-separated text: --tag web --tag db is sent as "web,db".
    std::string tags = cells::StringSliceToString(context.StringList("tag"));
    call("Failed to update the tag of virtual server instance: {{.VsID}}.\n",
         [&](std::int64_t id) { return VirtualServerManager.SetTags(id, tags); });
  }
  // CheckFlags refuses the two flags together, so the data has one source: the flag's own text or
  // the content of the file.
  if (context.IsSet("userdata") || context.IsSet("userfile")) {
    std::string user_data = context.String("userdata");
    if (context.IsSet("userfile")) {
      std::string path = context.String("userfile");
      auto read = kit::ReadUserDataFile(path);
      if (read) {
        user_data = std::move(*read);
      } else {
        failures.push_back(T("Failed to read user data from file: {{.File}}.", {{"File", path}}));
      }
    }
    call("Failed to update the user data of virtual server instance: {{.VsID}}.\n",
         [&](std::int64_t id) { return VirtualServerManager.SetUserMetadata(id, {user_data}); });
  }

  // Shown even when a step above failed, because the server exists and the user needs its ID to
  // repeat that step.
  auto table = UI.Table({T("name"), T("value")});
  table->Add({T("ID"), cells::FormatIntPointer(guest.Id)});
  table->Add({T("FQDN"), cells::FormatStringPointer(guest.FullyQualifiedDomainName)});
  table->Add({T("created"), cells::FormatSKTimePointer(guest.CreateDate)});
  table->Add({T("guid"), cells::FormatStringPointer(guest.GlobalIdentifier)});
  if (context.IsSet("wait")) {
    // The deadline is counted from here, so time spent on tags and user data does not shorten it.
    // With --wait 60 and a clock at 10:05:00, it is 10:06:00.
    auto until = clock_.Now() + std::chrono::seconds(context.Int("wait"));
    bool ready = false;
    bool checked = call("Failed to get ready status of virtual server instance: {{.VsID}}.\n",
                        [&](std::int64_t id) -> Status {
                          auto check = VirtualServerManager.InstanceIsReady(id, until);
                          if (check.Failure) return Fail(*check.Failure);
                          ready = check.State.Ready;
                          return {};
                        });
    // The cell has three states: "true" or "false" when the check gave an answer, and empty when
    // it failed. A "false" alone adds no failure and leaves the exit code as it was.
    table->Add({T("ready"), checked ? (ready ? "true" : "false") : ""});
  }
  table->Print();

  if (failures.empty()) return {};
  // Messages appear in the order of the steps, one after the other. Exit code 2 after a printed
  // table means that the server was created but a later step failed.
  return Fail(cmdline::NewExitError(toolkit::Join(failures, "\n"), 2));
}

}  // namespace zt::infra_plugin::commands::vs
