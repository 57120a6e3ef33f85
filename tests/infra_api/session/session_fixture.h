// Sessions against the fake infrastructure API over HTTPS: a transport that trusts the
// test authority, the debug log collected, and the retry waits recorded instead of slept.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "infra_api/session/session.h"
#include "sdk/http/curl_transport.h"
#include "support/fake_infra_api.h"
#include "support/fake_platform.h"

namespace zt::infra_api::session {

// The log sink and the retry hooks are shared by the whole process and capture this fixture. The
// destructor therefore has to put them back before the members go, and two such fixtures must not
// be alive at once.
class SessionTest : public ::testing::Test {
 protected:
  SessionTest() : api_(platform_) {
    sdk::http::TransportOptions options;
    std::string ca = platform_.ca_file();
    // Answers for one variable alone, so the machine's own environment can't change how the
    // transport behaves.
    options.env = [ca](std::string_view name) -> std::optional<std::string> {
      if (name == "SSL_CERT_FILE") return ca;
      return std::nullopt;
    };
    transport_ = sdk::http::NewCurlTransport(options);
    SetDebugLogSink([this](std::string_view line) { log_ += line; });
    saved_hooks_ = Retrying();
    Retrying().sleep = [this](std::chrono::nanoseconds wait) { waits_.push_back(wait); };
    // Stands for a draw from 0 to n - 1 and reads random_last_ at each call, so a test can switch
    // ends midway.
    Retrying().random = [this](std::int64_t n) { return random_last_ ? n - 1 : 0; };
  }
  ~SessionTest() override {
    SetDebugLogSink(nullptr);
    Retrying() = saved_hooks_;
  }

  Session RestSession() {
    Session session;
    session.Endpoint = api_.rest_endpoint();
    session.HttpTransport = transport_;
    session.Timeout = std::chrono::seconds(20);
    return session;
  }
  Session XmlRpcSession() {
    Session session = RestSession();
    session.Endpoint = api_.xmlrpc_endpoint();
    return session;
  }

  // Must stay ahead of api_, which is constructed from it.
  zt::testing::FakePlatform platform_;
  zt::testing::FakeInfraApi api_;
  std::shared_ptr<sdk::http::Transport> transport_;
  std::string log_;
  std::vector<std::chrono::nanoseconds> waits_;
  bool random_last_ = false;
  RetryHooks saved_hooks_;
};

}  // namespace zt::infra_api::session
