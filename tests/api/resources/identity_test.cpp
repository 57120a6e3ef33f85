// The flat form of API keys and service IDs, in which the identity service takes them back,
// is made from the same tables that read its replies: every key once, in the order the
// service has always been sent, an empty text left out.
#include "api/resources/identity.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/json_record.h"

namespace zt::api::resources {
namespace {

TEST(IdentityRecordsTest, AFullAPIKeyIsWrittenFlatInItsKnownOrder) {
  const api::models::APIKey key{"u", "v", "c", "ca", "ma", "n", "d", "f", "b", "k", "ki", "ks"};
  EXPECT_EQ(toolkit::EncodeJson(key).value(),
            R"({"uuid":"u","version":"v","crn":"c","createdAt":"ca","modifiedAt":"ma",)"
            R"("name":"n","description":"d","format":"f","boundTo":"b","apiKey":"k",)"
            R"("apiKeyId":"ki","apiKeySecret":"ks"})");
}

TEST(IdentityRecordsTest, AFullServiceIDIsWrittenFlatWithItsTimesLast) {
  const api::models::ServiceID id{"u", "i", "c", "v", "b", "n", "d", "ca", "ma"};
  EXPECT_EQ(toolkit::EncodeJson(id).value(),
            R"({"uuid":"u","iam_id":"i","crn":"c","version":"v","boundTo":"b","name":"n",)"
            R"("description":"d","createdAt":"ca","modifiedAt":"ma"})");
}

TEST(IdentityRecordsTest, EmptyTextsAreLeftOutOfTheFlatForm) {
  api::models::APIKey key;
  key.Name = "ci";
  key.BoundTo = "self";
  EXPECT_EQ(toolkit::EncodeJson(key).value(), R"({"name":"ci","boundTo":"self"})");
  EXPECT_EQ(toolkit::EncodeJson(api::models::ServiceID{}).value(), "{}");
}

}  // namespace
}  // namespace zt::api::resources
