// "zt sk" against infrastructure replies larger than any reply it holds, over both transports:
// the command fails with the reply-size error, whether the reply declares its length (then
// nothing of it is read) or not (then reading stops just past the bound). A listing's reply
// is bound by what the listing may hold instead, far more than other replies.
#include <gtest/gtest.h>

#include <string>

#include "sdk/http/transport.h"
#include "sdk/rest/listing_bound.h"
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
  // Answers the detail of virtual server 123 with `reply`.
  void AnswerDetail(bool xmlrpc, FakeResponse reply) {
    if (xmlrpc) {
      zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.xmlrpc_endpoint());
      api_.XmlRpcRaw("Skarneth_Virtual_Guest", std::move(reply));
    } else {
      zt_.SetEnv("ENV_SK_API_ENDPOINT", api_.rest_endpoint());
      api_.Rest("GET", "Skarneth_Virtual_Guest/123.json", std::move(reply));
    }
  }
};

const std::string kLimit = std::to_string(sdk::http::kMaxReplyBodyBytes);
const std::string kListingLimit = std::to_string(sdk::rest::kMaxListingBytes);

// A value that is well formed but one MiB over the bound of a reply, in blanks: a listing of
// one zone, or a virtual server's record.
std::string OverBound(bool xmlrpc, bool listing) {
  std::string blanks((sdk::http::kMaxReplyBodyBytes) + (1 << 20), ' ');
  if (!xmlrpc) {
    if (listing) return R"([{"id":7,"name":"big.example.test"})" + blanks + "]";
    return R"({"id":123)" + blanks + "}";
  }
  std::string value =
      listing ? "<array><data><value><struct><member><name>id</name><value><int>7</int></value>"
                "</member><member><name>name</name><value><string>big.example.test</string>"
                "</value></member></struct></value>" +
                    blanks + "</data></array>"
              : "<struct><member><name>id</name><value><int>123</int></value></member>" + blanks +
                    "</struct>";
  return "<?xml version=\"1.0\"?>\n<methodResponse><params><param><value>" + value +
         "</value></param></params></methodResponse>";
}

TEST_F(SkReplyBoundTest, AReplyOverTheBoundFailsTheCommand) {
  for (bool xmlrpc : {false, true}) {
    SCOPED_TRACE(xmlrpc ? "XML-RPC" : "REST");
    FakeResponse reply(200, OverBound(xmlrpc, false), xmlrpc ? "text/xml" : "application/json");
    reply.chunked = true;
    AnswerDetail(xmlrpc, std::move(reply));
    auto detail = zt_.Run({"sk", "vs", "detail", "123"});
    EXPECT_NE(detail.exit_code, 0);
    EXPECT_NE(
        detail.err.find("response body too large: more than the limit of " + kLimit + " bytes"),
        std::string::npos)
        << detail.err;
  }
}

// A listing comes in one reply, which may be as large as a listing may hold.
TEST_F(SkReplyBoundTest, AListingsReplyMayPassTheBoundOfOtherReplies) {
  for (bool xmlrpc : {false, true}) {
    SCOPED_TRACE(xmlrpc ? "XML-RPC" : "REST");
    FakeResponse reply(200, OverBound(xmlrpc, true), xmlrpc ? "text/xml" : "application/json");
    reply.chunked = true;
    AnswerListing(xmlrpc, std::move(reply));
    auto listing = zt_.Run({"sk", "dns", "zone-list"});
    EXPECT_EQ(listing.exit_code, 0) << listing.err;
    EXPECT_NE(listing.out.find("big.example.test"), std::string::npos) << listing.out;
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
    AnswerListing(xmlrpc, reply);
    auto listing = zt_.Run({"sk", "dns", "zone-list"});
    EXPECT_EQ(listing.exit_code, 2);
    EXPECT_NE(listing.err.find("response body too large: " + declared +
                               " bytes, more than the limit of " + kListingLimit + " bytes"),
              std::string::npos)
        << listing.err;
    AnswerDetail(xmlrpc, reply);
    auto detail = zt_.Run({"sk", "vs", "detail", "123"});
    EXPECT_NE(detail.exit_code, 0);
    EXPECT_NE(detail.err.find("response body too large: " + declared +
                              " bytes, more than the limit of " + kLimit + " bytes"),
              std::string::npos)
        << detail.err;
  }
}

}  // namespace
}  // namespace zt::testing
