// "zt sk" against infrastructure replies larger than any reply it holds, over both transports:
// the command fails with the reply-size error, whether the reply declares its length (then
// nothing of it is read) or not (then reading stops just past the bound).
#include <gtest/gtest.h>

#include <string>

#include "sdk/http/transport.h"
#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace {

class SkReplyBoundTest : public InfraEndToEnd {
 protected:
  // Answers the zone listing with `reply`, over XML-RPC when `xmlrpc`.
  void AnswerListing(bool xmlrpc, FakeResponse reply) {
    if (xmlrpc) {
      zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.xmlrpc_endpoint());
      api_.XmlRpcRaw("Skarneth_Account", std::move(reply));
    } else {
      zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.rest_endpoint());
      api_.Rest("GET", "Skarneth_Account/getDomains.json", std::move(reply));
    }
  }
};

const std::string kLimit = std::to_string(sdk::http::kMaxReplyBodyBytes);

// A listing that is well formed but one MiB over the bound, in blanks.
std::string OverBound(bool xmlrpc) {
  std::string blanks((sdk::http::kMaxReplyBodyBytes) + (1 << 20), ' ');
  if (!xmlrpc) return "[" + blanks + "]";
  return "<?xml version=\"1.0\"?>\n<methodResponse><params><param><value><array><data>" + blanks +
         "</data></array></value></param></params></methodResponse>";
}

TEST_F(SkReplyBoundTest, AReplyOverTheBoundFailsTheCommand) {
  for (bool xmlrpc : {false, true}) {
    SCOPED_TRACE(xmlrpc ? "XML-RPC" : "REST");
    FakeResponse reply(200, OverBound(xmlrpc), xmlrpc ? "text/xml" : "application/json");
    reply.chunked = true;
    AnswerListing(xmlrpc, std::move(reply));
    auto listing = zt_.Run({"sk", "dns", "zone-list"});
    EXPECT_EQ(listing.exit_code, 2);
    EXPECT_EQ(listing.out, "");
    EXPECT_TRUE(listing.err.starts_with("Failed to list zones on your account.\n")) << listing.err;
    EXPECT_NE(listing.err.find("response body too large: more than the limit of " + kLimit +
                               " bytes"),
              std::string::npos)
        << listing.err;
  }
}

// The declared length is far beyond what is sent: had the body been read, the reply would
// have broken off instead.
TEST_F(SkReplyBoundTest, ADeclaredLengthOverTheBoundIsRefusedUnread) {
  const std::string declared = std::to_string(std::size_t{1} << 40);
  for (bool xmlrpc : {false, true}) {
    SCOPED_TRACE(xmlrpc ? "XML-RPC" : "REST");
    FakeResponse reply(200, "[]");
    reply.declared_length = std::size_t{1} << 40;
    AnswerListing(xmlrpc, std::move(reply));
    auto listing = zt_.Run({"sk", "dns", "zone-list"});
    EXPECT_EQ(listing.exit_code, 2);
    EXPECT_NE(listing.err.find("response body too large: " + declared +
                               " bytes, more than the limit of " + kLimit + " bytes"),
              std::string::npos)
        << listing.err;
  }
}

}  // namespace
}  // namespace zt::testing
