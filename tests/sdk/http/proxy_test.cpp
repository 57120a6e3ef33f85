#include "sdk/http/proxy.h"

#include <gtest/gtest.h>
#include <netdb.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "sdk/http/http_fixture.h"
#include "support/temp_dir.h"

namespace zt::sdk::http {
namespace {

using testing::Get;
using zt::testing::FakePlatform;
using zt::testing::FakePlatformOptions;
using zt::testing::FakeResponse;

TEST(ProxyForUrl, FollowsTheEnvironmentRules) {
  struct Case {
    std::string url;
    ProxySettings settings;
    std::string proxy;
  };
  const ProxySettings both{"http://web-proxy:3128", "https://secure-proxy:443", ""};
  const std::vector<Case> cases = {
      {"http://api.example.com/v2", both, "http://web-proxy:3128"},
      {"https://api.example.com/v2", both, "https://secure-proxy:443"},
      {"https://api.example.com/v2", {"http://web-proxy:3128", "", ""}, ""},
      {"https://api.example.com", {"", "proxy.corp:8080", ""}, "http://proxy.corp:8080"},
      {"http://localhost:8080/", both, ""},
      {"http://iam.zt.localhost:8080/", both, ""},
      {"http://127.0.0.5/", both, ""},
      {"http://[::1]:80/", both, ""},
      {"http://10.0.0.1/", both, "http://web-proxy:3128"},
      {"http://api.example.com/", {"http://p:1", "", "*"}, ""},
      {"http:///path", {"http://p:1", "", "*"}, ""},
      {"http:///path", {"http://p:1", "", "zantrel.test"}, "http://p:1"},
      {"http://api.example.com/", {"http://p:1", "", "example.com"}, ""},
      {"http://example.com/", {"http://p:1", "", "example.com"}, ""},
      {"http://example.com/", {"http://p:1", "", ".example.com"}, "http://p:1"},
      {"http://a.example.com/", {"http://p:1", "", "*.example.com"}, ""},
      {"http://notexample.com/", {"http://p:1", "", "example.com"}, "http://p:1"},
      {"http://api.example.com:8080/", {"http://p:1", "", "example.com:9090"}, "http://p:1"},
      {"http://api.example.com:8080/", {"http://p:1", "", "other.org, example.com:8080"}, ""},
      {"http://API.Example.COM/", {"http://p:1", "", "example.com"}, ""},
      {"http://10.1.2.3/", {"http://p:1", "", "10.0.0.0/8"}, ""},
      {"http://11.1.2.3/", {"http://p:1", "", "10.0.0.0/8"}, "http://p:1"},
      {"http://10.1.2.3:80/", {"http://p:1", "", "10.1.2.3:80"}, ""},
      {"http://[2001:db8::1]/", {"http://p:1", "", "2001:db8::/32"}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProxyForUrl(c.url, c.settings), c.proxy)
        << c.url << " no_proxy=" << c.settings.no_proxy;
  }
}

TEST(ProxyForUrl, TakesUpperCaseVariablesFirst) {
  auto env = testing::FixedEnv({{"HTTPS_PROXY", "http://upper:1"},
                                {"https_proxy", "http://lower:1"},
                                {"http_proxy", "http://lower:2"},
                                {"no_proxy", "internal"}});
  ProxySettings settings = ProxySettingsFromEnvironment(env);
  EXPECT_EQ(settings.https_proxy, "http://upper:1");
  EXPECT_EQ(settings.http_proxy, "http://lower:2");
  EXPECT_EQ(settings.no_proxy, "internal");
}

TEST(ParseIpAddress, ReadsBothFamilies) {
  EXPECT_TRUE(ParseIpAddress("192.168.0.1"));
  EXPECT_TRUE(ParseIpAddress("::ffff:127.0.0.1"));
  EXPECT_TRUE(ParseIpAddress("fe80::1:2"));
  for (const char* bad : {"1.2.3", "1.2.3.256", "01.2.3.4", "1::2::3", "12345::", "a.b.c.d", ""}) {
    EXPECT_FALSE(ParseIpAddress(bad)) << bad;
  }
  EXPECT_TRUE(IsLoopbackHost("::ffff:127.0.0.1"));
  EXPECT_FALSE(IsLoopbackHost("localhost.example.com"));
}

// A real forward proxy on loopback, started and stopped by the test.
class TinyProxy {
 public:
  TinyProxy() {
    if (::access("/usr/bin/tinyproxy", X_OK) != 0) return;
    port_ = testing::UnusedPort();
    std::string config =
        dir_.Write("tinyproxy.conf", "Port " + std::to_string(port_) +
                                         "\nListen 127.0.0.1\nTimeout 30\nMaxClients 20\n"
                                         "LogLevel Critical\nLogFile \"" +
                                         dir_.Path("tinyproxy.log") + "\"\n");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl("/usr/bin/tinyproxy", "tinyproxy", "-d", "-c", config.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Ready once it accepts connections.
    for (int i = 0; i < 200 && !ready_; ++i) {
      testing::TcpProbe probe(port_);
      ready_ = probe.connected();
      if (!ready_) ::usleep(10000);
    }
  }
  ~TinyProxy() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool ready() const { return ready_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  zt::testing::TempDir dir_;
  int port_ = 0;
  pid_t pid_ = -1;
  bool ready_ = false;
};

// This machine's own name, when it resolves to an address of this machine that is not
// 127.0.0.1-by-name: a host that is not loopback by its text, so requests to it take the
// proxy, and that the proxy can still reach.
struct OwnHost {
  std::string name;
  std::string address;
};

std::optional<OwnHost> FindOwnHost() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || IsLoopbackHost(name)) return std::nullopt;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
  char address[64] = {};
  ::getnameinfo(found->ai_addr, found->ai_addrlen, address, sizeof address, nullptr, 0,
                NI_NUMERICHOST);
  ::freeaddrinfo(found);
  return OwnHost{name, address};
}

class ThroughTinyProxy : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!proxy_.ready()) GTEST_SKIP() << "tinyproxy is not available";
    own_ = FindOwnHost();
    if (!own_) GTEST_SKIP() << "this machine's name does not resolve";
    try {
      FakePlatformOptions options;
      options.bind_address = own_->address;
      options.certificate_names = {own_->name};
      platform_ = std::make_unique<FakePlatform>(options);
    } catch (const std::exception& failure) {
      GTEST_SKIP() << failure.what();
    }
    platform_->Route("GET", "/via", FakeResponse(200, "reached"));
  }

  std::string HttpUrl() const {
    return "http://" + own_->name + ":" + std::to_string(platform_->http_port()) + "/via";
  }
  std::string HttpsUrl() const {
    return "https://" + own_->name + ":" + std::to_string(platform_->https_port()) + "/via";
  }

  TinyProxy proxy_;
  std::optional<OwnHost> own_;
  std::unique_ptr<FakePlatform> platform_;
};

TEST_F(ThroughTinyProxy, SendsPlainRequestsThroughTheProxy) {
  Client client(NewCurlTransport(testing::TrustingOptions({{"http_proxy", proxy_.url()}})));
  auto response = client.Do(Get(HttpUrl()));
  ASSERT_TRUE(response) << response.error().message();
  EXPECT_EQ(*ReadAll(*response->body), "reached");
  EXPECT_NE(platform_->LastRequest().Header("Via").find("tinyproxy"), std::string::npos);
}

TEST_F(ThroughTinyProxy, TunnelsHttpsThroughTheProxy) {
  Client through(NewCurlTransport(testing::TrustingOptions({{"HTTPS_PROXY", proxy_.url()}})));
  auto response = through.Do(Get(HttpsUrl()));
  ASSERT_TRUE(response) << response.error().message();
  EXPECT_EQ(*ReadAll(*response->body), "reached");
  EXPECT_FALSE(platform_->LastRequest().HasHeader("Via"));  // a tunnel leaves the request alone

  // The same request with a proxy that is not there fails: the proxy really was used.
  std::string dead = "http://127.0.0.1:" + std::to_string(testing::UnusedPort());
  Client broken(NewCurlTransport(testing::TrustingOptions({{"HTTPS_PROXY", dead}})));
  auto failed = broken.Do(Get(HttpsUrl()));
  ASSERT_FALSE(failed);
  EXPECT_EQ(FailureKindOf(failed.error()), FailureKind::kProxy) << failed.error().message();
}

TEST_F(ThroughTinyProxy, GoesDirectForLoopbackAndNoProxyHosts) {
  std::string dead = "http://127.0.0.1:" + std::to_string(testing::UnusedPort());
  FakePlatform loopback;
  loopback.Route("GET", "/via", FakeResponse(200, "direct"));
  struct Case {
    std::string url;
    std::map<std::string, std::string> env;
    bool reached;
  };
  const std::vector<Case> cases = {
      {loopback.http_url() + "/via", {{"HTTP_PROXY", dead}}, true},
      {loopback.https_url("api") + "/via", {{"HTTPS_PROXY", dead}}, true},
      {HttpUrl(), {{"HTTP_PROXY", dead}, {"NO_PROXY", own_->name}}, true},
      {HttpUrl(), {{"HTTP_PROXY", dead}, {"no_proxy", "other.example"}}, false},
  };
  for (const auto& c : cases) {
    Client client(NewCurlTransport(testing::TrustingOptions(c.env)));
    auto response = client.Do(Get(c.url));
    EXPECT_EQ(response.has_value(), c.reached) << c.url;
    if (!c.reached && !response) {
      EXPECT_EQ(FailureKindOf(response.error()), FailureKind::kProxy);
      EXPECT_NE(response.error().message().find("proxyconnect tcp: dial tcp 127.0.0.1:"),
                std::string::npos)
          << response.error().message();
    }
  }
}

}  // namespace
}  // namespace zt::sdk::http
