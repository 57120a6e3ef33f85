// "sk ipsec update": changes the given properties of one tunnel context.
#include <algorithm>
#include <initializer_list>

#include "infra_plugin/commands/ipsec/ipsec_command.h"
#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/ipsec_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {
namespace {

class Update final : public IpsecCommand {
 public:
  using IpsecCommand::IpsecCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// The allowed values in these texts are repeated in the tests and messages of CheckSettings; a
// change to one has to be made in all three.
constexpr kit::FlagDefinition kUpdateFlags[] = {
    {kString, "n,name", "Friendly name value"},
    {kString, "r,remote-peer", "Remote peer IP address value"},
    {kString, "k,preshared-key", "Preshared key value"},
    {kString, "a,phase1-auth", "Phase 1 authentication value, options are: MD5,SHA1,SHA256"},
    {kString, "c,phase1-crypto",
     "Phase 1 encryption value, options are: DES,3DES,AES128,AES192,AES256"},
    {kInt, "d,phase1-dh", "Phase 1 diffie hellman group value, options are: 0,1,2,5"},
    {kInt, "t,phase1-key-ttl", "Phase 1 key life value, range is 120-172800"},
    {kString, "u,phase2-auth", "Phase 2 authentication value, options are: MD5,SHA1,SHA256"},
    {kString, "y,phase2-crypto",
     "Phase 2 encryption value, options are: DES,3DES,AES128,AES192,AES256"},
    {kInt, "e,phase2-dh", "Phase 2 diffie hellman group value, options are: 0,1,2,5"},
    {kInt, "f,phase2-forward-secrecy", "Phase 2 perfect forward secrecy value, range is 0-1"},
    {kInt, "l,phase2-key-ttl", "Phase 2 key life value, range is 120-172800"},
};

}  // namespace

extern constexpr kit::CommandDefinition kUpdate = {
    .Name = "update",
    .Description = "Update tunnel context properties",
    .Usage =
        "${COMMAND_NAME} sk ipsec update CONTEXT_ID [OPTIONS]\n\n"
        "  Update tunnel context properties.\n\n"
        "  Updates are made atomically, so either all are accepted or none are.\n\n"
        "  Key life values must be in the range 120-172800.\n\n"
        "  Phase 2 perfect forward secrecy must be in the range "
        "0-1." ZT_IPSEC_CONFIGURATION_REMINDER,
    .Flags = kUpdateFlags,
    .Run = &kit::Run<Update>,
};

namespace {

// Exact, case-sensitive comparison: "SHA1" is accepted where it is listed, "sha1" is not.
bool OneOf(const std::string& value, std::initializer_list<std::string_view> allowed) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}
// The type of the first argument picks between the two overloads, so a flag read with Int64 is
// compared as a number.
bool OneOf(std::int64_t value, std::initializer_list<std::int64_t> allowed) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}
// Both ends are included: 120 and 172800 pass, 119 and 172801 do not.
bool KeyLife(std::int64_t value) { return value >= 120 && value <= 172800; }

// Each given flag is checked in this order; a flag not given is not looked at.
Status CheckSettings(const cmdline::Context& context) {
  // One row per checked flag. The flag's long name, without dashes, serves both to ask whether it
  // was given and to read its value, so it must match the name in kUpdateFlags. The views point at
  // string literals, so they stay valid.
  struct Check {
    std::string_view flag;
    bool (*accepts)(const cmdline::Context&, std::string_view);
    std::string_view message;
  };
  // The testers capture nothing, which is what lets them convert to the plain function pointer in
  // Check; one with a capture would not compile there. Each takes the flag name as a parameter, so
  // phase 1 and phase 2 can share it.
  constexpr auto kAuth = [](const cmdline::Context& c, std::string_view f) {
    return OneOf(c.String(f), {"MD5", "SHA1", "SHA256"});
  };
  constexpr auto kCrypto = [](const cmdline::Context& c, std::string_view f) {
    return OneOf(c.String(f), {"DES", "3DES", "AES128", "AES192", "AES256"});
  };
  constexpr auto kGroup = [](const cmdline::Context& c, std::string_view f) {
    return OneOf(c.Int64(f), {0, 1, 2, 5});
  };
  constexpr auto kLife = [](const cmdline::Context& c, std::string_view f) {
    return KeyLife(c.Int64(f));
  };
  constexpr auto kSecrecy = [](const cmdline::Context& c, std::string_view f) {
    return OneOf(c.Int64(f), {0, 1});
  };
  // Row order decides which error the user sees first. The name, remote peer and preshared key
  // have no row, so their values go to the manager unchecked. Each tester must read its flag by
  // the kind declared in kUpdateFlags: String for kString, Int64 for kInt.
  const Check checks[] = {
      {"phase1-auth", kAuth,
       "Incorrect Usage: -a|--phase1-auth must be either MD5 or SHA1 or SHA256."},
      {"phase1-crypto", kCrypto,
       "Incorrect Usage: -c|--phase1-crypto must be either DES or 3DES or AES128 or AES192 or "
       "AES256."},
      {"phase1-dh", kGroup, "Incorrect Usage: -d|--phase1-dh must be either 0 or 1 or 2 or 5."},
      {"phase1-key-ttl", kLife,
       "Incorrect Usage: -t|--phase1-key-ttl must be in range 120-172800."},
      {"phase2-auth", kAuth,
       "Incorrect Usage: -u|--phase2-auth must be either MD5 or SHA1 or SHA256."},
      {"phase2-crypto", kCrypto,
       "Incorrect Usage: -y|--phase2-crypto must be either DES or 3DES or AES128 or AES192 or "
       "AES256."},
      {"phase2-dh", kGroup, "Incorrect Usage: -e|--phase2-dh must be either 0 or 1 or 2 or 5."},
      {"phase2-forward-secrecy", kSecrecy,
       "Incorrect Usage: -f|--phase2-forward-secrecy must be either 0 or 1."},
      {"phase2-key-ttl", kLife,
       "Incorrect Usage: -l|--phase2-key-ttl must be in range 120-172800."},
  };
  for (const Check& check : checks) {
    // IsSet has to be asked first: without it the value of a flag that was left out would be
    // tested too, and could be refused though the user never gave it. The first failure ends the
    // loop, so "--phase1-dh 3 --phase2-key-ttl 60" reports only phase1-dh.
    if (context.IsSet(check.flag) && !check.accepts(context, check.flag)) {
      return Fail(kit::UsageError(check.message));
    }
  }
  return {};
}

}  // namespace

// Unlike the subnet and translation commands, this one does not fetch anything first:
// UpdateTunnelContext is its only manager call, so any manager error is reported as a failed
// update.
Status Update::Run(cmdline::Context& context) {
  if (auto count = kit::RequireArguments(context, 1); !count) return count;
  auto id = ContextIdArgument(context);
  if (!id) return Fail(id.error());
  // Has to pass before the settings are filled, since the copying below takes each value as it is.
  // An error is returned unchanged, so its message reaches the caller as written in the table.
  if (auto checked = CheckSettings(context); !checked) return checked;
  // All properties are gathered in one object and sent in a single call instead of one call per
  // flag. Every field is assigned whether or not its flag was given; IsSet is not consulted here.
  // A new flag needs an entry in kUpdateFlags and an assignment here, plus a row in CheckSettings
  // if its values are limited.
  managers::TunnelSettings settings;
  settings.FriendlyName = context.String("name");
  settings.RemotePeer = context.String("remote-peer");
  settings.PresharedKey = context.String("preshared-key");
  settings.PhaseOneAuthentication = context.String("phase1-auth");
  settings.PhaseOneEncryption = context.String("phase1-crypto");
  settings.PhaseOneDiffieHellmanGroup = context.Int64("phase1-dh");
  settings.PhaseOneKeylife = context.Int64("phase1-key-ttl");
  settings.PhaseTwoAuthentication = context.String("phase2-auth");
  settings.PhaseTwoEncryption = context.String("phase2-crypto");
  settings.PhaseTwoDiffieHellmanGroup = context.Int64("phase2-dh");
  settings.PhaseTwoPerfectForwardSecrecy = context.Int64("phase2-forward-secrecy");
  settings.PhaseTwoKeylife = context.Int64("phase2-key-ttl");
  // Only the context id goes into the messages; the settings, the preshared key among them, are
  // not printed by this command.
  i18n::Fields fields{{"ContextID", *id}};
  auto updated = IPSECManager.UpdateTunnelContext(*id, settings);
  if (!updated) {
    return Fail(
        kit::FailureError("Failed to update IPSec {{.ContextID}}.\n", fields, updated.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Updated IPSec {{.ContextID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
