// The plug-in frame: its metadata (every command's texts pinned), the version texts, the
// wrapper's failure output and exit codes, and the two prerequisites.
#include "catalog_plugin/plugin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalog_plugin/commands/command.h"
#include "catalog_plugin/commands/command_rows.h"
#include "catalog_plugin/commands/kit/prerequisites.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "catalog_plugin/support/catalog_command_fixture.h"
#include "catalog_plugin/support/catalog_service_fixture.h"
#include "catalog_plugin/version/version.h"
#include "cmdline/context.h"
#include "sdk/terminal/input.h"
#include "toolkit/json_parser.h"

namespace zt::catalog_plugin {
namespace {

// The usage texts still hold ${COMMAND_NAME}, which the shell replaces with its own name.
TEST(CatalogPluginMetadataTest, ListsTheBuiltCommandsWithUsageForTheShellToFillIn) {
  auto metadata = ResourceCatalogPlugin().GetMetadata();
  EXPECT_EQ(metadata.Name, "resource-catalog");
  EXPECT_EQ(metadata.Version, (sdk::plugin::VersionType{0, 0, 0}));
  EXPECT_EQ(metadata.MinCliVersion, (sdk::plugin::VersionType{0, 5, 0}));
  ASSERT_EQ(metadata.Namespaces.size(), 1u);
  EXPECT_EQ(metadata.Namespaces[0].Description, "Manage global catalog");
  std::vector<std::string> names;
  for (const auto& command : metadata.Commands) names.push_back(command.Name);
  // The order matters as well as the names, since the shell asks for single commands by their
  // index; locations, for one, is number 9 below.
  EXPECT_EQ(names, (std::vector<std::string>{"search", "entry", "entry-create", "entry-update",
                                             "entry-visibility", "entry-visibility-set",
                                             "entry-delete", "service-marketplace", "service",
                                             "locations", "entry-copy"}));
  const auto& search = metadata.Commands[0];
  EXPECT_EQ(search.Namespace, "catalog");
  EXPECT_EQ(search.Name, "search");
  EXPECT_EQ(search.Alias, "");
  EXPECT_TRUE(search.Usage.starts_with("${COMMAND_NAME} catalog search <QUERY> [-r, --region"));
  ASSERT_EQ(search.Flags.size(), 10u);
  EXPECT_EQ(search.Flags[0].Name, "r, region");
  // No flag is marked as taking a value, not even --region, which does take one.
  for (const auto& flag : search.Flags) EXPECT_FALSE(flag.HasValue) << flag.Name;
  EXPECT_EQ(metadata.Commands[9].Usage,
            "${COMMAND_NAME} catalog locations [-i, --id ID] [-k, --kind KIND] [--col COLUMNS] "
            "[--json] [--global] [--csv]");
}

TEST(CatalogPluginMetadataTest, FillsOnlyTheBinaryNamePlaceholder) {
  constexpr commands::CommandDefinition locations{
      .Namespace = "catalog", .Name = "locations", .Usage = "${COMMAND_NAME} catalog locations"};
  // Without a context the name of the CLI is unknown, so the shell's placeholder stays in the
  // text.
  EXPECT_EQ(commandUsage(locations, nullptr), "${COMMAND_NAME} catalog locations");
  // ${BINARY_NAME} turns into ${COMMAND_NAME} plus the namespace, at each place where it occurs.
  constexpr commands::CommandDefinition search{
      .Namespace = "catalog", .Name = "search", .Usage = "${BINARY_NAME} search ${BINARY_NAME}"};
  EXPECT_EQ(commandUsage(search, nullptr),
            "${COMMAND_NAME} catalog search ${COMMAND_NAME} catalog");
}

// Each command's record as the shell reads it, one line per text: the name, the description,
// the usage, then each flag's names and usage.
std::string Described(const std::vector<sdk::plugin::Command>& commands) {
  std::string text;
  for (const auto& command : commands) {
    text += command.Namespace + " " + command.Name + "\n  " + command.Description + "\n  " +
            command.Usage + "\n";
    for (const auto& flag : command.Flags) {
      text += "    " + flag.Name + (flag.HasValue ? " (value): " : ": ") + flag.Description + "\n";
    }
  }
  return text;
}

// ZT_TESTS_DIR has to be defined by the build. A missing file reads as an empty string, so the
// comparison with it fails instead of passing unnoticed.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ZT_TESTS_DIR) + "/catalog_plugin/fixtures/" + name,
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every command's texts in table order, pinned in English; the answers the shell asks one
// command at a time agree with the whole record.
TEST(CatalogPluginMetadataTest, DescribesEveryCommandAsPinnedAndOneAtATimeAlike) {
  ResourceCatalogPlugin plugin;
  const sdk::plugin::PluginMetadata metadata = plugin.GetMetadata();
  EXPECT_EQ(Described(metadata.Commands), Fixture("commands.txt"));
  const std::vector<sdk::plugin::CommandNames> names = plugin.GetNamespaceCommandNames("catalog");
  // The loop below indexes both lists together, so a difference in length has to stop the test
  // here.
  ASSERT_EQ(names.size(), metadata.Commands.size());
  for (std::size_t index = 0; index < names.size(); ++index) {
    SCOPED_TRACE(metadata.Commands[index].Name);
    // The index in each record is the handle the other two calls take, and it must be the
    // command's position in the full metadata.
    EXPECT_EQ(names[index], (sdk::plugin::CommandNames{index, metadata.Commands[index].Name, ""}));
    EXPECT_EQ(plugin.GetCommandMetadata(index), metadata.Commands[index]);
    EXPECT_EQ(plugin.GetCommandDescription(index), metadata.Commands[index].Description);
  }
  // The namespace must match as a whole; a longer text that starts with it yields nothing.
  EXPECT_TRUE(plugin.GetNamespaceCommandNames("catalog search").empty());
  // The size is the first index past the end, and it throws instead of returning an empty record.
  EXPECT_THROW(plugin.GetCommandMetadata(names.size()), std::out_of_range);
}

// A text counts only if all of it is a decimal number: "042" is 42 and not octal, while "1.5", "
// 1" and a number too large for 64 bits all give 0. For the same reason the build part "build-7"
// becomes 0 in the version.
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

// What the failing command fails with, and whether the frame set it up; outside the command,
// which the frame makes and destroys before it returns.
struct Failure {
  Error error{""};
  bool set_up = false;
};
// The test and the command share this one object, since the frame creates the command itself and
// the test never holds it. It keeps its state between runs, so Run sets it anew each time.
Failure& TheFailure() {
  static Failure failure;
  return failure;
}

// A command that fails with the error it is given.
class FailingCommand : public commands::Command {
 public:
  Status Run(cmdline::Context&) override { return Fail(TheFailure().error); }
  // Records that the frame called Setup; Run checks it after the command line has ended.
  void Setup(sdk::terminal::UI&, sdk::plugin::PluginContext&) override {
    TheFailure().set_up = true;
  }
};

constexpr commands::CommandDefinition kFailing = {.Namespace = "catalog",
                                                  .Name = "entry",
                                                  .Description = "Show an entry",
                                                  .Usage = "${BINARY_NAME} entry ID",
                                                  .Make = &commands::Make<FailingCommand>};
// The frame takes the table as an argument, so the tests can hand it this single command instead
// of the real ones.
constexpr const commands::CommandDefinition* kFailingTable[] = {&kFailing};

class CatalogFrameTest : public testing::CatalogServiceTest {
 protected:
  // The exit code; the UI's output and the parser's in `out_`.
  int Run(Error error) {
    // Clearing set_up with the new error keeps an earlier run from satisfying the check below.
    TheFailure() = {std::move(error), false};
    sdk::terminal::StringInput input("");
    std::ostringstream ui_out;
    auto ui = sdk::terminal::NewUI(input, ui_out);
    ::testing::internal::CaptureStdout();
    int code = RunCommandLine(*context_, {"entry"}, *ui, kFailingTable);
    // The UI writes to its own stream and the parser to standard output, so both are collected and
    // joined, the UI's part first. The joined text does not show how the two were interleaved in
    // time.
    out_ = ui_out.str() + ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(TheFailure().set_up);
    return code;
  }
  std::string out_;
};

// The frame recognizes the one error value and not its wording: the missing-ID error also begins
// with "Incorrect usage" but ends with code 1 and no help. The last case holds percent signs,
// which must reach the output unchanged.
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
  using commands::kit::CheckLogin;
  using commands::kit::CheckResourceCatalogService;
  // Turns a status into its message, with the empty string standing for a check that passed.
  auto text = [](const Status& status) { return status ? "" : status.error().message(); };
  config_->SetAPIEndpoint("");
  const std::string no_endpoint = "No API endpoint set. Use 'zt api' to set an endpoint.";
  EXPECT_EQ(text(CheckLogin(*context_)), no_endpoint);
  EXPECT_EQ(text(CheckResourceCatalogService(*context_)), no_endpoint);

  // With the endpoint set, the two checks part ways. CheckLogin now asks for a login, while
  // CheckResourceCatalogService looks at the region and does not care that nobody is logged in.
  config_->SetAPIEndpoint(platform_.https_url("api"));
  config_->SetAPIVersion("2.75.0");
  EXPECT_EQ(text(CheckLogin(*context_)), "Not logged in. Use 'zt login' to log in.");
  EXPECT_EQ(text(CheckResourceCatalogService(*context_)),
            "The operation is not supported in your targeted environment.");

  // A UAA token alone counts as logged in, so CheckLogin goes on to miss the IAM token. The
  // catalog check already passes with this region, without an IAM token.
  config_->SetUAAToken("bearer uaa");
  config_->SetIAMToken("");
  config_->SetRegion({"qelt:rk:us-south", "us-south", "public"});
  EXPECT_EQ(text(CheckLogin(*context_)),
            "The remote API does not support the operation. IAM token service is not available.");
  EXPECT_EQ(text(CheckResourceCatalogService(*context_)), "");

  // The reverse case: the login is complete, but the region belongs to another cloud, so just the
  // catalog check fails.
  config_->SetIAMToken("Bearer iam");
  config_->SetRegion({"other:rk:x", "x", "public"});
  EXPECT_EQ(text(CheckLogin(*context_)), "");
  EXPECT_NE(text(CheckResourceCatalogService(*context_)), "");
}

class CatalogLineEndToEnd : public testing::CatalogCommandTest {};

// Every command of the table refuses a flag it does not declare as wrong usage: its help,
// whose usage line names the CLI, and exit code 2; nothing is asked of the service.
TEST_F(CatalogLineEndToEnd, AnUndeclaredFlagIsAUsageErrorOfEveryCommand) {
  // Walks the real command table, so a command added to it is covered without a change here.
  for (const commands::CommandDefinition* definition : commands::CommandTable()) {
    const std::string name(definition->Name);
    SCOPED_TRACE(name);
    auto result = Zt({name, "--no-such-flag"});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_TRUE(result.out.starts_with("Incorrect Usage.\n\nNAME:\n" + name + " - ")) << result.out;
    EXPECT_NE(result.out.find("\nUSAGE:\n   zt catalog " + name), std::string::npos) << result.out;
  }
  // Checked once after the loop, because the requests of all the runs add up.
  EXPECT_TRUE(CatalogRequests().empty());
}

// The headings of the plug-in's own help are its catalog's texts in every language, not the
// shell's ("SYNTAX:" in German), which are loaded after it.
TEST_F(CatalogLineEndToEnd, HelpHeadingsAreThePluginsOwnInEveryLanguage) {
  for (std::string_view locale : i18n::kSupportedLocales) {
    SCOPED_TRACE(locale);
    auto catalog = i18n::Asset("plugin/i18n/resources/" + std::string(locale) + ".all.json");
    ASSERT_TRUE(catalog.has_value());
    auto records = toolkit::ParseJson(*catalog);
    ASSERT_TRUE(records.has_value());
    // Looks a heading up in the plug-in's own catalog for the locale. A text without a record, or
    // a record without a translation, gives the ID back, so the English heading is then expected.
    auto own = [&](const std::string& id) {
      for (const auto& record : *records) {
        if (record.value("id", "") == id) return record.value("translation", id);
      }
      return id;
    };
    WriteSession(R"("Locale":")" + std::string(locale) + R"(",)");
    // The undeclared flag is there to bring up the help; the entry "x" is not deleted, as the run
    // ends with the usage error.
    auto result = Zt({"entry-delete", "x", "--no-such-flag"});
    EXPECT_EQ(result.exit_code, 2);
    // Each heading is joined to the text next to it, so the check finds it in its place in the
    // help and not just somewhere in the output.
    const std::string headings[] = {own("NAME:") + "\nentry-delete - ",
                                    "\n\n" + own("USAGE:") + "\n   zt catalog entry-delete",
                                    "\n\n" + own("OPTIONS:") + "\n   --global"};
    for (const std::string& heading : headings) {
      EXPECT_NE(result.out.find(heading), std::string::npos) << heading << "\n" << result.out;
    }
  }
}

}  // namespace
}  // namespace zt::catalog_plugin
