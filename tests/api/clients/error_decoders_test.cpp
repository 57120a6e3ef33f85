/*
 * Calls the error decoders directly with a status code and a reply body, with no client or server
 * involved, and checks the Error that comes back. Most cases are table rows that go through one
 * shared check, which picks the text to compare by the kind of error. Many rows hold a body that
 * lacks what its decoder looks for and expect that body back unchanged as the message. Container
 * errors carry detail types of their own, so they are checked by hand.
 */
#include "api/clients/error_decoders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/error_kinds/errors.h"

namespace zt::api::clients {
namespace error_decoders_test {

using Decoder = std::function<Error(int, std::string_view)>;

// One row of a table: a decoder, the input for it and the error expected from it. The name appears
// only in failure output, to tell which row broke.
struct DecoderCase {
  std::string name;
  Decoder decoder;
  int status;
  std::string body;
  ErrorKind kind;
  std::string message;  // the ServerError's message, or the whole text for other kinds
};

// For a server error this compares the bare message inside the detail, so the rows need not repeat
// the "Error response from server" wrapping. It uses EXPECT throughout, so one bad row does not
// hide the rows after it.
void Check(const DecoderCase& c) {
  Error error = c.decoder(c.status, c.body);
  EXPECT_EQ(error.kind(), c.kind) << c.name;
  // The kind alone is not enough: an error of kind kServer may lack this detail, and then its
  // whole text is compared instead of dereferencing null.
  if (c.kind == ErrorKind::kServer &&
      error.Detail<runtime::error_kinds::ServerError>() != nullptr) {
    const auto* server = error.Detail<runtime::error_kinds::ServerError>();
    EXPECT_EQ(server->StatusCode, c.status) << c.name;
    EXPECT_EQ(server->Message, c.message) << c.name;
  } else {
    EXPECT_EQ(error.message(), c.message) << c.name;
  }
}

// Stands for the whole message: what the server wrote in its description does not appear in it.
const std::string kExpired =
    "\nYour login state has expired. Use 'zt login' to relogin and try again.\n";

// A controller error needs a nonzero numeric code and a description that is not empty. Code 0, an
// empty description or the code "7" as a string each bring back the raw body. CF-NotAuthenticated
// in error_code is what changes the kind; the proxy row with status 401 and "token expired" stays
// a server error.
TEST(ErrorDecodersTest, ControllerAndProxyErrors) {
  // The proxy decoder accepts several shapes. A nested error object counts only with a region
  // beside it; without one the raw body is returned. "message" wins over "error_description" even
  // when it comes later in the body, and "error_description" wins over a plain "error" text.
  const std::vector<DecoderCase> cases = {
      {"cc not authenticated", DecodeCCError, 401,
       R"({"code":10002,"description":"Authentication error","error_code":"CF-NotAuthenticated"})",
       ErrorKind::kNotAuthenticate, kExpired},
      {"cc other code", DecodeCCError, 404,
       R"({"code":30003,"description":"The organization could not be found","error_code":"CF-OrganizationNotFound"})",
       ErrorKind::kServer, "30003 The organization could not be found"},
      {"cc code zero", DecodeCCError, 500, R"({"code":0,"description":"x"})", ErrorKind::kServer,
       R"({"code":0,"description":"x"})"},
      {"cc empty description", DecodeCCError, 500, R"({"code":5,"description":""})",
       ErrorKind::kServer, R"({"code":5,"description":""})"},
      {"cc not json", DecodeCCError, 502, "<html>bad gateway</html>", ErrorKind::kServer,
       "<html>bad gateway</html>"},
      {"cc code of wrong type", DecodeCCError, 500, R"({"code":"7","description":"d"})",
       ErrorKind::kServer, R"({"code":"7","description":"d"})"},
      {"proxy cc error", DecodeKVRPError, 400, R"({"code":1,"description":"d"})",
       ErrorKind::kServer, "1 d"},
      {"proxy region error", DecodeKVRPError, 403,
       R"({"error":{"code":10003,"description":"You are not authorized"},"region":"eu-gb"})",
       ErrorKind::kServer, "10003 You are not authorized"},
      {"proxy region error not authenticated", DecodeKVRPError, 401,
       R"({"error":{"code":1,"description":"d","error_code":"CF-NotAuthenticated"},"region":"r"})",
       ErrorKind::kNotAuthenticate, kExpired},
      {"proxy error text", DecodeKVRPError, 500, R"({"error":"proxy failed"})", ErrorKind::kServer,
       "proxy failed"},
      {"proxy message before error_description", DecodeKVRPError, 500,
       R"({"error_description":"second","message":"first"})", ErrorKind::kServer, "first"},
      {"proxy error_description", DecodeKVRPError, 401,
       R"({"error":"invalid_token","error_description":"token expired"})", ErrorKind::kServer,
       "token expired"},
      {"proxy region error without region", DecodeKVRPError, 500,
       R"({"error":{"code":1,"description":"d"}})", ErrorKind::kServer,
       R"({"error":{"code":1,"description":"d"}})"},
  };
  for (const auto& c : cases) Check(c);
}

TEST(ErrorDecodersTest, AccountUsageConsoleAndIdentityErrors) {
  // For account errors error_code decides whether the body is recognised: with it alone the
  // message is empty, while a body with only "message" comes back raw. When both texts are
  // present, error_description is taken before message. Identity errors need errorMessage as well,
  // since errorCode alone also gives the raw body.
  const std::vector<DecoderCase> cases = {
      {"account description", DecodeAccountError, 400,
       R"({"error_description":"bad account","error_code":"E1","message":"m"})", ErrorKind::kServer,
       "bad account"},
      {"account message", DecodeAccountError, 400, R"({"error_code":"E1","message":"m"})",
       ErrorKind::kServer, "m"},
      {"account only code", DecodeAccountError, 400, R"({"error_code":"E1"})", ErrorKind::kServer,
       ""},
      {"account only message", DecodeAccountError, 400, R"({"message":"m"})", ErrorKind::kServer,
       R"({"message":"m"})"},
      {"console", DecodeConsoleError, 500, R"({"message":"console down"})", ErrorKind::kServer,
       "console down"},
      {"usage", DecodeUsageError, 404, R"({"message":"no usage"})", ErrorKind::kServer, "no usage"},
      {"usage without message", DecodeUsageError, 404, "", ErrorKind::kServer, ""},
      {"identity", DecodeIAMError, 409,
       R"({"context":{"requestId":"r1"},"errorCode":"BXNIM0513E","errorMessage":"Already exists"})",
       ErrorKind::kServer, "BXNIM0513E Already exists"},
      {"identity without message", DecodeIAMError, 409, R"({"errorCode":"X"})", ErrorKind::kServer,
       R"({"errorCode":"X"})"},
  };
  for (const auto& c : cases) Check(c);
}

TEST(ErrorDecodersTest, ResourceServicesShowStatusBeforeMessage) {
  // The HTTP status becomes part of the message itself, so 400 with "bad group" reads "400 bad
  // group". A body that is not an object, such as "[]", is returned as it is, without the status.
  const std::vector<DecoderCase> cases = {
      {"resource manager", DecodeResourceManagerError, 400, R"({"message":"bad group"})",
       ErrorKind::kServer, "400 bad group"},
      {"resource controller", DecodeResourceControllerError, 404, R"({"message":"not found"})",
       ErrorKind::kServer, "404 not found"},
      {"catalog", DecodeResourceCatalogError, 403, R"({"message":"forbidden"})", ErrorKind::kServer,
       "403 forbidden"},
      {"catalog raw", DecodeResourceCatalogError, 403, "[]", ErrorKind::kServer, "[]"},
  };
  for (const auto& c : cases) Check(c);
}

TEST(ErrorDecodersTest, ContainerErrorsAreTheirOwnRecords) {
  // The fuller of the two container shapes, with a code and an incident id, gives
  // ContainerErrorResponse1.
  Error first = DecodeContainerError(
      500, R"({"code":"IC5001E","rc":"500","incident_id":"inc-1","description":"boom"})");
  EXPECT_EQ(
      first.message(),
      "Server error, status code: 500, error code: IC5001E, incident id: inc-1, message: boom");
  ASSERT_NE(first.Detail<ContainerErrorResponse1>(), nullptr);
  EXPECT_EQ(first.Detail<ContainerErrorResponse1>()->IncidentId, "inc-1");

  // The body claims StatusCode 1, but the record must hold 404, the status the decoder was called
  // with.
  Error second = DecodeContainerError(404, R"({"message":"no group","StatusCode":1})");
  EXPECT_EQ(second.message(), "Server error, status code: 404, message: no group");
  ASSERT_NE(second.Detail<ContainerErrorResponse2>(), nullptr);
  EXPECT_EQ(second.Detail<ContainerErrorResponse2>()->StatusCode, 404);

  // Fits neither container shape, so it falls back to an ordinary server error and can use the
  // shared check.
  Check({"container raw", DecodeContainerError, 500, R"({"other":1})", ErrorKind::kServer,
         R"({"other":1})"});
}

// Checks the full wording, which the shared check leaves out for server errors: the status, then
// code and description joined, then a closing period.
TEST(ErrorDecodersTest, ServerErrorTextNamesStatusAndDescription) {
  Error error = DecodeCCError(404, R"({"code":30003,"description":"Not found"})");
  EXPECT_EQ(error.message(),
            "Error response from server. Status code: 404; description: 30003 Not found.");
}

}  // namespace error_decoders_test
}  // namespace zt::api::clients
