/*
 * Carries out a change of host access to a volume, with the storage call and the texts passed in
 * by the command. Flags become id lists, typed IP addresses are resolved to ids through the
 * network manager, and the callback then gets all four lists in one call. Confirmations are
 * printed only once that call has succeeded.
 */
#include "infra_plugin/commands/storage/access_change.h"

#include "cmdline/app.h"
#include "infra_api/datatypes/records/Network_Subnet_IpAddress.h"
#include "infra_plugin/managers/network_manager.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::storage {

using i18n::T;

namespace {

managers::IdList Ids(const std::vector<int>& values) {
  return managers::IdList(values.begin(), values.end());
}

}  // namespace

Status RunAccessChange(const Space& space, UI& ui, managers::NetworkManager& network,
                       cmdline::Context& context, const AccessTexts& texts,
                       const AccessCall& call) {
  auto id = VolumeIdArgument(space, context);
  if (!id) return Fail(id.error());
  // Ids given directly come first and looked-up ones are appended: with --ip-address-id 11 and an
  // address whose id is 42, the list becomes 11, 42.
  managers::IdList ip_ids = Ids(context.IntList("ip-address-id"));
  // Every address is looked up before the volume changes, so a bad one changes nothing.
  for (const std::string& address : context.StringList("ip-address")) {
    const std::string not_found =
        T("IP address {{.IP}} is not found on your account.Please confirm IP and try again.\n",
          {{"IP", address}});
    auto found = network.IPLookup(address);
    // A failed lookup exits with 2 and adds the underlying error to the not-found text; a lookup
    // that succeeds without an id gives the text alone.
    if (!found) return Fail(cmdline::NewExitError(not_found + found.error().message(), 2));
    if (!found->Id) return Fail(cmdline::NewExitError(not_found, 2));
    ip_ids.push_back(*found->Id);
  }
  const managers::IdList hardware = Ids(context.IntList("hardware-id"));
  const managers::IdList virtual_servers = Ids(context.IntList("virtual-id"));
  // Where the space has no subnet hosts the flag is not read, and the empty list also means no
  // subnet lines are printed below.
  const managers::IdList subnets =
      space.subnet_hosts ? Ids(context.IntList("subnet-id")) : managers::IdList{};
  // The callback takes hardware before virtual servers; both are the same type, so a swap would
  // compile unnoticed.
  if (auto done = call(*id, hardware, virtual_servers, ip_ids, subnets); !done) {
    return Fail(FailureError(texts.failure, {{"VolumeID", *id}}, done.error()));
  }
  ui.Ok();
  // One line for each id sent, virtual servers first; an empty list prints nothing.
  for (std::int64_t vs : virtual_servers)
    ui.Say(T(texts.virtual_server, {{"VsID", vs}, {"VolumeId", *id}}));
  for (std::int64_t hw : hardware) ui.Say(T(texts.hardware, {{"HwID", hw}, {"VolumeId", *id}}));
  for (std::int64_t ip : ip_ids) ui.Say(T(texts.ip_address, {{"IP", ip}, {"VolumeId", *id}}));
  for (std::int64_t subnet : subnets) {
    ui.Say(T(texts.subnet, {{"Subnet", subnet}, {"VolumeId", *id}}));
  }
  return {};
}

}  // namespace zt::infra_plugin::commands::storage
