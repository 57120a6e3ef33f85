/*
 * Checks the parts of a session that need no server: the choice of transport by endpoint, the user
 * agent, the setters, the default endpoint and the recognition of timeouts. The tests use plain
 * sessions without the fixture and send no request.
 */
#include "infra_api/session/session.h"

#include <gtest/gtest.h>

#include "infra_api/sk/error.h"
#include "platform/system.h"
#include "sdk/http/transport.h"

namespace zt::infra_api::session {
namespace {

// An "/xmlrpc/" part anywhere in the endpoint's path selects the XML-RPC transport. An empty
// endpoint does not.
TEST(InfraSession, ChoosesTheTransportByEndpointOnce) {
  struct Case {
    const char* endpoint;
    bool xmlrpc;
  } cases[] = {
      {"", false},
      {"https://api.skarneth.cloud.zantrel.com/xmlrpc/v3/", true},
      {"https://api.skarneth.cloud.zantrel.com/rest/v3", false},
      {"https://host/a/xmlrpc/b", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endpoint);
    auto transport = getDefaultTransport(c.endpoint);
    EXPECT_EQ(dynamic_cast<XmlRpcTransport*>(transport.get()) != nullptr, c.xmlrpc);
  }
}

TEST(InfraSession, DefaultUserAgentNamesLibraryAndPlatform) {
  std::string agent = getDefaultUserAgent();
  EXPECT_TRUE(agent.starts_with("zt-infra-api/v0.1.0-alpha (")) << agent;
  EXPECT_TRUE(agent.ends_with(";" + std::string(platform::ArchName()) + ";" +
                              std::string(platform::OsName()) + ")"))
      << agent;
  // The part from the bracket on must hold no space, because appended agents are separated by one.
  EXPECT_EQ(agent.find(' ', agent.find('(')), std::string::npos) << agent;
}

TEST(InfraSession, AppendsToTheUserAgent) {
  Session fresh;
  fresh.AppendUserAgent("");
  EXPECT_EQ(fresh.UserAgent(), getDefaultUserAgent());
  Session twice;
  twice.AppendUserAgent("a");
  twice.AppendUserAgent("b");
  EXPECT_EQ(twice.UserAgent(), getDefaultUserAgent() + " a b");
  twice.ResetUserAgent();
  EXPECT_EQ(twice.UserAgent(), getDefaultUserAgent());
}

// A setter returns a changed copy and leaves its session as it was, so the result must be used.
// The copy points to the same TransportHandler, not to a new one.
TEST(InfraSession, SettersCopyAndShareTheTransport) {
  Session session;
  session.TransportHandler = std::make_shared<RestTransport>();
  Session retrying = session.SetRetries(3);
  EXPECT_EQ(retrying.Retries, 3);
  EXPECT_EQ(session.Retries, 0);
  EXPECT_EQ(retrying.TransportHandler, session.TransportHandler);
  EXPECT_EQ(session.SetTimeout(std::chrono::seconds(5)).Timeout, std::chrono::seconds(5));
  EXPECT_EQ(session.SetRetryWait(std::chrono::seconds(1)).RetryWait, std::chrono::seconds(1));
  EXPECT_EQ(session.Timeout.count(), 0);
}

TEST(InfraSession, DefaultEndpointIsHttpsRestV3) {
  EXPECT_TRUE(DefaultEndpoint().starts_with("https://")) << DefaultEndpoint();
  EXPECT_TRUE(DefaultEndpoint().ends_with("/rest/v3")) << DefaultEndpoint();
}

// Three HTTP statuses and two transport failure kinds count as timeouts by themselves. A failed
// dial counts when its message tells of an i/o timeout, so a refused connection of the same kind
// does not.
TEST(InfraSession, TellsTimeouts) {
  using sdk::http::FailureKind;
  struct Case {
    const char* name;
    zt::Error failure;
    bool timeout;
  } cases[] = {
      {"408", sk::MakeError(sk::Error(408, "", "")), true},
      {"504", sk::MakeError(sk::Error(504, "", "")), true},
      {"599", sk::MakeError(sk::Error(599, "", "")), true},
      {"500", sk::MakeError(sk::Error(500, "", "")), false},
      {"overall", sdk::http::MakeTransportError(FailureKind::kTimeout, "deadline"), true},
      {"handshake", sdk::http::MakeTransportError(FailureKind::kTlsHandshakeTimeout, "tls"), true},
      {"connect",
       sdk::http::MakeTransportError(FailureKind::kDial, "dial tcp 1.2.3.4:443: i/o timeout"),
       true},
      {"refused", sdk::http::MakeTransportError(FailureKind::kDial, "connection refused"), false},
      {"plain", zt::Error("other"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isTimeout(c.failure), c.timeout);
  }
}

}  // namespace
}  // namespace zt::infra_api::session
