/*
 * Checks three parts of program start: the table of built-in plugins, the reduced metadata answers
 * those plugins give, and the setting of the CLI name and the trace printer. The table tests
 * register stub plugins, while the metadata test builds the real ones and takes their full
 * metadata as the reference for each shorter answer. The last test works on process-wide state (an
 * environment variable, the CLI name and the global trace printer), so its steps depend on the
 * order in which they run.
 */
#include "cli/startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <stdexcept>

#include "catalog_plugin/plugin.h"
#include "cli/runner_fixture.h"
#include "infra_plugin/plugin.h"
#include "sdk/plugin/fatal.h"
#include "sdk/trace/trace.h"
#include "toolkit/product.h"

namespace zt::cli {
namespace {

using testing::NewTestConfig;
using zt::testing::TempDir;

// Carries a name and nothing more: the designated initializer leaves the other metadata fields at
// their defaults.
class NamedPlugin final : public sdk::plugin::Plugin {
 public:
  explicit NamedPlugin(std::string name) : name_(std::move(name)) {}
  sdk::plugin::PluginMetadata GetMetadata() override { return {.Name = name_}; }
  void Run(sdk::plugin::PluginContext&, const std::vector<std::string>&) override {}

 private:
  std::string name_;
};

TEST(BuiltinPluginTableTest, RefusesANullPluginAndASecondOneOfAName) {
  BuiltinPluginTable table;
  ASSERT_TRUE(table.RegisterPlugin(std::make_shared<NamedPlugin>("skarneth")));
  ASSERT_TRUE(table.RegisterPlugin(std::make_shared<NamedPlugin>("resource-catalog")));
  auto again = table.RegisterPlugin(std::make_shared<NamedPlugin>("skarneth"));
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().message(), "plugin name 'skarneth' already taken");
  auto null = table.RegisterPlugin(nullptr);
  ASSERT_FALSE(null);
  EXPECT_EQ(null.error().message(), "plugin is nil");
  // A refused registration leaves the table as it was: of four calls two succeeded, so the
  // duplicate and the null add nothing.
  EXPECT_EQ(table.builtInPlugins().size(), 2u);
}

TEST(BuiltinPluginTableTest, MustRegisterRaisesTheFatalError) {
  BuiltinPluginTable table;
  table.MustRegisterPlugin(std::make_shared<NamedPlugin>("skarneth"));
  try {
    table.MustRegisterPlugin(std::make_shared<NamedPlugin>("skarneth"));
    FAIL() << "no fatal error";
  } catch (const sdk::plugin::FatalError& fatal) {
    // The text is RegisterPlugin's own refusal behind a fixed prefix, so rewording that refusal
    // breaks both table tests.
    EXPECT_STREQ(fatal.what(),
                 "Could not register built-in plugin: plugin name 'skarneth' already taken");
  }
}

// Every start reads the built-in plug-ins' names only and asks for one command's texts when it
// shows them: both answers must agree with the full metadata, command by command.
TEST(BuiltinPluginsTest, NamesAndEachCommandAgreeWithTheFullMetadata) {
  std::shared_ptr<sdk::plugin::Plugin> plugins[] = {
      std::make_shared<infra_plugin::SkarnethPlugin>(),
      std::make_shared<catalog_plugin::ResourceCatalogPlugin>()};
  for (const auto& plugin : plugins) {
    sdk::plugin::PluginMetadata full = plugin->GetMetadata();
    SCOPED_TRACE(full.Name);
    sdk::plugin::PluginMetadata names = plugin->GetMetadataNames();
    EXPECT_EQ(plugin->Name(), full.Name);
    EXPECT_EQ(names.Name, full.Name);
    EXPECT_EQ(names.Version, full.Version);
    EXPECT_EQ(names.MinCliVersion, full.MinCliVersion);
    EXPECT_EQ(names.Namespaces, full.Namespaces);
    // This has to stop the test on a mismatch, because the loop below uses positions of the full
    // list to index the short one.
    ASSERT_EQ(names.Commands.size(), full.Commands.size());
    for (std::size_t i = 0; i < full.Commands.size(); ++i) {
      SCOPED_TRACE(full.Commands[i].FullName());
      EXPECT_EQ(names.Commands[i].FullName(), full.Commands[i].FullName());
      EXPECT_EQ(names.Commands[i].Alias, full.Commands[i].Alias);
      EXPECT_TRUE(names.Commands[i].Usage.empty() && names.Commands[i].Flags.empty());
      EXPECT_EQ(plugin->GetCommandMetadata(i), full.Commands[i]);
    }
    // Valid indexes end at size - 1, so the size itself is the first index that must be refused.
    EXPECT_THROW(plugin->GetCommandMetadata(full.Commands.size()), std::out_of_range);

    // A start reads the namespaces alone and each namespace's commands when a line enters it:
    // together they must give every command once, in its place, with its own description.
    sdk::plugin::PluginMetadata namespaces = plugin->GetMetadataNamespaces();
    EXPECT_EQ(namespaces.Name, full.Name);
    EXPECT_EQ(namespaces.Version, full.Version);
    EXPECT_EQ(namespaces.Namespaces, full.Namespaces);
    EXPECT_TRUE(namespaces.Commands.empty());
    // One mark per command of the full list: a mark met twice fails inside the loop, and one still
    // false at the end means that no namespace listed the command.
    std::vector<bool> seen(full.Commands.size(), false);
    for (const auto& ns : full.Namespaces) {
      for (const auto& names : plugin->GetNamespaceCommandNames(ns.Name)) {
        // Checked first because the index is used on both the full list and the marks.
        ASSERT_LT(names.Index, full.Commands.size());
        const sdk::plugin::Command& command = full.Commands[names.Index];
        EXPECT_FALSE(seen[names.Index]) << command.FullName();
        seen[names.Index] = true;
        EXPECT_EQ(command.Namespace, ns.Name);
        EXPECT_EQ(names.Name, command.Name);
        EXPECT_EQ(names.Alias, command.Alias);
        EXPECT_EQ(plugin->GetCommandDescription(names.Index), command.Description);
      }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);
  }
}

TEST(InitGlobalsTest, TakesTheCLINameAsTypedAndTheTraceFromTheEnvironmentFirst) {
  TempDir dir;
  auto config = NewTestConfig(dir);
  config->SetTrace("true");
  struct Case {
    const char* variable;
    bool tracing;
  };
  // The configuration says "true" in all of these cases, so a true result means the variable did
  // not decide: unset and empty both fall back to the configuration, while "false" in either
  // letter case overrides it.
  const Case cases[] = {{nullptr, true}, {"", true}, {"false", false}, {"FALSE", false}};
  for (const auto& c : cases) {
    if (c.variable != nullptr) {
      ::setenv("ZANTREL_TRACE", c.variable, 1);
    } else {
      ::unsetenv("ZANTREL_TRACE");
    }
    initGlobals("./bin/zt", *config);
    EXPECT_EQ(sdk::trace::GlobalTracePrinter()->IsEnabled(), c.tracing)
        << (c.variable ? c.variable : "unset");
  }
  ::unsetenv("ZANTREL_TRACE");
  EXPECT_EQ(CLIName(), "./bin/zt");
  EXPECT_EQ(toolkit::CLIName(), "./bin/zt");
  // The variable was unset after the loop; otherwise its last value, "FALSE", would take
  // precedence over the configured value.
  config->SetTrace("");
  initGlobals("zt", *config);
  EXPECT_FALSE(sdk::trace::GlobalTracePrinter()->IsEnabled());
}

}  // namespace
}  // namespace zt::cli
