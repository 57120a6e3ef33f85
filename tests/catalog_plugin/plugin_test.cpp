// The plug-in frame: its metadata, the version texts, the wrapper's failure output and
// exit codes, and the two prerequisites.
#include "catalog_plugin/plugin.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "catalog_plugin/commands/shared/prerequisites.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/support/catalog_service.h"
#include "catalog_plugin/version/version.h"
#include "cmdline/context.h"
#include "sdk/terminal/input.h"

namespace zt::catalog_plugin {
namespace {

TEST(CatalogPluginMetadataTest, ListsTheBuiltCommandsWithUsageForTheShellToFillIn) {
  auto metadata = ResourceCatalogPlugin().GetMetadata();
  EXPECT_EQ(metadata.Name, "resource-catalog");
  EXPECT_EQ(metadata.Version, (sdk::plugin::VersionType{0, 0, 0}));
  EXPECT_EQ(metadata.MinCliVersion, (sdk::plugin::VersionType{0, 5, 0}));
  ASSERT_EQ(metadata.Namespaces.size(), 1u);
  EXPECT_EQ(metadata.Namespaces[0].Description, "Manage global catalog");
  std::vector<std::string> names;
  for (const auto& command : metadata.Commands) names.push_back(command.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"search", "entry", "entry-create", "entry-update",
                                       "entry-visibility", "entry-visibility-set", "entry-delete",
                                       "service-marketplace", "service", "locations",
                                       "entry-copy"}));
  const auto& search = metadata.Commands[0];
  EXPECT_EQ(search.Namespace, "catalog");
  EXPECT_EQ(search.Name, "search");
  EXPECT_EQ(search.Alias, "");
  EXPECT_TRUE(search.Usage.starts_with("${COMMAND_NAME} catalog search <QUERY> [-r, --region"));
  ASSERT_EQ(search.Flags.size(), 10u);
  EXPECT_EQ(search.Flags[0].Name, "r, region");
  for (const auto& flag : search.Flags) EXPECT_FALSE(flag.HasValue) << flag.Name;
  EXPECT_EQ(metadata.Commands[9].Usage,
            "${COMMAND_NAME} catalog locations [-i, --id ID] [-k, --kind KIND] [--col COLUMNS] "
            "[--json] [--global] [--csv]");
}

TEST(CatalogPluginMetadataTest, FillsOnlyTheBinaryNamePlaceholder) {
  command::CommandMetadata locations{
      "catalog", "locations", "", "${COMMAND_NAME} catalog locations", {}};
  EXPECT_EQ(commandUsage(locations, nullptr), "${COMMAND_NAME} catalog locations");
  command::CommandMetadata search{
      "catalog", "search", "", "${BINARY_NAME} search ${BINARY_NAME}", {}};
  EXPECT_EQ(commandUsage(search, nullptr),
            "${COMMAND_NAME} catalog search ${COMMAND_NAME} catalog");
}

TEST(CatalogPluginVersionTest, ReadsDecimalTextsAndTakesZeroForAnyOther) {
  struct Case {
    std::string text;
    std::int64_t value;
  } cases[] = {{"1", 1},   {"042", 42}, {"-3", -3},
               {"+7", 7},  {"", 0},     {"x", 0},
               {"1.5", 0}, {" 1", 0},   {"99999999999999999999", 0}};
  for (const auto& c : cases) EXPECT_EQ(version::convert(c.text), c.value) << c.text;
  EXPECT_EQ(version::PluginVersion("1", "2", "build-7"), (sdk::plugin::VersionType{1, 2, 0}));
}

// A command that fails with the error it is given.
class FailingCommand : public command::Command {
 public:
  FailingCommand(Error error, bool& set_up) : error_(std::move(error)), set_up_(set_up) {}
  command::CommandMetadata GetMetadata() override {
    return {"catalog", "entry", "Show an entry", "${BINARY_NAME} entry ID", {}};
  }
  Status Run(cmdline::Context&) override { return Fail(error_); }
  void Setup(sdk::terminal::UI&, sdk::plugin::PluginContext&) override { set_up_ = true; }

 private:
  Error error_;
  // Outside the command, which the frame owns and destroys before it returns.
  bool& set_up_;
};

class CatalogFrameTest : public testing::CatalogServiceTest {
 protected:
  // The exit code; the UI's output and the parser's in `out_`.
  int Run(Error error) {
    std::vector<std::unique_ptr<command::Command>> commands;
    bool set_up = false;
    commands.push_back(std::make_unique<FailingCommand>(std::move(error), set_up));
    sdk::terminal::StringInput input("");
    std::ostringstream ui_out;
    auto ui = sdk::terminal::NewUI(input, ui_out);
    ::testing::internal::CaptureStdout();
    int code = RunCommandLine(*context_, {"entry"}, *ui, std::move(commands));
    out_ = ui_out.str() + ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(set_up);
    return code;
  }
  std::string out_;
};

TEST_F(CatalogFrameTest, OnlyTheIncorrectUsageValueEndsWithTheUsageAndCodeTwo) {
  EXPECT_EQ(Run(errors::ErrIncorrectUsage()), 2);
  EXPECT_EQ(out_,
            "FAILED\nIncorrect Usage.\n\nNAME:\nentry - Show an entry\n\nUSAGE:\n   zt catalog "
            "entry ID\n\n");
  EXPECT_EQ(Run(errors::ErrMissingEntryID()), 1);
  EXPECT_EQ(out_, "FAILED\nIncorrect usage. Must specify entry ID\n\n");
  EXPECT_EQ(Run(Error("[500] 100% broken %s")), 1);
  EXPECT_EQ(out_, "FAILED\n[500] 100% broken %s\n\n");
}

TEST_F(CatalogFrameTest, PrerequisitesCheckTheEndpointFirst) {
  using commands::shared::CheckLogin;
  using commands::shared::CheckResourceCatalogService;
  auto text = [](const Status& status) { return status ? "" : status.error().message(); };
  config_->SetAPIEndpoint("");
  const std::string no_endpoint = "No API endpoint set. Use 'zt api' to set an endpoint.";
  EXPECT_EQ(text(CheckLogin(*context_)), no_endpoint);
  EXPECT_EQ(text(CheckResourceCatalogService(*context_)), no_endpoint);

  config_->SetAPIEndpoint(platform_.https_url("api"));
  config_->SetAPIVersion("2.75.0");
  EXPECT_EQ(text(CheckLogin(*context_)), "Not logged in. Use 'zt login' to log in.");
  EXPECT_EQ(text(CheckResourceCatalogService(*context_)),
            "The operation is not supported in your targeted environment.");

  config_->SetUAAToken("bearer uaa");
  config_->SetIAMToken("");
  config_->SetRegion({"qelt:rk:us-south", "us-south", "public"});
  EXPECT_EQ(text(CheckLogin(*context_)),
            "The remote API does not support the operation. IAM token service is not available.");
  EXPECT_EQ(text(CheckResourceCatalogService(*context_)), "");

  config_->SetIAMToken("Bearer iam");
  config_->SetRegion({"other:rk:x", "x", "public"});
  EXPECT_EQ(text(CheckLogin(*context_)), "");
  EXPECT_NE(text(CheckResourceCatalogService(*context_)), "");
}

}  // namespace
}  // namespace zt::catalog_plugin
