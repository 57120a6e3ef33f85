/*
 * Shows one binding in full or by its ID, and looks for leaked credentials in both output streams.
 */
#include <gtest/gtest.h>

#include "api/support/iam_service_fixture.h"
#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_binding_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(ServiceBindingsTest, ShowsTheBindingWithNestedParametersAndNoCredentials) {
  // Tracing puts the requests on the error stream, where the password could leak as well. Finding
  // the request path there proves that the trace was really written, so the search for the
  // password means something.
  runner_.SetEnv("ZANTREL_TRACE", "true");
  auto shown = Zt({"service-binding", "myalias", "web"});
  EXPECT_EQ(shown.exit_code, 0) << shown.out;
  EXPECT_EQ(shown.out, ReadGolden("service_binding_details.txt"));
  EXPECT_NE(shown.err.find("/v1/resource_bindings"), std::string::npos);
  EXPECT_EQ((shown.out + shown.err).find("s3cret-pw"), std::string::npos);

  runner_.SetEnv("ZANTREL_TRACE", "false");
  auto id = Zt({"service-binding", "myalias", "myapp", "--id"});
  EXPECT_EQ(id.exit_code, 0);
  // The first application of that name in any case, and the binding whose target holds its
  // GUID exactly.
  EXPECT_EQ(id.out, "b-4\n");

  // The alias and the app both exist here; only a binding between them is lacking.
  auto unbound = Zt({"service-binding", "lonely", "web", "--id"});
  EXPECT_EQ(unbound.exit_code, 1);
  EXPECT_EQ(unbound.out, "FAILED\nService binding was not found.\n\n");
}

}  // namespace
}  // namespace zt::commands::resource::testing
