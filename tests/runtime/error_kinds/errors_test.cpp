/*
 * Checks the error values of the runtime: how invalid usage is recognised, which message and kind
 * each constructor gives, and which fields can be read back from an error. The constructors
 * produce finished texts, and the shim's T, tested last, fills placeholders in texts that a
 * catalog holds.
 */
#include "runtime/error_kinds/errors.h"

#include <gtest/gtest.h>

#include "runtime/error_kinds/translate_shim.h"

namespace zt::runtime::error_kinds {
namespace {

TEST(ErrorsTest, OnlyTheSharedObjectIsInvalidUsage) {
  // Recognition goes by origin and not by content. A copy of the shared error and one passed
  // through a Status still count, whereas a new error with the same text, even with the same kind,
  // doesn't.
  const Error copy = ErrInvalidUsage();
  Status returned = Fail(ErrInvalidUsage());
  EXPECT_EQ(ErrInvalidUsage().message(), "invalid usage");
  EXPECT_TRUE(IsInvalidUsage(copy));
  EXPECT_TRUE(IsInvalidUsage(returned.error()));
  EXPECT_FALSE(IsInvalidUsage(Error("invalid usage", ErrorKind::kInvalidUsage)));
  EXPECT_FALSE(IsInvalidUsage(Error("invalid usage")));
}

TEST(ErrorsTest, MessagesOfTheRecordKinds) {
  struct Case {
    Error error;
    ErrorKind kind;
    std::string message;
  };
  // An empty reason drops the " - " together with the reason. The server text holds a placeholder
  // and a percent sign, and both must come out unchanged: a description is inserted as data and
  // isn't formatted again.
  const Case cases[] = {
      {NewNotAuthenticateError("zt"), ErrorKind::kNotAuthenticate,
       "\nYour login state has expired. Use 'zt login' to relogin and try again.\n"},
      {NewInvalidSSLCert("https://api.example", ""), ErrorKind::kInvalidSSLCert,
       "Received invalid SSL certificate from https://api.example"},
      {NewInvalidSSLCert("https://api.example", "unknown authority"), ErrorKind::kInvalidSSLCert,
       "Received invalid SSL certificate from https://api.example - unknown authority"},
      {NewInvalidTokenError("expired"), ErrorKind::kInvalidToken, "Invalid auth token: expired"},
      {NewModelNotFoundError("Space", "dev"), ErrorKind::kModelNotFound,
       "Space dev was not found."},
      {NewServerError(500, "10001 {{.StatusCode}} 100%"), ErrorKind::kServer,
       "Error response from server. Status code: 500; description: 10001 {{.StatusCode}} 100%."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.kind(), c.kind);
    EXPECT_EQ(c.error.message(), c.message);
  }
}

TEST(ErrorsTest, RecordsKeepTheirFields) {
  Error not_found = NewModelNotFoundError("Service plan", "lite");
  // Detail gives a pointer to the record inside the error, so it is checked before the fields are
  // read through it.
  ASSERT_NE(not_found.Detail<ModelNotFoundError>(), nullptr);
  EXPECT_EQ(not_found.Detail<ModelNotFoundError>()->ModelType, "Service plan");
  EXPECT_EQ(not_found.Detail<ModelNotFoundError>()->ModelName, "lite");

  Error server = NewServerError(404, "gone");
  ASSERT_NE(server.Detail<ServerError>(), nullptr);
  EXPECT_EQ(server.Detail<ServerError>()->StatusCode, 404);
  EXPECT_EQ(server.Detail<ServerError>()->Message, "gone");

  Error cert = NewInvalidSSLCert("https://x", "not valid for the requested host");
  ASSERT_NE(cert.Detail<InvalidSSLCert>(), nullptr);
  EXPECT_EQ(cert.Detail<InvalidSSLCert>()->URL, "https://x");
  EXPECT_EQ(cert.Detail<InvalidSSLCert>()->Reason, "not valid for the requested host");

  // The error is a temporary that lasts until the end of the full expression, long enough to read
  // the field through the pointer.
  EXPECT_EQ(NewInvalidTokenError("m").Detail<InvalidTokenError>()->Message, "m");
  // No field is compared here; it is enough that the record is attached.
  EXPECT_NE(NewNotAuthenticateError("zt").Detail<NotAuthenticateError>(), nullptr);
}

// A second pass over the filled text would turn the inserted {{.StatusCode}} into 500 and end in
// "description: 500.", which the first check would catch.
TEST(TranslateShimTest, FillsFieldsOfCatalogTextsOnceAndLeavesUnknownIdsUnfilled) {
  // A filled-in value is never read again as a placeholder.
  EXPECT_EQ(
      T("Error response from server. Status code: {{.StatusCode}}; description: {{.Message}}.",
        {{"StatusCode", "500"}, {"Message", "{{.StatusCode}}"}}),
      "Error response from server. Status code: 500; description: {{.StatusCode}}.");
  // An id that no catalog holds comes back as it stands.
  EXPECT_EQ(T("Hello {{.Name}}", {{"Name", "x"}}), "Hello {{.Name}}");
}

}  // namespace
}  // namespace zt::runtime::error_kinds
