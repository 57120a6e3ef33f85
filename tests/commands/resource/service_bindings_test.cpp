/*
 * Lists the bindings of an alias with the names of their apps, in three situations: every app
 * known, one app missing from the space, and no bindings at all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "api/support/iam_service_fixture.h"
#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_binding_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(ServiceBindingsTest, ListsTheBindingsOfTheAliasWithTheirApplications) {
  // GUIDs of applications compare in any letter case.
  auto fine = Zt({"service-bindings", "myalias"});
  EXPECT_EQ(fine.exit_code, 0) << fine.out;
  EXPECT_EQ(fine.out,
            "Retrieving bindings of service alias myalias in resource group default and space "
            "dev...\n"
            "OK\n"
            "ID    Target App Name   \n"
            "b-1   web   \n"
            "b-3   MyApp   \n"
            "b-4   MyApp   \n");
  // The space summary is read once for each binding listed: b-1, b-3 and b-4. b-2 belongs to
  // another alias and causes no read.
  EXPECT_EQ(Requests("GET", "/v2/spaces/space-1/summary").size(), 3u);

  // b-7 targets an app that the space summary lacks. The whole list then fails, and not even b-1,
  // whose app is known, is printed.
  ServeInstances("/v1/resource_bindings",
                 {BindingJson("b-1", kAliasCrn, "app-3"), BindingJson("b-7", kAliasCrn, "app-7")});
  auto elsewhere = Zt({"service-bindings", "myalias"});
  EXPECT_EQ(elsewhere.exit_code, 1);
  EXPECT_EQ(elsewhere.out,
            "Retrieving bindings of service alias myalias in resource group default and space "
            "dev...\nFAILED\nApp 'app-7' was not found.\n\n");

  auto none = Zt({"service-bindings", "lonely"});
  EXPECT_EQ(none.exit_code, 0);
  // Cuts off the progress line, which ends at the first newline; no OK line comes before the
  // message.
  EXPECT_EQ(none.out.substr(none.out.find("\n") + 1), "No service bindings found\n");
}

}  // namespace
}  // namespace zt::commands::resource::testing
