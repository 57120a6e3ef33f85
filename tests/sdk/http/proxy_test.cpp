#include "sdk/http/proxy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>

#include "sdk/http/http_fixture.h"
#include "support/refusing_port.h"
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
      {"http://notexample.test/", {"http://p:1", "", "example.test"}, "http://p:1"},
      {"http://api.example.com:8080/", {"http://p:1", "", "example.com:9090"}, "http://p:1"},
      {"http://api.example.com:8080/", {"http://p:1", "", "other.test, example.com:8080"}, ""},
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

// A real forward proxy on loopback, started and stopped by the test. tinyproxy listens on a
// port its configuration names (it refuses "Port 0"), so the port is picked at random below the
// system's ephemeral range, where no server that asks for any port is ever put. Another program
// may hold the one picked, the tinyproxy of a test beside this one among them: this tinyproxy
// then cannot bind it and exits at once, and another port is tried. A connection to the port
// cannot tell whose tinyproxy answers, so the proxy is this test's only once its own log says,
// under its own process id, that it accepts connections.
class TinyProxy {
 public:
  TinyProxy() {
    if (::access(kProgram, X_OK) != 0) return;
    installed_ = true;
    auto [lowest, ephemeral] = PortsBelowTheEphemeralRange();
    if (lowest >= ephemeral) {
      why_ = "no port below the ephemeral range from " + std::to_string(ephemeral);
      return;
    }
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(lowest, ephemeral - 1);
    for (int attempt = 0; attempt < kAttempts && !ready_ && why_.empty(); ++attempt) {
      port_ = pick(random);
      Start(attempt);
    }
    if (!ready_ && why_.empty()) {
      why_ = "every port tried was held: " + std::to_string(kAttempts) + " tries";
    }
  }
  ~TinyProxy() { Stop(); }
  bool installed() const { return installed_; }
  bool ready() const { return ready_; }
  // Why a tinyproxy that is installed is not ready.
  const std::string& why() const { return why_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  static constexpr const char* kProgram = "/usr/bin/tinyproxy";
  static constexpr int kAttempts = 20;
  static constexpr int kCannotListen = 71;  // EX_OSERR: "Could not create listening sockets."

  // [lowest, start of the ephemeral range): the upper half of the ports below that range, away
  // from the well-known ports that the machine's own services listen on.
  static std::pair<int, int> PortsBelowTheEphemeralRange() {
    int ephemeral = 32768;  // the kernel's default
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> ephemeral;
    return {std::max(1024, ephemeral / 2), ephemeral};
  }

  static std::string Text(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
  }

  void Start(int attempt) {
    const std::string name = "tinyproxy-" + std::to_string(attempt);
    const std::string log = dir_.Path(name + ".log");
    const std::string errors = dir_.Path(name + ".err");
    std::string config = dir_.Write(name + ".conf", "Port " + std::to_string(port_) +
                                                        "\nListen 127.0.0.1\nTimeout 30\n"
                                                        "MaxClients 20\nLogLevel Info\nLogFile \"" +
                                                        log + "\"\n");
    pid_ = ::fork();
    if (pid_ == 0) {
      int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (err >= 0) ::dup2(err, STDERR_FILENO);
      ::execl(kProgram, "tinyproxy", "-d", "-c", config.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const std::string accepting =
        "[" + std::to_string(pid_) + "]: Starting main loop. Accepting connections.";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (Text(log).find(accepting) != std::string::npos) {
        ready_ = true;
        return;
      }
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != kCannotListen) {
          why_ = "tinyproxy ended (status " + std::to_string(status) + "): " + Text(errors);
        }
        return;
      }
      ::usleep(10000);
    }
    why_ = "tinyproxy did not say that it accepts connections within 30 seconds";
    Stop();
  }

  void Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

  zt::testing::TempDir dir_;
  bool installed_ = false;
  int port_ = 0;
  pid_t pid_ = -1;
  bool ready_ = false;
  std::string why_;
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
    if (!proxy_.installed()) GTEST_SKIP() << "tinyproxy is not installed";
    ASSERT_TRUE(proxy_.ready()) << proxy_.why();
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
  zt::testing::RefusingPort closed;
  const std::string dead = closed.url();
  Client broken(NewCurlTransport(testing::TrustingOptions({{"HTTPS_PROXY", dead}})));
  auto failed = broken.Do(Get(HttpsUrl()));
  ASSERT_FALSE(failed);
  EXPECT_EQ(FailureKindOf(failed.error()), FailureKind::kProxy) << failed.error().message();
}

TEST_F(ThroughTinyProxy, GoesDirectForLoopbackAndNoProxyHosts) {
  zt::testing::RefusingPort closed;
  const std::string dead = closed.url();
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
