/*
 * Carries out operations on virtual servers through remote service calls and turns their answers
 * into Status or Result values. Most methods bind the server's id to a service member, make one
 * call and pass it through Done. The longer ones build on GetInstance: image capture picks disks
 * from the record it reads, editing changes that record and sends it back, and the readiness wait
 * reads it again until the server is set up or time runs out. Creation is split in two: a guest
 * record is first filled from a template, a similar server and explicit parameters, then handed to
 * CreateInstance or VerifyInstanceCreation.
 */
#include "infra_plugin/managers/virtualserver/virtual_server_manager.h"

#include <algorithm>
#include <thread>

#include "infra_api/datatypes/records/Container_Hardware_Server_Configuration.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Provisioning_Version1_Transaction.h"
#include "infra_api/datatypes/records/Virtual_Disk_Image.h"
#include "infra_api/datatypes/records/Virtual_Disk_Image_Type.h"
#include "infra_api/datatypes/records/Virtual_Guest_Attribute.h"
#include "infra_api/datatypes/records/Virtual_Guest_Block_Device.h"
#include "infra_api/datatypes/records/Virtual_Guest_Network_Component.h"
#include "infra_api/datatypes/records/Virtual_Guest_Power_State.h"
#include "infra_api/filter/filter.h"
#include "infra_api/services/account.h"
#include "infra_api/services/product.h"
#include "infra_api/services/virtual.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/virtualserver/creation_template.h"
#include "platform/files.h"

namespace zt::infra_plugin::managers {

// EditInstance also depends on these fields, because it reads a server with this mask and sends
// that record back. The header's extern declaration gives this const external linkage; without it
// the name would be private to this source file.
const std::string_view kDefaultInstanceMask =
    "id, globalIdentifier, hostname, hourlyBillingFlag, domain, fullyQualifiedDomainName, "
    "status.name, powerState.name, activeTransaction, datacenter.name, account.id, maxCpu, "
    "maxMemory, primaryIpAddress, primaryBackendIpAddress, privateNetworkOnlyFlag, "
    "dedicatedAccountHostOnlyFlag, createDate, modifyDate, "
    "billingItem[orderItem[id,order.userRecord[username]], recurringFee], notes, "
    "tagReferences.tag.name";

// Filters the devices in their original order and copies the ones that pass. Metadata disks, swap
// disks and CD mounts are dropped even when all is true. The result may be empty, and callers get
// no error for that.
std::vector<infra_api::datatypes::Virtual_Guest_Block_Device> getDisks(
    const infra_api::datatypes::Virtual_Guest& guest, bool all) {
  std::vector<infra_api::datatypes::Virtual_Guest_Block_Device> disks;
  for (const auto& device : guest.BlockDevices) {
    const auto& image = device.DiskImage;
    // A device without an image, or an image without the flag, passes this test; absence is not
    // taken as a reason to drop a disk.
    if (image && image->MetadataFlag.value_or(false)) continue;
    if (image && image->Type && image->Type->KeyName == "SWAP") continue;
    if (device.MountType == "CD") continue;
    // Without --all only the boot disk; a device without its number is not it.
    if (!all && device.Device != "0") continue;
    disks.push_back(device);
  }
  return disks;
}

// Uses the steady clock, so a change of the system time neither shortens nor prolongs a wait
// measured against a deadline.
WaitClock SystemWaitClock() {
  return {[] { return std::chrono::steady_clock::now(); },
          [](std::chrono::steady_clock::duration pause) { std::this_thread::sleep_for(pause); }};
}

namespace {

namespace services = infra_api::services;
namespace filter = infra_api::filter;
using i18n::T;
using infra_api::datatypes::Virtual_Guest;

// InstanceIsReady compares the ids of the active transaction and the last reload, so both must
// stay in this mask. The power state is asked for by keyName because the code compares it with
// fixed key names, not with display text.
constexpr std::string_view kReadyMask =
    "id, lastOperatingSystemReload[id,modifyDate], activeTransaction[id,transactionStatus.name], "
    "provisionDate, powerState.keyName";

// Holds what GetLikedInstance copies, so a field added there has to be requested here too. The id
// is requested as well but does not reach the new guest.
constexpr std::string_view kLikedMask =
    "id, hostname, domain, datacenter.name, maxCpu, maxMemory, hourlyBillingFlag, localDiskFlag, "
    "dedicatedAccountHostOnlyFlag, privateNetworkOnlyFlag, postInstallScriptUri, userData, "
    "networkComponents[maxSpeed], operatingSystemReferenceCode";

// Drops the value of a successful call and keeps just the error of a failed one, so that calls
// with different result types can share one Status return.
Status Done(const auto& result) {
  if (!result) return Fail(result.error());
  return {};
}

class virtualServerManager final : public VirtualServerManager {
 public:
  virtualServerManager(infra_api::session::Session& session, WaitClock clock)
      : VirtualGuestService(services::GetVirtualGuestService(session)),
        AccountService(services::GetAccountService(session)),
        PackageService(services::GetProductPackageService(session)),
        OrderService(services::GetProductOrderService(session)),
        DedicatedHostService(services::GetVirtualDedicatedHostService(session)),
        clock_(std::move(clock)) {}

  Status CancelInstance(std::int64_t id) override {
    return Done(VirtualGuestService.Id(id).DeleteObject());
  }

  // Reads the block devices first, since the capture call needs the disk records themselves. The
  // mask names the fields getDisks tests; leaving one out would make its filter let the device
  // through or, for the device number, reject it. With all false, devices 0, 1 and a CD give a
  // capture of device 0 alone.
  Result<infra_api::datatypes::Provisioning_Version1_Transaction> CaptureImage(
      std::int64_t id, const std::string& image_name, const std::string& note, bool all) override {
    auto guest = GetInstance(
        id, "id,blockDevices[id,device,mountType,diskImage[id,metadataFlag,type[keyName]]]");
    if (!guest) return Fail(guest.error());
    auto disks = getDisks(*guest, all);
    return VirtualGuestService.Id(id).CreateArchiveTransaction(image_name, disks, note);
  }

  Result<Virtual_Guest> CreateInstance(const Virtual_Guest& guest) override {
    return VirtualGuestService.CreateObject(guest);
  }

  // An empty string or a speed of 0 means that the property stays as it is. Succeeded and Messages
  // grow together, so entry i of one belongs to entry i of the other. A new hostname that is
  // accepted followed by tags that are refused gives Succeeded {true, false}; with nothing to
  // change both stay empty.
  EditResults EditInstance(std::int64_t id, const std::string& hostname, const std::string& domain,
                           const std::string& user_data, const std::string& tags, int public_speed,
                           int private_speed) override {
    EditResults results;
    i18n::Fields fields{{"VsId", id}};
    auto succeeded = [&](std::string_view message) {
      results.Succeeded.push_back(true);
      results.Messages.push_back(T(message, fields));
    };
    // The error text is appended to the translated message, which is why the failure messages end
    // in a line break and the success messages do not.
    auto failed = [&](std::string_view message, const Error& error) {
      results.Succeeded.push_back(false);
      results.Messages.push_back(T(message, fields) + error.message());
    };
    auto report = [&](const Status& done, std::string_view failure, std::string_view success) {
      done ? succeeded(success) : failed(failure, done.error());
    };
    if (!hostname.empty() || !domain.empty()) {
      auto guest = GetInstance(id, "");
      // Without the record there is nothing to send back, so this returns one failed entry and
      // skips the user data, tags and speeds. Failures further down are recorded instead, and the
      // next step still runs.
      if (!guest) return {{false}, {guest.error().message()}};
      if (!hostname.empty()) guest->Hostname = hostname;
      if (!domain.empty()) guest->Domain = domain;
      // The whole record goes back, as the default mask read it.
      if (auto edited = Done(VirtualGuestService.Id(id).EditObject(*guest)); !edited) {
        failed("Failed to update the hostname/domain of virtual server instance: {{.VsId}}.\n",
               edited.error());
      } else {
        // Hostname and domain travel in one EditObject call but are reported apart: changing both
        // yields two successes, while a refused call yields a single failure for the pair.
        if (!hostname.empty())
          succeeded("The hostname of virtual server instance: {{.VsId}} was updated.");
        if (!domain.empty())
          succeeded("The domain of virtual server instance: {{.VsId}} was updated.");
      }
    }
    if (!user_data.empty()) {
      report(SetUserMetadata(id, {user_data}),
             "Failed to update the user data of virtual server instance: {{.VsId}}.\n",
             "The user data of virtual server instance: {{.VsId}} was updated.");
    }
    if (!tags.empty()) {
      report(SetTags(id, tags),
             "Failed to update the tags of virtual server instance: {{.VsId}}.\n",
             "The tags of virtual server instance: {{.VsId}} was updated.");
    }
    if (public_speed != 0) {
      report(SetNetworkPortSpeed(id, true, public_speed),
             "Failed to update the public network speed of virtual server instance: {{.VsId}}.\n",
             "The public network speed of virtual server instance: {{.VsId}} was updated.");
    }
    if (private_speed != 0) {
      report(SetNetworkPortSpeed(id, false, private_speed),
             "Failed to update the private network speed of virtual server instance: {{.VsId}}.\n",
             "The private network speed of virtual server instance: {{.VsId}} was updated.");
    }
    return results;
  }

  // The sources are applied from general to specific on the same guest: template file, then
  // similar server, then explicit parameters. The required values are checked last because any of
  // the three may supply them. The first failure ends the sequence, and the guest keeps what
  // earlier steps wrote.
  Status GenerateInstanceCreationTemplate(Virtual_Guest& guest,
                                          const CreationParameters& parameters) override {
    if (parameters.Template) {
      if (!platform::PathExists(*parameters.Template)) {
        return Fail(T("Incorrect Usage: Template file: {{.Location}} does not exist.",
                      {{"Location", *parameters.Template}}));
      }
      if (auto read = getParamsFromTemplate(guest, *parameters.Template); !read) return read;
    }
    // When a template was read too, the similar server replaces the fields it copies, even with
    // absent values, and also the network components and the id.
    if (parameters.Like) {
      if (auto liked = GetLikedInstance(guest, *parameters.Like); !liked) return liked;
    }
    if (auto applied = ApplyCreationParameters(guest, parameters); !applied) return applied;
    return CheckRequiredCreationValues(guest);
  }

  Result<infra_api::datatypes::Virtual_DedicatedHost> GetDedicatedHost(std::int64_t id) override {
    return DedicatedHostService.Id(id).GetObject();
  }

  Result<Virtual_Guest> GetInstance(std::int64_t id, std::string_view mask) override {
    if (mask.empty()) mask = kDefaultInstanceMask;
    return VirtualGuestService.Id(id).Mask(mask).GetObject();
  }

  // Leaves the guest untouched if the read fails. On success the fields are assigned without
  // testing whether they are present, so a value missing on the source server clears the one the
  // guest had.
  Status GetLikedInstance(Virtual_Guest& guest, std::int64_t id) override {
    auto liked = GetInstance(id, kLikedMask);
    if (!liked) return Fail(liked.error());
    guest.Hostname = liked->Hostname;
    guest.Domain = liked->Domain;
    guest.Datacenter = liked->Datacenter;
    guest.MaxMemory = liked->MaxMemory;
    guest.HourlyBillingFlag = liked->HourlyBillingFlag;
    guest.DedicatedAccountHostOnlyFlag = liked->DedicatedAccountHostOnlyFlag;
    guest.PrivateNetworkOnlyFlag = liked->PrivateNetworkOnlyFlag;
    guest.PostInstallScriptUri = liked->PostInstallScriptUri;
    guest.UserData = liked->UserData;
    guest.OperatingSystemReferenceCode = liked->OperatingSystemReferenceCode;
    guest.LocalDiskFlag = liked->LocalDiskFlag;
    // The CPU count is read from one field and written to another: a source with MaxCpu 4 gives a
    // guest with StartCpus 4, and the guest's own MaxCpu is not set here.
    guest.StartCpus = liked->MaxCpu;
    // A server without a network component leaves the template without one.
    guest.NetworkComponents.clear();
    if (!liked->NetworkComponents.empty()) {
      guest.NetworkComponents.push_back(liked->NetworkComponents.front());
    }
    // The guest describes a server still to be created, so it must not carry an id left by an
    // earlier step.
    guest.Id.reset();
    return {};
  }

  // Reads the server at least once, even if until has already passed. Only a server that is not
  // provisioned or is still reloading is waited for; once past that stage, a halted, paused or
  // unreachable server is answered at once. With until 2.5 seconds ahead and instant calls, the
  // reads fall at 0, 1, 2 and 2.5 seconds, and the last one ends the wait.
  ReadyCheck InstanceIsReady(std::int64_t id,
                             std::chrono::steady_clock::time_point until) override {
    i18n::Fields fields{{"Id", id}};
    for (;;) {
      auto guest = GetInstance(id, kReadyMask);
      if (!guest) return {{false, T("Failed to get this virtual guest instance.")}, guest.error()};
      // Only a transaction with the id of the last reload counts as reloading. A provisioned
      // server with some other active transaction goes on to the power and ping checks.
      bool reloading = guest->ActiveTransaction && guest->LastOperatingSystemReload &&
                       guest->ActiveTransaction->Id == guest->LastOperatingSystemReload->Id;
      if (guest->ProvisionDate && !reloading) {
        // A missing power state becomes an empty string, which matches neither name below, so the
        // ping decides.
        std::string power = guest->PowerState && guest->PowerState->KeyName
                                ? *guest->PowerState->KeyName
                                : std::string();
        if (power == "HALTED") {
          return {{false, T("Virtual guest instance {{.Id}} is power off.", fields)}, {}};
        }
        if (power == "PAUSED") {
          return {{false, T("Virtual guest instance {{.Id}} is paused.", fields)}, {}};
        }
        // The call has two outcomes to keep apart: an error fills Failure, while an answer of
        // false is a server that is not ready and leaves Failure empty.
        auto pingable = VirtualGuestService.Id(id).IsPingable();
        if (!pingable) {
          return {{false, T("Failed to reach virtual guest instance {{.Id}}.", fields)},
                  pingable.error()};
        }
        if (*pingable) return {{true, ""}, {}};
        return {{false, T("Virtual guest instance {{.Id}} is not reachable.", fields)}, {}};
      }
      auto now = clock_.Now();
      if (now >= until) {  // no time left to wait
        return {{false, T("Virtual guest instance {{.Id}} is loading operating system.", fields)},
                {}};
      }
      // The pause is cut to the time left, so 300 ms before the deadline it sleeps 300 ms and not
      // a full second. The template argument is spelled out because the two durations have
      // different types.
      clock_.Sleep(
          std::min<std::chrono::steady_clock::duration>(std::chrono::seconds(1), until - now));
    }
  }

  // Builds a filter from the arguments that are set; empty strings, zeros and an empty tag list
  // add no condition. As 0 means unset, it cannot be used as a value to search for.
  Result<std::vector<Virtual_Guest>> ListInstances(
      bool hourly, bool monthly, const std::string& domain, const std::string& hostname,
      const std::string& datacenter, const std::string& public_ip, const std::string& private_ip,
      const std::string& owner, int cpu, int memory, int network, int order,
      const std::vector<std::string>& tags) override {
    filter::Filters filters = filter::New();
    auto text = [&](const char* path, const std::string& value) {
      if (!value.empty()) filters.push_back(filter::Path(path).Eq(value));
    };
    auto number = [&](const char* path, int value) {
      if (value != 0) filters.push_back(filter::Path(path).Eq(value));
    };
    text("virtualGuests.domain", domain);
    text("virtualGuests.hostname", hostname);
    text("virtualGuests.datacenter.name", datacenter);
    text("virtualGuests.primaryIpAddress", public_ip);
    text("virtualGuests.primaryBackendIpAddress", private_ip);
    text("virtualGuests.billingItem.orderItem.order.userRecord.username", owner);
    number("virtualGuests.maxCpu", cpu);
    number("virtualGuests.maxMemory", memory);
    number("virtualGuests.networkComponents.maxSpeed", network);
    number("virtualGuests.billingItem.orderItem.order.id", order);
    if (!tags.empty()) {
      // The tags form one In condition over the list rather than one Eq condition per tag. The
      // strings are converted first because In takes filter values.
      std::vector<filter::Value> names(tags.begin(), tags.end());
      filters.push_back(filter::Path("virtualGuests.tagReferences.tag.name").In(names));
    }
    auto account = AccountService.Mask(kDefaultInstanceMask).Filter(filters.Build());
    // One flag alone selects that billing type. Both flags or neither lead to the unrestricted
    // call below, with the same mask and filter.
    if (hourly && !monthly) return account.GetHourlyVirtualGuests();
    if (monthly && !hourly) return account.GetMonthlyVirtualGuests();
    return account.GetVirtualGuests();
  }

  Status PauseInstance(std::int64_t id) override {
    return Done(VirtualGuestService.Id(id).Pause());
  }

  // Hard wins over soft: the soft call is made only for soft without hard, and giving neither flag
  // also cuts the power.
  Status PowerOffInstance(std::int64_t id, bool soft, bool hard) override {
    if (soft && !hard) return Done(VirtualGuestService.Id(id).PowerOffSoft());
    return Done(VirtualGuestService.Id(id).PowerOff());
  }

  Status PowerOnInstance(std::int64_t id) override {
    return Done(VirtualGuestService.Id(id).PowerOn());
  }

  Status RebootInstance(std::int64_t id, bool soft, bool hard) override {
    if (soft && hard) return {};
    if (soft) return Done(VirtualGuestService.Id(id).RebootSoft());
    if (hard) return Done(VirtualGuestService.Id(id).RebootHard());
    // Reached with neither flag set, which leaves the kind of reboot to the service.
    return Done(VirtualGuestService.Id(id).RebootDefault());
  }

  // An empty script address and an image id of 0 leave their fields unset in the configuration, so
  // they are not sent as values. The key list is always assigned and may be empty.
  Status ReloadInstance(std::int64_t id, const std::string& post_install_url,
                        const std::vector<int>& ssh_key_ids, int image_id) override {
    infra_api::datatypes::Container_Hardware_Server_Configuration config;
    if (!post_install_url.empty()) config.CustomProvisionScriptUri = post_install_url;
    config.SshKeyIds.assign(ssh_key_ids.begin(), ssh_key_ids.end());
    if (image_id != 0) config.ImageTemplateId = image_id;
    return Done(VirtualGuestService.Id(id).ReloadOperatingSystem(std::string("FORCE"), config));
  }

  Status RescueInstance(std::int64_t id) override {
    return Done(VirtualGuestService.Id(id).ExecuteRescueLayer());
  }

  Status ResumeInstance(std::int64_t id) override {
    return Done(VirtualGuestService.Id(id).Resume());
  }

  // The local guest is a service bound to the id, not a server record. A speed of 0 is passed on
  // here, although EditInstance treats it as no change.
  Status SetNetworkPortSpeed(std::int64_t id, bool public_interface, int speed) override {
    auto guest = VirtualGuestService.Id(id);
    if (public_interface) return Done(guest.SetPublicNetworkInterfaceSpeed(speed));
    return Done(guest.SetPrivateNetworkInterfaceSpeed(speed));
  }

  // Sends the string unsplit, even when it is empty; the test for an empty value is in
  // EditInstance.
  Status SetTags(std::int64_t id, const std::string& tags) override {
    return Done(VirtualGuestService.Id(id).SetTags(tags));
  }

  Status SetUserMetadata(std::int64_t id, const std::vector<std::string>& user_data) override {
    return Done(VirtualGuestService.Id(id).SetUserMetadata(user_data));
  }

  // Takes the same guest record as CreateInstance but asks for the order it would produce, and
  // returns that order instead of a server.
  Result<infra_api::datatypes::Container_Product_Order> VerifyInstanceCreation(
      const Virtual_Guest& guest) override {
    return VirtualGuestService.GenerateOrderTemplate(guest);
  }

  services::Virtual_Guest VirtualGuestService;
  services::Account AccountService;
  services::Product_Package PackageService;
  services::Product_Order OrderService;
  services::Virtual_DedicatedHost DedicatedHostService;

 private:
  // Used by InstanceIsReady alone. Both functions must be set, since calling an empty
  // std::function throws. A replacement Sleep has to move its Now forward, or the wait for an
  // unfinished server would not end.
  WaitClock clock_;
};

}  // namespace

// The concrete class is local to this source file, so callers hold it through the interface and
// own it; the virtual destructor makes deletion through that pointer valid.
std::unique_ptr<VirtualServerManager> NewVirtualServerManager(infra_api::session::Session& session,
                                                              WaitClock clock) {
  return std::make_unique<virtualServerManager>(session, std::move(clock));
}

}  // namespace zt::infra_plugin::managers
