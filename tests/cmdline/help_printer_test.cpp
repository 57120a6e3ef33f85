/*
 * Renders help text for a small sample app and compares it to the byte. Each test builds its app
 * through SampleApp, points the app's writer at a local string stream, may replace a template, and
 * reads the stream after the help call. The templates cover the app, one command and the built-in
 * defaults, with hidden entries in the sample to show that they stay out.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cmdline/app.h"
#include "cmdline/help_data.h"

namespace zt::cmdline {
namespace {

App SampleApp(std::ostream& out) {
  App app;
  app.name = "zt sk";
  app.usage = "Manage things";
  // The app keeps only the address of out, so the caller's stream has to outlive the returned app.
  app.writer = &out;
  Command list;
  list.name = "volume-list";
  list.description = "List volumes";
  list.usage = "zt sk block volume-list [OPTIONS]";
  list.flags = {StringFlag("sortby", "Column to sort by"), BoolFlag("f,force", "Force it"),
                IntFlag("limit", "Limit")};
  Flag hidden = BoolFlag("secret", "not shown");
  hidden.hidden = true;
  list.flags.push_back(hidden);
  Command init;
  init.name = "init";
  init.description = "Initialize";
  Command gone;
  gone.name = "gone";
  gone.hidden = true;
  app.commands = {list, init, gone};
  return app;
}

TEST(HelpPrinterTest, RendersTheTemplateAndAlignsCells) {
  std::ostringstream out;
  App app = SampleApp(out);
  app.templates.app =
      "{{.Name}} - {{.Usage}}\n{{range .VisibleCommands}}   {{.Name}}{{\"\\t\"}} "
      "{{.Description}}\n{{end}}";
  ShowAppHelp(app);
  // The tab ends a cell padded to the widest name plus two blanks, and the template's own space
  // makes three: volume-list is 11 wide, so init gets 10 blanks.
  EXPECT_EQ(out.str(),
            "zt sk - Manage things\n"
            "   volume-list   List volumes\n"
            "   init          Initialize\n");
}

TEST(HelpPrinterTest, FlagsPrintAsHelpLinesAndKeepTheirFields) {
  std::ostringstream out;
  App app = SampleApp(out);
  app.templates.command =
      "{{.Name}}\n{{range .VisibleFlags}}   {{.}}\n{{end}}{{range "
      ".VisibleFlags}}[{{.Name}}|{{.Usage}}]{{end}}\n";
  PrintCommandHelp(app, app.commands[0]);
  EXPECT_EQ(out.str(),
            "volume-list\n"
            "   --sortby value  Column to sort by\n"
            "   -f, --force     Force it\n"
            "   --limit value   Limit (default: 0)\n"
            "[sortby|Column to sort by][f,force|Force it][limit|Limit]\n");
}

TEST(HelpPrinterTest, DefaultTemplatesListVisibleCommandsAndFlags) {
  std::ostringstream out;
  App app = SampleApp(out);
  PrintCommandHelp(app, app.commands[0]);
  EXPECT_EQ(out.str(),
            "NAME:\n   volume-list - List volumes\n\n"
            "USAGE:\n   zt sk block volume-list [OPTIONS]\n\n"
            "OPTIONS:\n"
            "   --sortby value  Column to sort by\n"
            "   -f, --force     Force it\n"
            "   --limit value   Limit (default: 0)\n");
  // The stream accumulates, so the first help text must go before the second comparison.
  out.str("");
  ShowSubcommandHelp(app);
  EXPECT_EQ(out.str(),
            "NAME:\n   zt sk - Manage things\n\n"
            "USAGE:\n   zt sk command [command options] [arguments...]\n\n"
            "COMMANDS:\n   volume-list  List volumes\n   init         Initialize\n");
}

TEST(HelpPrinterTest, TemplateThatDoesNotRenderPrintsNothing) {
  std::ostringstream out;
  App app = SampleApp(out);
  app.templates.app = "{{range .Name}}x{{end}}";
  ShowAppHelp(app);
  // The first template is well formed but ranges over a string; this one is malformed. One check
  // at the end covers both.
  app.templates.app = "{{if}";
  ShowAppHelp(app);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace zt::cmdline
