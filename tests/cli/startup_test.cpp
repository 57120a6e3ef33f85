#include "cli/startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "cli/runner_test_support.h"
#include "sdk/plugin/fatal.h"
#include "sdk/trace/trace.h"
#include "toolkit/product.h"

namespace zt::cli {
namespace {

using testing::NewTestConfig;
using zt::testing::TempDir;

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
  EXPECT_EQ(table.builtInPlugins().size(), 2u);
}

TEST(BuiltinPluginTableTest, MustRegisterRaisesTheFatalError) {
  BuiltinPluginTable table;
  table.MustRegisterPlugin(std::make_shared<NamedPlugin>("skarneth"));
  try {
    table.MustRegisterPlugin(std::make_shared<NamedPlugin>("skarneth"));
    FAIL() << "no fatal error";
  } catch (const sdk::plugin::FatalError& fatal) {
    EXPECT_STREQ(fatal.what(),
                 "Could not register built-in plugin: plugin name 'skarneth' already taken");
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
  config->SetTrace("");
  initGlobals("zt", *config);
  EXPECT_FALSE(sdk::trace::GlobalTracePrinter()->IsEnabled());
}

}  // namespace
}  // namespace zt::cli
