/*
 * Asks the built zt for the help of the resource namespace and compares the command list with the
 * expected names, descriptions and order. Adding, renaming or moving a command therefore means
 * changing the text here too.
 */
#include <gtest/gtest.h>

#include "commands/resource/resource_fixture.h"

namespace zt::commands::resource::testing {
namespace {

// Adds nothing to the base fixture and only gives the suite a name of its own.
class ResourceRowsTest : public ResourceCommandTest {};

// The namespace's help lists its commands in table order.
TEST_F(ResourceRowsTest, TheNamespaceHoldsItsCommandsInTableOrder) {
  auto result = Zt({"-h"});
  ASSERT_EQ(result.exit_code, 0) << result.out;
  // Skips the usage text above the list. If the heading were missing, find would return npos and
  // substr would throw, which also fails the test.
  std::string listed = result.out.substr(result.out.find("COMMANDS:\n"));
  // The text is cut where the "help" row starts, so that row and whatever follows it are not
  // compared. The three leading spaces keep the search from stopping at the word inside a
  // description. Descriptions start three spaces after the longest name,
  // "service-instance-create", so a longer name would shift every line.
  EXPECT_EQ(listed.substr(0, listed.find("   help")),
            "COMMANDS:\n"
            "   groups                    List resource groups\n"
            "   group                     Show details of a resource group\n"
            "   group-create              Create a resource group\n"
            "   quotas                    List all quota definitions\n"
            "   quota                     Show details of a quota definition\n"
            "   group-update              Update an existing resource group\n"
            "   service-instances         List service instances\n"
            "   service-instance          Show details of a service instance\n"
            "   service-instance-create   Create a service instance\n"
            "   service-instance-update   Update service instance\n"
            "   service-instance-delete   Delete service instance\n"
            "   service-key-create        Create a service key\n"
            "   service-keys              List service keys of service instance or service alias\n"
            "   service-key               Show details of a service key\n"
            "   service-key-delete        Delete a service key\n"
            "   service-bindings          Show bindings to the service alias\n"
            "   service-binding           Show details of a service binding\n"
            "   service-binding-create    Create a service binding\n"
            "   service-binding-delete    Delete a service binding\n"
            "   service-aliases           List aliases for a service instance\n"
            "   service-alias             Show details of a service alias\n"
            "   service-alias-create      Create an alias of a service instance\n"
            "   service-alias-update      Update an service alias\n"
            "   service-alias-delete      Delete a service alias\n");
}

}  // namespace
}  // namespace zt::commands::resource::testing
