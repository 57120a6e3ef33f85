/*
 * Turns virtual server operations into API calls: reads, power actions, edits, listings, and
 * orders for dedicated hosts and upgrades. Free functions pick disks and prices out of fetched
 * records without touching the network, and the manager class fetches those records, hands them
 * over and sends the result on. Reads of a single server go through GetInstance with a mask suited
 * to the task, so a mask and the code that reads its fields must change together. Creation runs in
 * two steps: GenerateInstanceCreationTemplate fills and checks a record, then CreateInstance or
 * VerifyInstanceCreation sends it. The injected clock serves the readiness wait and the upgrade's
 * maintenance window.
 */
#include "infra_plugin/managers/virtual_server_manager.h"

#include <algorithm>
#include <thread>

#include "infra_api/datatypes/records/Container_Hardware_Server_Configuration.h"
#include "infra_api/datatypes/records/Container_Product_Order_Property.h"
#include "infra_api/datatypes/records/Container_Product_Order_Virtual_DedicatedHost.h"
#include "infra_api/datatypes/records/Container_Product_Order_Virtual_Guest_Upgrade.h"
#include "infra_api/datatypes/records/Hardware.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Component.h"
#include "infra_api/datatypes/records/Product_Item_Category.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_api/datatypes/records/Product_Package.h"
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
#include "infra_plugin/managers/creation_template.h"
#include "infra_plugin/managers/kit.h"
#include "infra_plugin/managers/order_package.h"
#include "platform/files.h"
#include "toolkit/clock_time.h"
#include "toolkit/number.h"

namespace zt::infra_plugin::managers {

// EditInstance reads the server with this mask and sends the same record back, so a field added or
// removed here also changes what an edit of the host name or domain submits. The header declares
// it extern, which gives this const its external linkage.
const std::string_view kDefaultInstanceMask =
    "id, globalIdentifier, hostname, hourlyBillingFlag, domain, fullyQualifiedDomainName, "
    "status.name, powerState.name, activeTransaction, datacenter.name, account.id, maxCpu, "
    "maxMemory, primaryIpAddress, primaryBackendIpAddress, privateNetworkOnlyFlag, "
    "dedicatedAccountHostOnlyFlag, createDate, modifyDate, "
    "billingItem[orderItem[id,order.userRecord[username]], recurringFee], notes, "
    "tagReferences.tag.name";

// Works purely on the fields the caller fetched: an absent metadata flag counts as false, and a
// device without a disk image passes the metadata and swap tests and is judged by its mount type
// and number alone.
std::vector<infra_api::datatypes::Virtual_Guest_Block_Device> getDisks(
    const infra_api::datatypes::Virtual_Guest& guest, bool all) {
  std::vector<infra_api::datatypes::Virtual_Guest_Block_Device> disks;
  for (const auto& device : guest.BlockDevices) {
    const auto& image = device.DiskImage;
    if (image && image->MetadataFlag.value_or(false)) continue;
    if (image && image->Type && image->Type->KeyName == "SWAP") continue;
    // This test stands apart from the image tests, so a CD drive is dropped even when no disk
    // image is attached to it.
    if (device.MountType == "CD") continue;
    // Without --all only the boot disk; a device without its number is not it.
    if (!all && device.Device != "0") continue;
    disks.push_back(device);
  }
  return disks;
}

// Walks items, then their prices, then the categories of each price, and returns at the first full
// match, so the order of the reply decides between equal candidates. A matching price without an
// id is passed over and the search goes on.
std::int64_t getPriceIdForUpgrade(const std::vector<infra_api::datatypes::Product_Item>& items,
                                  std::string_view option, int value, bool public_cores) {
  // Capacities are floating point, so both sides are compared as whole-number text: a capacity of
  // 4.0 is formatted as "4" and matches the value 4.
  std::string wanted = std::to_string(value);
  for (const auto& item : items) {
    std::string description = item.Description.value_or("");
    // The description is the one mark used here to tell private cores from public ones. An item
    // without a description therefore counts as public.
    bool private_item = description.starts_with("Private");
    for (const auto& price : item.Prices) {
      // Only prices valid in every location.
      if (price.LocationGroupId) continue;
      for (const auto& category : price.Categories) {
        if (!item.Capacity || category.CategoryCode != option) continue;
        if (toolkit::FormatFloat(item.Capacity->value, 'f', 0) != wanted) continue;
        // For cores the two flags must differ: public_cores true takes an item not marked Private,
        // and public_cores false takes one that is. For port speed the word "Public" may stand
        // anywhere in the description, while memory and other options need no further test.
        bool take = option == "guest_core"   ? public_cores != private_item
                    : option == "port_speed" ? description.find("Public") != std::string::npos
                                             : true;
        if (take && price.Id) return *price.Id;
      }
    }
  }
  return -1;
}

// Several items may share the key name, so the search continues through later items when the
// prices of one do not qualify. A qualifying price that came without an id yields 0 and still
// counts as success; the error is kept for finding no price at all.
Result<std::int64_t> GetDedicatedHostPriceId(
    const std::vector<infra_api::datatypes::Product_Item>& items, std::string_view size,
    bool hourly, const infra_api::datatypes::Location_Region& region) {
  for (const auto& item : items) {
    if (item.KeyName != size) continue;
    for (const auto& price : item.Prices) {
      // A fee of zero is a price too; only its absence rules the price out.
      bool qualifies =
          hourly ? price.HourlyRecurringFee.has_value() : price.RecurringFee.has_value();
      if (qualifies && matchesLocation(price, region)) return price.Id.value_or(0);
    }
  }
  return Fail(i18n::T("Could not find valid price for dedicated host with size= {{.KeyName}}",
                      {{"KeyName", std::string(size)}}));
}

// Two members are given, so Wall keeps its default initializer, the system clock. The wait uses
// the steady clock because a change of the system time must not lengthen or shorten it.
WaitClock SystemWaitClock() {
  return {[] { return std::chrono::steady_clock::now(); },
          [](std::chrono::steady_clock::duration pause) { std::this_thread::sleep_for(pause); }};
}

namespace {

namespace datatypes = infra_api::datatypes;
namespace services = infra_api::services;
using Receipt = datatypes::Container_Product_Order_Receipt;

// Item key names and prices feed GetDedicatedHostPriceId, and the regions are there for resolving
// the data center to a region. Dropping keyName would leave no item to match the requested size.
constexpr std::string_view kDedicatedHostPackageMask =
    "items[keyName,capacity,description,attributes[id,attributeTypeKeyName],itemCategory[id,"
    "categoryCode],softwareDescription[id,referenceCode,longDescription],prices],activePresets,"
    "regions[location[location[priceGroups]]]";
namespace filter = infra_api::filter;
using i18n::T;
using infra_api::datatypes::Virtual_Guest;

// Covers what InstanceIsReady inspects. Without provisionDate, for example, a finished server
// would look unprovisioned and the wait would run to its deadline.
constexpr std::string_view kReadyMask =
    "id, lastOperatingSystemReload[id,modifyDate], activeTransaction[id,transactionStatus.name], "
    "provisionDate, powerState.keyName";

// Must name each field GetLikedInstance copies. The copy is unconditional, so a field left out of
// this mask would arrive absent and erase the value already in the template.
constexpr std::string_view kLikedMask =
    "id, hostname, domain, datacenter.name, maxCpu, maxMemory, hourlyBillingFlag, localDiskFlag, "
    "dedicatedAccountHostOnlyFlag, privateNetworkOnlyFlag, postInstallScriptUri, userData, "
    "networkComponents[maxSpeed], operatingSystemReferenceCode";

// Operations reuse one another through the overrides: GetInstance backs the capture, edit, copy
// and readiness operations, and EditInstance applies its changes through SetUserMetadata, SetTags
// and SetNetworkPortSpeed.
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

  // The server is read first because the archive call needs the disk records themselves. A failed
  // read ends the operation before any image is started.
  Result<infra_api::datatypes::Provisioning_Version1_Transaction> CaptureImage(
      std::int64_t id, const std::string& image_name, const std::string& note, bool all) override {
    // The nested fields are the ones getDisks tests. Without metadataFlag or the type's keyName,
    // metadata and swap disks would pass as ordinary ones when `all` is set.
    auto guest = GetInstance(
        id, "id,blockDevices[id,device,mountType,diskImage[id,metadataFlag,type[keyName]]]");
    if (!guest) return Fail(guest.error());
    auto disks = getDisks(*guest, all);
    return VirtualGuestService.Id(id).CreateArchiveTransaction(image_name, disks, note);
  }

  // Resolves package, region and price in that order, each step needing the result before it, and
  // places the order only when all three were found. A failure on the way returns its error with
  // nothing ordered.
  Result<Receipt> CreateDedicatedHost(const std::string& size, const std::string& hostname,
                                      const std::string& domain, const std::string& datacenter,
                                      const std::string& billing, std::int64_t router_id) override {
    filter::Filters filters = filter::New();
    filters.push_back(filter::Path("keyName").Eq(std::string("DEDICATED_HOST")));
    auto packages =
        PackageService.Mask(kDedicatedHostPackageMask).Filter(filters.Build()).GetAllObjects();
    if (!packages) return Fail(packages.error());
    // Exactly one package is accepted: with two or more there would be no basis for choosing, so
    // that fails just as an empty reply does.
    if (packages->size() != 1) return Fail(T("Ordering package is not found"));
    const auto& package = packages->front();
    // Any text other than "hourly" selects monthly billing. The same flag picks the fee that is
    // tested and the pricing of the order, so the two cannot disagree.
    bool hourly = billing == "hourly";
    auto region = GetLocation(package, datacenter);
    if (!region) return Fail(region.error());
    auto price_id = GetDedicatedHostPriceId(package.Items, size, hourly, *region);
    if (!price_id) return Fail(price_id.error());

    datatypes::Container_Product_Order_Virtual_DedicatedHost order;
    order.ComplexType =
        std::string(datatypes::Container_Product_Order_Virtual_DedicatedHost::kApiTypeName);
    order.PackageId = package.Id;
    // The order carries the key name of the region, not the data center name the caller passed. A
    // region without one leaves the location unset.
    if (region->Keyname) order.Location = *region->Keyname;
    order.Prices.emplace_back().Id = *price_id;
    order.UseHourlyPricing = hourly;
    auto& host = order.Hardware.emplace_back();
    host.Hostname = hostname;
    host.Domain = domain;
    // The router is nested under the host's backend network component, and emplace creates both
    // optional records on the way to the id.
    host.PrimaryBackendNetworkComponent.emplace().Router.emplace().Id = router_id;
    return OrderService.PlaceOrder(datatypes::Value(&order), false);
  }

  // The query runs on the account, so the paths start at its dedicatedHosts property. Conditions
  // are added side by side, and a host has to meet those that were given.
  Result<std::vector<datatypes::Virtual_DedicatedHost>> ListDedicatedHost(
      const std::string& name, const std::string& datacenter, const std::string& owner,
      int order_id) override {
    filter::Filters filters = filter::New();
    if (!name.empty()) filters.push_back(filter::Path("dedicatedHosts.name").Eq(name));
    if (!datacenter.empty()) {
      filters.push_back(filter::Path("dedicatedHosts.datacenter.name").Eq(datacenter));
    }
    if (!owner.empty()) {
      filters.push_back(
          filter::Path("dedicatedHosts.billingItem.orderItem.order.userRecord.username").Eq(owner));
    }
    if (order_id != 0) {
      filters.push_back(filter::Path("dedicatedHosts.billingItem.orderItem.order.id").Eq(order_id));
    }
    return AccountService
        .Mask(
            "id,name,createDate,cpuCount,diskCapacity,memoryCapacity,guestCount,datacenter,"
            "backendRouter,allocationStatus")
        .Filter(filters.Build())
        .GetDedicatedHosts();
  }

  Result<Virtual_Guest> CreateInstance(const Virtual_Guest& guest) override {
    return VirtualGuestService.CreateObject(guest);
  }

  // Succeeded and Messages are parallel lists: entry n of one belongs to entry n of the other,
  // which is why the lambdas below push to both. A failed change is recorded and the next one is
  // still tried, so a mixed outcome is normal.
  EditResults EditInstance(std::int64_t id, const std::string& hostname, const std::string& domain,
                           const std::string& user_data, const std::optional<std::string>& tags,
                           int public_speed, int private_speed) override {
    EditResults results;
    i18n::Fields fields{{"VsId", id}};
    auto succeeded = [&](std::string_view message) {
      results.Succeeded.push_back(true);
      results.Messages.push_back(T(message, fields));
    };
    // The failure texts end in a line break, so the error's own message lands on a line below.
    auto failed = [&](std::string_view message, const Error& error) {
      results.Succeeded.push_back(false);
      results.Messages.push_back(T(message, fields) + error.message());
    };
    auto report = [&](const Status& done, std::string_view failure, std::string_view success) {
      done ? succeeded(success) : failed(failure, done.error());
    };
    // Host name and domain share one read and one write. Success adds an entry for each of the two
    // that was given, whereas a failed write adds a single entry for both.
    if (!hostname.empty() || !domain.empty()) {
      auto guest = GetInstance(id, "");
      // This leaves the method at once, so user data, tags and port speeds are not attempted after
      // a failed read.
      if (!guest) return {{false}, {guest.error().message()}};
      if (!hostname.empty()) guest->Hostname = hostname;
      if (!domain.empty()) guest->Domain = domain;
      // The whole record goes back, as the default mask read it.
      if (auto edited = Done(VirtualGuestService.Id(id).EditObject(*guest)); !edited) {
        failed("Failed to update the hostname/domain of virtual server instance: {{.VsId}}.\n",
               edited.error());
      } else {
        if (!hostname.empty())
          succeeded("The hostname of virtual server instance: {{.VsId}} was updated.");
        if (!domain.empty())
          succeeded("The domain of virtual server instance: {{.VsId}} was updated.");
      }
    }
    if (!user_data.empty()) {
      // The metadata call takes a list of texts, so the user data goes out as its one element.
      report(SetUserMetadata(id, {user_data}),
             "Failed to update the user data of virtual server instance: {{.VsId}}.\n",
             "The user data of virtual server instance: {{.VsId}} was updated.");
    }
    if (tags) {
      report(SetTags(id, *tags),
             "Failed to update the tags of virtual server instance: {{.VsId}}.\n",
             "The tags of virtual server instance: {{.VsId}} was updated.");
    }
    // Zero means the speed was not asked for, so a speed of 0 cannot be requested through this
    // method; SetNetworkPortSpeed itself passes on whatever it gets.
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

  // Later sources overwrite earlier ones, so the order of the steps is the precedence: file, then
  // liked server, then parameters. Required values are checked last because any of the three may
  // supply them.
  Status GenerateInstanceCreationTemplate(Virtual_Guest& guest,
                                          const CreationParameters& parameters) override {
    if (parameters.Template) {
      // Tested before reading so that a wrong path gives a usage message naming the file.
      if (!platform::PathExists(*parameters.Template)) {
        return Fail(T("Incorrect Usage: Template file: {{.Location}} does not exist.",
                      {{"Location", *parameters.Template}}));
      }
      if (auto read = getParamsFromTemplate(guest, *parameters.Template); !read) return read;
    }
    if (parameters.Like) {
      if (auto liked = GetLikedInstance(guest, *parameters.Like); !liked) return liked;
    }
    if (auto applied = ApplyCreationParameters(guest, parameters); !applied) return applied;
    return CheckRequiredCreationValues(guest);
  }

  Result<datatypes::Container_Virtual_Guest_Configuration> GetCreateOptions() override {
    return VirtualGuestService.GetCreateObjectOptions();
  }

  Result<infra_api::datatypes::Virtual_DedicatedHost> GetDedicatedHost(std::int64_t id) override {
    return DedicatedHostService.Id(id).GetObject();
  }

  // An empty mask is replaced, not sent, so a caller that wants few fields has to name them.
  Result<Virtual_Guest> GetInstance(std::int64_t id, std::string_view mask) override {
    if (mask.empty()) mask = kDefaultInstanceMask;
    return VirtualGuestService.Id(id).Mask(mask).GetObject();
  }

  // Nothing in `guest` changes when the read fails. After a successful read the values are
  // assigned without a test for presence, so a template's value gives way even to an absent one.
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
    // A fetched server reports its cores as MaxCpu, while the creation record asks for them in
    // StartCpus.
    guest.StartCpus = liked->MaxCpu;
    // A server without a network component leaves the template without one.
    guest.NetworkComponents.clear();
    if (!liked->NetworkComponents.empty()) {
      // One component is enough to carry the port speed, which is all the mask fetches of it.
      guest.NetworkComponents.push_back(liked->NetworkComponents.front());
    }
    // The record describes a server still to be created, so an id set earlier, for example by the
    // template file, must not stay.
    guest.Id.reset();
    return {};
  }

  // Polls until the server is provisioned and not reloading, then judges its power state and
  // reachability once. A halted, paused or unreachable server is reported straight away rather
  // than waited for, and a failed read ends the wait too.
  ReadyCheck InstanceIsReady(std::int64_t id,
                             std::chrono::steady_clock::time_point until) override {
    i18n::Fields fields{{"Id", id}};
    for (;;) {
      auto guest = GetInstance(id, kReadyMask);
      if (!guest) return {{false, T("Failed to get this virtual guest instance.")}, guest.error()};
      // A reload is under way when the active transaction is the one that began the last reload.
      // With transaction 7 and last reload 7 the loop waits; with transaction 9 and last reload 7
      // some other work is running, which does not hold up the check.
      bool reloading = guest->ActiveTransaction && guest->LastOperatingSystemReload &&
                       guest->ActiveTransaction->Id == guest->LastOperatingSystemReload->Id;
      if (guest->ProvisionDate && !reloading) {
        // An unknown power state becomes an empty text, matches neither name below and leaves the
        // decision to the ping.
        std::string power = guest->PowerState && guest->PowerState->KeyName
                                ? *guest->PowerState->KeyName
                                : std::string();
        if (power == "HALTED") {
          return {{false, T("Virtual guest instance {{.Id}} is power off.", fields)}, {}};
        }
        if (power == "PAUSED") {
          return {{false, T("Virtual guest instance {{.Id}} is paused.", fields)}, {}};
        }
        auto pingable = VirtualGuestService.Id(id).IsPingable();
        if (!pingable) {
          return {{false, T("Failed to reach virtual guest instance {{.Id}}.", fields)},
                  pingable.error()};
        }
        if (*pingable) return {{true, ""}, {}};
        return {{false, T("Virtual guest instance {{.Id}} is not reachable.", fields)}, {}};
      }
      // The time is checked after the read, so a deadline already past still gets one full check
      // of the server.
      auto now = clock_.Now();
      if (now >= until) {  // no time left to wait
        return {{false, T("Virtual guest instance {{.Id}} is loading operating system.", fields)},
                {}};
      }
      // The pause is cut to the time left: with 300 ms remaining it sleeps 300 ms, not a second,
      // and then makes a last check at about the deadline. The explicit duration type lets min
      // compare seconds with the clock's finer unit.
      clock_.Sleep(
          std::min<std::chrono::steady_clock::duration>(std::chrono::seconds(1), until - now));
    }
  }

  // Builds the filter from the arguments that carry a value: empty texts, zeros and an empty tag
  // list add no condition.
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
      // The filter takes its own value type, so the names are converted first. They form one
      // condition on a list of names instead of one condition per tag.
      std::vector<filter::Value> names(tags.begin(), tags.end());
      filters.push_back(filter::Path("virtualGuests.tagReferences.tag.name").In(names));
    }
    auto account = AccountService.Mask(kDefaultInstanceMask).Filter(filters.Build());
    // A single flag narrows the listing to that billing type. Both flags together, or neither,
    // mean no restriction and use the general call.
    if (hourly && !monthly) return account.GetHourlyVirtualGuests();
    if (monthly && !hourly) return account.GetMonthlyVirtualGuests();
    return account.GetVirtualGuests();
  }

  Status PauseInstance(std::int64_t id) override {
    return Done(VirtualGuestService.Id(id).Pause());
  }

  // A soft power-off needs `soft` alone. With both flags, or with none, the plain PowerOff is
  // sent.
  Status PowerOffInstance(std::int64_t id, bool soft, bool hard) override {
    if (soft && !hard) return Done(VirtualGuestService.Id(id).PowerOffSoft());
    return Done(VirtualGuestService.Id(id).PowerOff());
  }

  Status PowerOnInstance(std::int64_t id) override {
    return Done(VirtualGuestService.Id(id).PowerOn());
  }

  // With neither flag the API's default reboot is used. Both flags at once make no call and return
  // success, unlike PowerOffInstance, where `hard` prevails.
  Status RebootInstance(std::int64_t id, bool soft, bool hard) override {
    if (soft && hard) return {};
    if (soft) return Done(VirtualGuestService.Id(id).RebootSoft());
    if (hard) return Done(VirtualGuestService.Id(id).RebootHard());
    return Done(VirtualGuestService.Id(id).RebootDefault());
  }

  // An empty URL and an image id of 0 leave their fields unset, so they are absent from the
  // configuration instead of being sent as empty values. The key list replaces whatever the new
  // configuration holds, also when it is empty.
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

  // `guest` is the service already bound to the id, so either branch acts on the same server.
  Status SetNetworkPortSpeed(std::int64_t id, bool public_interface, int speed) override {
    auto guest = VirtualGuestService.Id(id);
    if (public_interface) return Done(guest.SetPublicNetworkInterfaceSpeed(speed));
    return Done(guest.SetPrivateNetworkInterfaceSpeed(speed));
  }

  Status SetTags(std::int64_t id, const std::string& tags) override {
    return Done(VirtualGuestService.Id(id).SetTags(tags));
  }

  Status SetUserMetadata(std::int64_t id, const std::vector<std::string>& user_data) override {
    return Done(VirtualGuestService.Id(id).SetUserMetadata(user_data));
  }

  // Gathers the requested options, finds the package and its items, prices each option and places
  // a single order for them together. One option without a price fails the whole upgrade, so a
  // partial order is never placed.
  Result<Receipt> UpgradeInstance(std::int64_t id, int cpu, int memory, int network,
                                  bool private_cores) override {
    // Looked up in this order, so the first option without a price is the one named.
    std::vector<std::pair<std::string, int>> options;
    if (cpu != 0) options.emplace_back("guest_core", cpu);
    // Prices are listed in GB while the caller gives MB: 8192 becomes 8, the capacity
    // getPriceIdForUpgrade then looks for. The division is whole-number and drops any remainder.
    if (memory != 0) options.emplace_back("ram", memory / 1024);
    if (network != 0) options.emplace_back("port_speed", network);

    filter::Filters filters = filter::New();
    filters.push_back(filter::Path("type.keyName").Eq(std::string("VIRTUAL_SERVER_INSTANCE")));
    auto packages = PackageService.Mask("id,name,description,isActive,type.keyName")
                        .Filter(filters.Build())
                        .GetAllObjects();
    if (!packages) return Fail(packages.error());
    if (packages->empty()) {
      return Fail(T("No package found for type: {{.PackageType}}.",
                    {{"PackageType", "VIRTUAL_SERVER_INSTANCE"}}));
    }
    // The first package of the type is used when several come back.
    std::int64_t package_id = packages->front().Id.value_or(0);
    // locationGroupId has to be in the mask: getPriceIdForUpgrade takes its absence to mean a
    // price valid everywhere, so leaving it out would let location-bound prices through.
    auto items = PackageService.Id(package_id)
                     .Mask("description,capacity,prices[id,locationGroupId,categories]")
                     .GetItems();
    if (!items) return Fail(items.error());

    datatypes::Container_Product_Order_Virtual_Guest_Upgrade order;
    for (const auto& [code, value] : options) {
      // The flag is inverted here: this method takes private cores, the price search takes public
      // ones. It matters for the guest_core option alone.
      std::int64_t price_id = getPriceIdForUpgrade(*items, code, value, !private_cores);
      if (price_id == -1) {
        return Fail(T("Unable to find {{.Option}} option with value {{.Value}}.",
                      {{"Option", code}, {"Value", value}}));
      }
      order.Prices.emplace_back().Id = price_id;
    }
    // Reached with no prices when cpu, memory and network were all 0, since an option lacking a
    // price has already returned above.
    if (order.Prices.empty()) return Fail(T("Unable to find price for upgrade."));
    order.ComplexType =
        std::string(datatypes::Container_Product_Order_Virtual_Guest_Upgrade::kApiTypeName);
    order.PackageId = package_id;
    auto& window = order.Properties.emplace_back();
    window.Name = "MAINTENANCE_WINDOW";
    // The window is set to the current time. It comes from the wall clock because a steady clock
    // has no calendar date to format.
    window.Value = toolkit::FormatRFC3339(toolkit::TimeFromSystemClock(clock_.Wall()));
    // The id alone ties the order to the existing server; the prices say what changes.
    order.VirtualGuests.emplace_back().Id = id;
    return OrderService.PlaceOrder(datatypes::Value(&order), false);
  }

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
  // InstanceIsReady uses Now and Sleep, and UpgradeInstance uses Wall, so a replacement given to
  // the constructor controls both the wait and the order's timestamp.
  WaitClock clock_;
};

}  // namespace

// The concrete class is local to this source file, so callers obtain it here and hold it through
// the interface, whose virtual destructor makes deletion through the base pointer correct.
std::unique_ptr<VirtualServerManager> NewVirtualServerManager(infra_api::session::Session& session,
                                                              WaitClock clock) {
  return std::make_unique<virtualServerManager>(session, std::move(clock));
}

}  // namespace zt::infra_plugin::managers
