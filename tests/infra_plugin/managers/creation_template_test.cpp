// The creation template of a virtual server: parameters, a template file and a liked server
// in their order, the rules of flavor, disks, components and security groups, and the
// required values, read back as the JSON the API receives.
#include <gtest/gtest.h>

#include "infra_api/session/session.h"
#include "infra_plugin/managers/virtual_server_manager.h"
#include "support/fake_infra_api.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "toolkit/json_record.h"

namespace zt::infra_plugin::managers {
namespace {

using infra_api::datatypes::Virtual_Guest;

// What every creation needs, as the flags give it.
CreationParameters Required() {
  // Test cases start from this complete set and change only what they are about, so a differing
  // result traces back to the changed member.
  CreationParameters p;
  p.Hostname = "web";
  p.Domain = "example.com";
  p.Cpu = 2;
  p.Memory = 4096;
  p.Datacenter = "dal10";
  p.Os = "ORVANE_LATEST";
  return p;
}
// The encoder writes keys alphabetically, and Cpu and Memory go out as startCpus and maxMemory.
// The outer braces are left off here because the loop that compares the cases adds them.
constexpr std::string_view kRequiredJson =
    R"("datacenter":{"name":"dal10"},"domain":"example.com","hostname":"web",)"
    R"("maxMemory":4096,"operatingSystemReferenceCode":"ORVANE_LATEST","startCpus":2)";

// The session points at the fake's REST endpoint and is filled in before the manager is made from
// it, so whatever the manager sends can be read back through platform_.
class CreationTemplateTest : public ::testing::Test {
 protected:
  CreationTemplateTest() : api_(platform_) {
    session_.Endpoint = api_.http_rest_endpoint();
    session_.UserName = "user";
    session_.APIKey = "key";
    manager_ = NewVirtualServerManager(session_);
  }

  // The template's JSON, or the failure's text.
  std::string Generate(const CreationParameters& parameters, Virtual_Guest guest = {}) {
    // The manager fills guest in place. Success and failure come back in the same string: an
    // encoded template begins with a brace and an error text does not, which is how the tests tell
    // them apart.
    auto made = manager_->GenerateInstanceCreationTemplate(guest, parameters);
    if (!made) return made.error().message();
    return *toolkit::EncodeJson(guest);
  }

  // Declaration order matters: api_ is constructed from platform_, so platform_ has to come first.
  // manager_ stands last and is therefore destroyed before the session and the fakes.
  zt::testing::FakePlatform platform_;
  zt::testing::FakeInfraApi api_;
  zt::testing::TempDir dir_;
  infra_api::session::Session session_;
  std::unique_ptr<VirtualServerManager> manager_;
};

TEST_F(CreationTemplateTest, ParametersSetTheirFields) {
  struct Case {
    std::string name;
    std::function<void(CreationParameters&)> change;
    std::string json;  // between the braces, or the failure
  } cases[] = {
      {"required only", [](CreationParameters&) {}, std::string(kRequiredJson)},
      {"flavor keeps cpu, memory and dedicated out",
       [](CreationParameters& p) {
         // Cpu 2 and Memory 4096 are still set by Required(), yet startCpus, maxMemory and the
         // dedicated flag are all missing from the expected JSON. The flavor name travels inside
         // supplementalCreateObjectOptions.
         p.Flavor = "B1_2X4X25";
         p.Dedicated = true;
       },
       R"("datacenter":{"name":"dal10"},"domain":"example.com","hostname":"web",)"
       R"("operatingSystemReferenceCode":"ORVANE_LATEST",)"
       R"("supplementalCreateObjectOptions":{"flavorKeyName":"B1_2X4X25"})"},
      {"image instead of os, billing, private and san",
       [](CreationParameters& p) {
         // With Os gone, the image alone has to satisfy the rule that one of the two is present.
         p.Os.reset();
         p.Image = "0a1b-guid";
         // An explicit false is sent, not dropped: hourlyBillingFlag and
         // dedicatedAccountHostOnlyFlag both appear as false, while the required-only case, which
         // leaves them unset, has neither key. San is inverted on the way, so true becomes
         // localDiskFlag false.
         p.Billing = false;
         p.Private = true;
         p.San = true;
         p.Dedicated = false;
       },
       R"("blockDeviceTemplateGroup":{"globalIdentifier":"0a1b-guid"},)"
       R"("datacenter":{"name":"dal10"},"dedicatedAccountHostOnlyFlag":false,)"
       R"("domain":"example.com","hostname":"web","hourlyBillingFlag":false,)"
       R"("localDiskFlag":false,"maxMemory":4096,"privateNetworkOnlyFlag":true,"startCpus":2)"},
      {"four SAN disks skip device 1",
       [](CreationParameters& p) {
         p.San = true;
         // The first disk takes device 0 and each later one its index plus one: 25 goes to 0, 100
         // to 2, 200 to 3 and 300 to 4.
         p.Disks = std::vector<int>{25, 100, 200, 300};
       },
       R"("blockDevices":[{"device":"0","diskImage":{"capacity":25}},)"
       R"({"device":"2","diskImage":{"capacity":100}},{"device":"3","diskImage":{"capacity":200}},)"
       R"({"device":"4","diskImage":{"capacity":300}}],"datacenter":{"name":"dal10"},)"
       R"("domain":"example.com","hostname":"web","localDiskFlag":false,"maxMemory":4096,)"
       R"("operatingSystemReferenceCode":"ORVANE_LATEST","startCpus":2)"},
      {"three local disks",
       [](CreationParameters& p) {
         // San is unset here, so the limit for local disks applies: three entries are refused for
         // their count, whatever their sizes.
         p.Disks = std::vector<int>{1, 2, 3};
       },
       "Incorrect Usage: Local disk number cannot excceed two."},
      {"six SAN disks",
       [](CreationParameters& p) {
         p.San = true;
         // One more than the five disks SAN allows. Five are accepted, as the template file test
         // shows.
         p.Disks = std::vector<int>{1, 2, 3, 4, 5, 6};
       },
       "Incorrect Usage: San disk number cannot excceed five."},
      {"postURL wins over i, keys and speed",
       [](CreationParameters& p) {
         p.PostInstall = "https://example.com/i.sh";
         // Both script addresses are set, and only this one may reach postInstallScriptUri.
         p.PostURL = "https://example.com/post.sh";
         p.SshKeys = std::vector<int>{7, 8};
         // A single speed becomes a networkComponents list with one entry. HostId and UserData are
         // wrapped likewise, as an object with an id and a list with one value.
         p.Network = 100;
         p.HostId = 55;
         p.UserData = "hello";
       },
       std::string(R"("datacenter":{"name":"dal10"},"dedicatedHost":{"id":55},)") +
           R"("domain":"example.com","hostname":"web","maxMemory":4096,)"
           R"("networkComponents":[{"maxSpeed":100}],)"
           R"("operatingSystemReferenceCode":"ORVANE_LATEST",)"
           R"("postInstallScriptUri":"https://example.com/post.sh",)"
           R"("sshKeys":[{"id":7},{"id":8}],"startCpus":2,"userData":[{"value":"hello"}])"},
      {"a VLAN and groups share one component; groups alone make one",
       [](CreationParameters& p) {
         // VLAN 413 and groups 1 and 2 have to end up in the same primaryNetworkComponent, neither
         // overwriting the other. Private group 3 has no VLAN beside it, so the backend component
         // is created for the group alone.
         p.VlanPublic = 413;
         p.PublicSecurityGroups = std::vector<int>{1, 2};
         p.PrivateSecurityGroups = std::vector<int>{3};
       },
       R"("datacenter":{"name":"dal10"},"domain":"example.com","hostname":"web",)"
       R"("maxMemory":4096,"operatingSystemReferenceCode":"ORVANE_LATEST",)"
       R"("primaryBackendNetworkComponent":{"securityGroupBindings":[{"securityGroup":{"id":3}}]},)"
       R"("primaryNetworkComponent":{"networkVlan":{"id":413},"securityGroupBindings":)"
       R"([{"securityGroup":{"id":1}},{"securityGroup":{"id":2}}]},"startCpus":2)"},
      {"nothing at all", [](CreationParameters& p) { p = {}; },
       "Incorrect Usage: [-H|--hostname] is required."},
      {"no domain", [](CreationParameters& p) { p.Domain.reset(); },
       "Incorrect Usage: [-D|--domain] is required."},
      {"no cpu", [](CreationParameters& p) { p.Cpu.reset(); },
       "Incorrect Usage: either [-c|--cpu] or [--flavor] is required."},
      {"no memory", [](CreationParameters& p) { p.Memory.reset(); },
       "Incorrect Usage: either [-m|--memory] or [--flavor] is required."},
      {"no datacenter", [](CreationParameters& p) { p.Datacenter.reset(); },
       "Incorrect Usage: [--datacenter] is required."},
      {"no os nor image", [](CreationParameters& p) { p.Os.reset(); },
       "Incorrect Usage: either [-o|--os] or [--image] is required."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy per case keeps changes from leaking into the next one. The case that empties
    // everything expects only the hostname message, so the check reports the first missing value
    // and not a list.
    CreationParameters p = Required();
    c.change(p);
    std::string got = Generate(p);
    // The expected text itself decides how it is compared: an error is matched whole, anything
    // else gets its braces back first.
    if (c.json.starts_with("Incorrect Usage")) {
      EXPECT_EQ(got, c.json);
    } else {
      EXPECT_EQ(got, "{" + c.json + "}");
    }
  }
  // No case names a liked server, so neither building a template nor refusing one may contact the
  // API.
  EXPECT_TRUE(platform_.Requests().empty());
}

TEST_F(CreationTemplateTest, AFileIsReadFirstAndTheParametersWin) {
  CreationParameters p;
  // Only Template is set, so the required values must be checked after the file has been merged
  // in. The file's unknownKey is ignored without an error and does not show up in the result.
  p.Template = dir_.Write("vs.json", R"({"hostname":"file","domain":"example.org","startCpus":1,)"
                                     R"("maxMemory":1024,"datacenter":{"name":"ams01"},)"
                                     R"("operatingSystemReferenceCode":"CALVIX_7","localDiskFlag":)"
                                     R"(false,"unknownKey":1,"primaryNetworkComponent":)"
                                     R"({"maxSpeed":1000,"networkVlan":{"id":1}}})");
  // The file alone is enough.
  EXPECT_EQ(Generate(p),
            R"({"datacenter":{"name":"ams01"},"domain":"example.org","hostname":"file",)"
            R"("localDiskFlag":false,"maxMemory":1024,"operatingSystemReferenceCode":"CALVIX_7",)"
            R"("primaryNetworkComponent":{"maxSpeed":1000,"networkVlan":{"id":1}},"startCpus":1})");
  // Its SAN flag allows five disks; a VLAN replaces its whole primary component.
  p.Hostname = "flag";
  // San is not given as a parameter. Without the file's localDiskFlag false, five disks would
  // break the local limit of two.
  p.Disks = std::vector<int>{1, 2, 3, 4, 5};
  p.VlanPublic = 2;
  std::string got = Generate(p);
  EXPECT_NE(got.find(R"("hostname":"flag")"), std::string::npos) << got;
  // The bracket closing the list right after device 5 shows that it is the last disk; device 1 is
  // skipped, so the fifth disk gets number 5.
  EXPECT_NE(got.find(R"({"device":"5","diskImage":{"capacity":5}}])"), std::string::npos) << got;
  // The braces closing directly after the VLAN show that the file's maxSpeed 1000 is gone along
  // with its VLAN 1.
  EXPECT_NE(got.find(R"("primaryNetworkComponent":{"networkVlan":{"id":2}})"), std::string::npos)
      << got;

  struct Bad {
    std::string path;
    // Compared as the whole message, not as a prefix. Empty means that the case must fail but its
    // wording is not pinned.
    std::string starts;
  } bad[] = {
      {dir_.Path("missing.json"),
       "Incorrect Usage: Template file: " + dir_.Path("missing.json") + " does not exist."},
      {dir_.Write("broken.json", "{\"hostname\":"), ""},
      {dir_.Write("typed.json", R"({"startCpus":"two"})"), ""},
      {dir_.path(), ""},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.path);
    // All required values are present, so a failure can come only from the template path: a
    // missing file, cut-off JSON, a text where a number belongs, or a directory.
    CreationParameters q = Required();
    q.Template = b.path;
    std::string failure = Generate(q);
    EXPECT_FALSE(failure.starts_with("{")) << failure;
    if (!b.starts.empty()) {
      EXPECT_EQ(failure, b.starts);
    }
  }
}

TEST_F(CreationTemplateTest, ALikedServerReplacesItsFieldsAlsoWhenItHasNone) {
  // maxCpu 4 has to come out as startCpus 4, and of the two network components only the first
  // one's speed, 1000, is kept. The server's own id must not be carried into the new template.
  api_.Rest("GET", "Skarneth_Virtual_Guest/77.json",
            {200, R"({"id":77,"hostname":"liked","domain":"example.net","maxCpu":4,)"
                  R"("maxMemory":8192,"datacenter":{"name":"dal09"},"hourlyBillingFlag":false,)"
                  R"("operatingSystemReferenceCode":"DEBIAN_LATEST",)"
                  R"("networkComponents":[{"maxSpeed":1000},{"maxSpeed":10}]})"});
  CreationParameters p;
  // Server 77 has neither of the first two fields, and the expected JSON lacks them too: a value
  // the server does not have clears the one from the file. The file's id disappears as well.
  p.Template = dir_.Write("vs.json", R"({"postInstallScriptUri":"https://example.com/old.sh",)"
                                     R"("privateNetworkOnlyFlag":true,"id":5})");
  p.Like = 77;
  // The server says false and the result says true, so parameters are applied after the liked
  // server.
  p.Billing = true;
  EXPECT_EQ(Generate(p),
            R"({"datacenter":{"name":"dal09"},"domain":"example.net","hostname":"liked",)"
            R"("hourlyBillingFlag":true,"maxMemory":8192,"networkComponents":[{"maxSpeed":1000}],)"
            R"("operatingSystemReferenceCode":"DEBIAN_LATEST","startCpus":4})");
  auto requests = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Virtual_Guest/77.json");
  ASSERT_EQ(requests.size(), 1u);
  // The reply above is fixed, so it would not reveal a field missing from the mask. This
  // comparison does: a field newly copied from the liked server has to be added to the mask too.
  EXPECT_EQ(requests[0].Query("objectMask"),
            "mask[id, hostname, domain, datacenter.name, maxCpu, maxMemory, hourlyBillingFlag, "
            "localDiskFlag, dedicatedAccountHostOnlyFlag, privateNetworkOnlyFlag, "
            "postInstallScriptUri, userData, networkComponents[maxSpeed], "
            "operatingSystemReferenceCode]");

  // A later key sets the URL again; a server without components leaves none.
  api_.Rest("GET", "Skarneth_Virtual_Guest/78.json",
            {200, R"({"hostname":"bare","domain":"example.net","maxCpu":1,"maxMemory":1024,)"
                  R"("datacenter":{"name":"dal09"},"operatingSystemReferenceCode":"X"})"});
  // p keeps the template file and Billing from the first half, so old.sh is again read from the
  // file before server 78 clears it.
  p.Like = 78;
  p.PostInstall = "https://example.com/new.sh";
  std::string got = Generate(p);
  EXPECT_NE(got.find(R"("postInstallScriptUri":"https://example.com/new.sh")"), std::string::npos);
  EXPECT_EQ(got.find("networkComponents"), std::string::npos) << got;

  // The API's own error text has to reach the caller when the liked server cannot be read.
  api_.Rest("GET", "Skarneth_Virtual_Guest/79.json", {404, R"({"error":"no such server"})"});
  p.Like = 79;
  EXPECT_NE(Generate(p).find("no such server"), std::string::npos);
}

}  // namespace
}  // namespace zt::infra_plugin::managers
