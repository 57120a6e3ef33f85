// The end-to-end fixture of the identity and access commands: the fake platform over HTTPS
// serving the identity service under its own host, and zt run with a configuration as
// "login" and "target" leave it: identity and UAA tokens and an account.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "api/support/iam_service_fixture.h"
#include "commands/support/logged_in_fixture.h"

namespace zt::commands::iam::testing {

using zt::testing::FakePlatform;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;
using zt::testing::ZtResult;

inline const std::string kBoundTo = "crn:v1:zantrel:public:::a/account-1:::";

class IAMCommandTest : public commands::testing::LoggedInCommandTest {
 protected:
  IAMCommandTest() : LoggedInCommandTest("iam") { WriteConfiguration(); }

  void WriteConfiguration() { WriteSession(R"("CloudName":"zantrel","CloudType":"public",)"); }

  // Runs zt with `words` after making `fifo` a pipe that no process reads. Should zt wait in
  // its open, a reader comes after 30 s, so that the run ends (and the test fails) instead of
  // hanging.
  ZtResult ZtWithUnreadPipe(const std::string& fifo, std::vector<std::string> words) {
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> done{false};
    std::thread rescue([&] {
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!done && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (done) return;
      int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
      char buffer[4096];
      while (!done) {
        if (::read(reader, buffer, sizeof buffer) <= 0) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
      }
      ::close(reader);
    });
    ZtResult result = Zt(std::move(words));
    done = true;
    rescue.join();
    return result;
  }

  void ServeServiceIDs(std::vector<std::string> items, std::size_t per_page = 50) {
    api::testing::RouteIAMPages(platform_, Host("iam"), "/serviceids", std::move(items), per_page);
  }
};

}  // namespace zt::commands::iam::testing
