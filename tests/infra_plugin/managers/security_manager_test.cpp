// The security manager against the fake infrastructure API: the certificate list's status
// table, the label filter of the key list, and the ids found by label.
#include "infra_plugin/managers/security_manager.h"

#include <gtest/gtest.h>

#include "infra_api/session/session_fixture.h"
#include "infra_plugin/i18n/i18n.h"
#include "support/infra_calls.h"

namespace zt::infra_plugin::managers {
namespace {

using zt::testing::FakeResponse;
using zt::testing::InfraCall;

class SecurityManagerTest : public infra_api::session::SessionTest {
 protected:
  // The session must be declared ahead of the manager, because members are initialised in
  // declaration order and the manager is built from it.
  SecurityManagerTest() : session_(RestSession()), manager_(session_) {
    i18n::SetTranslate(*i18n::InitWithLocale("en_US"));
    // The handler reads reply_ at the time of each call, so a test changes the next answer by
    // assigning the member, without registering a new handler.
    api_.AnswerAll([this](const InfraCall&) { return reply_; });
  }
  infra_api::session::Session session_;
  securityManager manager_;
  FakeResponse reply_{200, "[]"};
};

// An empty status and "all" share one method. Matching respects case, so "ALL" and "Valid" are
// refused although their lower-case forms are accepted.
TEST_F(SecurityManagerTest, ListCertificatesCallsByStatusAndRefusesOthersWithoutACall) {
  struct Case {
    std::string status;
    std::string method;  // empty: refused
  } cases[] = {
      {"", "getSecurityCertificates"},
      {"all", "getSecurityCertificates"},
      {"valid", "getValidSecurityCertificates"},
      {"expired", "getExpiredSecurityCertificates"},
      {"ALL", ""},
      {"Valid", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Without this the calls of earlier rows would still be counted, and both the empty check and
    // the size check below would fail.
    api_.ClearCalls();
    auto listed = manager_.ListCertificates(c.status);
    if (c.method.empty()) {
      ASSERT_FALSE(listed);
      EXPECT_EQ(listed.error().message(), "Invalid method.");
      EXPECT_TRUE(api_.Calls().empty());
      continue;
    }
    ASSERT_TRUE(listed) << listed.error().message();
    auto calls = api_.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].request.path, "/rest/v3.1/Skarneth_Account/" + c.method + ".json");
    EXPECT_EQ(calls[0].request.Query("objectMask"), "mask[id,commonName,validityDays,notes]");
  }
}

// The label holds quotes and a backslash, which would break the filter's JSON if pasted in
// unescaped.
TEST_F(SecurityManagerTest, KeyLabelsTravelAsJsonTextInTheFilter) {
  // The entry without an id is left out of the result, and the others keep the reply's order: 4
  // before 2, not sorted.
  reply_ = {200, R"([{"id":4},{"label":"no id"},{"id":2}])"};
  auto ids = manager_.GetSSHKeyIDsFromLabel(R"(a "quoted" \ label)");
  ASSERT_TRUE(ids) << ids.error().message();
  EXPECT_EQ(*ids, (std::vector<std::int64_t>{4, 2}));
  ASSERT_TRUE(manager_.ListSSHKeys(""));
  auto calls = api_.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].request.Query("objectFilter"),
            R"({"sshKeys":{"label":{"operation":"a \"quoted\" \\ label"}}})");
  // An empty label means no filter at all, rather than a filter that matches an empty label.
  EXPECT_EQ(calls[1].request.Query("objectFilter"), "");

  // A label that matches no key is a success with an empty list, so callers have to check for
  // emptiness themselves.
  reply_ = {200, "[]"};
  auto none = manager_.GetSSHKeyIDsFromLabel("nothing");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

}  // namespace
}  // namespace zt::infra_plugin::managers
