/*
 * Tests that a catalog entry's metadata is interpreted by its kind when GetMetadata() is called:
 * an unknown kind or metadata of the wrong shape gives the empty alternative, while decoding the
 * entry itself still succeeds.
 */
#include "api/models/resource/catalog.h"

#include <gtest/gtest.h>

#include "toolkit/json_record.h"

namespace zt::api::models::resource {
namespace {

TEST(ServiceGetMetadata, DecodesTheMetadataByTheEntrysKind) {
  // The order must match the alternatives of ServiceMetadata, because the variant's index is cast
  // to this type below; kNone is index 0.
  enum Want { kNone, kServiceResource, kRuntime, kTemplate, kPlatformService };
  struct Case {
    const char* entry;
    Want want;
  } cases[] = {
      {R"({"kind":"service","metadata":{"service":{"bindable":true,"state":"ok"}}})",
       kServiceResource},
      {R"({"kind":"iaas","metadata":{}})", kServiceResource},
      {R"({"kind":"service","metadata":{"service":{"bindable":"yes"}}})", kNone},
      {R"({"kind":"service","metadata":[1]})", kNone},
      {R"({"kind":"service"})", kNone},
      {R"({"kind":"runtime","metadata":{"x":1}})", kRuntime},
      {R"({"kind":"runtime","metadata":[1]})", kNone},
      {R"({"kind":"template","metadata":{}})", kTemplate},
      {R"({"kind":"platform_service","metadata":{}})", kPlatformService},
      {R"({"kind":"plan","metadata":{"service":{}}})", kNone},
      {R"({"kind":"Service","metadata":{"service":{}}})", kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Service service;
    ASSERT_TRUE(toolkit::DecodeJson(c.entry, &service).has_value());
    ServiceMetadata metadata = service.GetMetadata();
    EXPECT_EQ(static_cast<Want>(metadata.index()), c.want);
    // Of the entries expected to give service metadata, the "iaas" one is left out here, since its
    // metadata is empty and has no values to compare.
    if (const auto* resource = std::get_if<ServiceResourceMetadata>(&metadata);
        resource != nullptr && c.want == kServiceResource && service.Kind == "service") {
      EXPECT_TRUE(resource->Service.Bindable);
      EXPECT_EQ(resource->Service.State, "ok");
    }
  }
}

}  // namespace
}  // namespace zt::api::models::resource
