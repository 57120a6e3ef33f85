/*
 * Checks a wrapper that offers a replacement command under an old namespace and name. Its
 * GetMetadata starts from the replacement's metadata, rewrites the full name in the texts, drops
 * the alias and hides the command, while Run hands the context on. The Replacement double records
 * its arguments and returns a failure with a known message, which shows that the status travels
 * back through the wrapper.
 */
#include "commands/kit/deprecated_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cmdline/app.h"

namespace zt::commands::kit {
namespace {

using command_registry::CommandMetadata;

// A replacement that remembers the arguments it ran with.
class Replacement final : public Command {
 public:
  explicit Replacement(CommandMetadata metadata) : metadata_(std::move(metadata)) {}
  CommandMetadata GetMetadata() override { return metadata_; }
  Status Run(cmdline::Context& context) override {
    ran_with = context.Args();
    return Fail("replacement ran");
  }
  std::vector<std::string> ran_with;

 private:
  CommandMetadata metadata_;
};

// The alias and the two flags are the same for every case, so the test can see that the wrapper
// drops the first and keeps the others.
CommandMetadata Metadata(std::string ns, std::string name, std::string description,
                         std::string usage) {
  CommandMetadata metadata;
  metadata.Namespace = std::move(ns);
  metadata.Name = std::move(name);
  metadata.Alias = "r";
  metadata.Description = std::move(description);
  metadata.Usage = std::move(usage);
  metadata.Flags = {cmdline::StringFlag("domain", "Domain"), cmdline::BoolFlag("f", "Force")};
  return metadata;
}

TEST(DeprecatedCommandTest, RewritesTheReplacementsFullNameToTheOldOne) {
  // A full name is the namespace and the name with a space between, or the name alone when the
  // namespace is empty. So "regions" becomes "network regions" in the first case, and "account
  // list" becomes "iam accounts" in the last. The second case has the name twice in its usage, and
  // both places must change while the flags stay as written.
  struct Case {
    const char* name;
    CommandMetadata replacement;
    const char* old_namespace;
    const char* old_name;
    const char* description;
    const char* usage;
  } cases[] = {
      {"root replacement",
       Metadata("", "regions", "List all the regions", "${COMMAND_NAME} regions"), "network",
       "regions", "List all the network regions", "${COMMAND_NAME} network regions"},
      {"other namespace, every occurrence",
       Metadata("app", "routes", "List routes (see app routes)",
                "${COMMAND_NAME} app routes [--domain DOMAIN]\n   ${COMMAND_NAME} app routes -f"),
       "network", "routes", "List routes (see network routes)",
       "${COMMAND_NAME} network routes [--domain DOMAIN]\n   ${COMMAND_NAME} network routes -f"},
      {"other name",
       Metadata("account", "list", "Same as account list", "${COMMAND_NAME} account list"), "iam",
       "accounts", "Same as iam accounts", "${COMMAND_NAME} iam accounts"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeprecatedCommand command(c.old_namespace, c.old_name, "",
                              std::make_unique<Replacement>(c.replacement));
    CommandMetadata metadata = command.GetMetadata();
    EXPECT_EQ(metadata.Namespace, c.old_namespace);
    EXPECT_EQ(metadata.Name, c.old_name);
    EXPECT_EQ(metadata.Alias, "");
    EXPECT_EQ(metadata.Description, c.description);
    EXPECT_EQ(metadata.Usage, c.usage);
    EXPECT_TRUE(metadata.Hidden);
    // The size is asserted first because the next lines index into the vector.
    ASSERT_EQ(metadata.Flags.size(), 2u);
    EXPECT_EQ(metadata.Flags[0].name, "domain");
    EXPECT_EQ(metadata.Flags[1].name, "f");
    EXPECT_TRUE(metadata.IsCoreCommand());
  }
}

TEST(DeprecatedCommandTest, RunsTheReplacementWithTheSameContext) {
  auto replacement = std::make_unique<Replacement>(Metadata("", "regions", "", ""));
  // The plain pointer is taken before ownership moves into the wrapper. It stays usable for as
  // long as command lives.
  Replacement* inner = replacement.get();
  DeprecatedCommand command("network", "regions", "", std::move(replacement));

  cmdline::App app;
  app.name = "zt";
  cmdline::Command parsed;
  parsed.name = "regions";
  // The flags come from the wrapper's metadata, so the parser knows that --domain takes a value.
  // "d" is then consumed as that value, and only "x" is left in Args.
  parsed.flags = command.GetMetadata().Flags;
  // The lambda holds command by reference, so command has to outlive the app.Run call.
  parsed.action = [&command](cmdline::Context& context) { return command.Run(context); };
  app.commands.push_back(parsed);
  std::ostringstream sink;
  app.writer = &sink;
  app.error_writer = &sink;
  Status status = app.Run({"zt", "regions", "x", "--domain", "d"});
  ASSERT_FALSE(status.has_value());
  EXPECT_EQ(status.error().message(), "replacement ran");
  EXPECT_EQ(inner->ran_with, (std::vector<std::string>{"x"}));
}

}  // namespace
}  // namespace zt::commands::kit
