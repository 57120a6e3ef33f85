/*
 * Builds the help texts and answers the "help" commands. InitHelp stores short marker strings as
 * the application's templates and wraps the help printer present at that moment. When a page is
 * printed, the wrapper exchanges the marker for the full template, lets the earlier printer render
 * it, and fills in the CLI name last. Both help actions share one function, which picks the
 * application, namespace or command page.
 */
#include "cli/help.h"

#include <memory>
#include <sstream>
#include <utility>

#include "cli/translate_shim.h"
#include "toolkit/text.h"

namespace zt::cli {
namespace {

// What an application's templates hold until the help printer makes the one it prints: no
// template text is a single control character and a word.
constexpr std::string_view kAppTemplateName =
    "\x1f"
    "app";
constexpr std::string_view kCommandTemplateName =
    "\x1f"
    "command";
constexpr std::string_view kSubcommandTemplateName =
    "\x1f"
    "subcommand";

// A command "target" with short name "t" gives "target, t", a tab, then the description. Each row
// ends by indenting the next one, so the text in front of this list must supply the first row's
// indent.
constexpr std::string_view kCommandList =
    "{{range .VisibleCommands}}{{.Name}}{{with .ShortName}}, {{.}}{{end}}{{\"\\t\"}} "
    "{{.Description}}\n   {{end}}";

// The value put in for CmdHelp is itself template text, so the CLI or namespace name is filled in
// only when the page is rendered.
std::string EnterHelpSentence() {
  return T("Enter '{{.CmdHelp}}' for more information about a command.",
           {{"CmdHelp", "{{.Name}} help [command]"}});
}

Status HelpAction(cmdline::Context& context, bool in_namespace) {
  const cmdline::App& app = context.app();
  if (context.NArg() == 0) {
    in_namespace ? cmdline::ShowSubcommandHelp(app) : cmdline::ShowAppHelp(app);
    return {};
  }
  const std::string word = context.Arg(0);
  const cmdline::Command* command = app.FindCommand(word);
  if (command != nullptr && !command->subcommands.empty()) {
    // The subcommand page is drawn from an application, so a copy stands in for the namespace:
    // application "zt" and command "plugin" give the name "zt plugin". Changing the running
    // application instead would alter what later lookups see.
    cmdline::App scoped = app;
    scoped.name = app.name + " " + command->name;
    scoped.usage = command->description;
    scoped.commands = command->subcommands;
    scoped.flags.clear();
    cmdline::ShowSubcommandHelp(scoped);
    return {};
  }
  // Both a plain command and a word that matched nothing arrive here, so this is the one page
  // whose outcome is passed back instead of plain success.
  return cmdline::ShowCommandHelp(context, word);
}

}  // namespace

// Variable names and column padding stay outside the translated pieces, so a translation can
// change the wording but not the names a user must type.
std::string AppHelpTemplate() {
  return T("NAME:") + "\n   {{.Name}} - {{.Usage}}\n\n" + T("USAGE:") +
         "\n   [environment variables] {{.Name}} [global options] command [arguments...] "
         "[command options]\n\n" +
         T("VERSION:") + "\n   {{.Version}}\n\n" + T("COMMANDS:") + "\n   " +
         std::string(kCommandList) + "\n" + EnterHelpSentence() + "\n\n" +
         T("ENVIRONMENT VARIABLES:") + "\n   ZANTREL_COLOR=false                     " +
         T("Do not colorize output") + "\n   ZANTREL_TRACE=true                      " +
         T("Print API request diagnostics to stdout") +
         "\n   ZANTREL_TRACE=path/to/trace.log         " +
         T("Append API request diagnostics to a log file") +
         "\n   ZANTREL_API_KEY=api_key_value           " + T("API key to use during login") +
         "\n\n" + T("GLOBAL OPTIONS:") + "\n   --version, -v                      " +
         T("Print the version") + "\n   --help, -h                         " + T("Show help") +
         "\n\n";
}

// The "with" blocks open at the end of the preceding line, so the alias and options sections
// vanish together with their headings when there is no short name or visible flag.
std::string CommandHelpTemplate() {
  return T("NAME:") + "\n   {{.Name}} - {{.Description}}{{with .ShortName}}\n" + T("ALIAS:") +
         "\n   {{.}}{{end}}\n\n" + T("USAGE:") + "\n   {{.Usage}}\n{{with .VisibleFlags}}\n" +
         T("OPTIONS:") + "\n{{range .}}   {{.}}\n{{end}}{{end}}\n";
}

std::string SubcommandHelpTemplate() {
  return T("NAME:") + "\n   {{.Name}} - {{.Usage}}\n" + T("USAGE:") +
         "\n   {{.Name}} command [arguments...] [command options]\n{{if .Commands}}\n" +
         T("COMMANDS:") + "\n   " + std::string(kCommandList) + "\n" + EnterHelpSentence() +
         "{{end}}\n\n";
}

// Nothing here is translated, and NAMESPACE is literal text that rendering leaves as it stands.
std::string MarkdownCommandHelpTemplate() {
  return "## zantrel NAMESPACE {{.Name}}\n"
         "{: #zantrel_NAMESPACE_{{.Name}}}\n"
         "{{.Description}}\n"
         "\n"
         "```\n"
         "{{.Usage}}\n"
         "```\n"
         "\n"
         "<strong>Prerequisites</strong>: None\n"
         "\n"
         "<strong>Command Options</strong>:\n"
         "<dl>{{range .VisibleFlags}}\n  <dt>{{.Name}}</dt>\n  <dd>{{.Usage}}</dd>{{end}}\n"
         "</dl>\n"
         "\n"
         "<strong>Examples</strong>:\n";
}

void InitHelp(cmdline::App& app, std::string_view cli_name, bool gen_doc) {
  // Most runs print no help: the application holds the templates' names, and the printer
  // makes (and translates) the one it prints.
  app.templates.app = kAppTemplateName;
  app.templates.command = kCommandTemplateName;
  app.templates.subcommand = kSubcommandTemplateName;
  // Replacing after rendering means the columns were aligned with the placeholder in place.
  app.help_printer = [previous = app.help_printer, name = std::string(cli_name), gen_doc](
                         std::ostream& out, const std::string& template_text,
                         const cmdline::HelpSubject& subject) {
    std::string made;
    // A text equal to none of the three markers leaves this string empty and is rendered
    // unchanged.
    if (template_text == kAppTemplateName) {
      made = AppHelpTemplate();
    } else if (template_text == kCommandTemplateName) {
      made = gen_doc ? MarkdownCommandHelpTemplate() : CommandHelpTemplate();
    } else if (template_text == kSubcommandTemplateName) {
      made = SubcommandHelpTemplate();
    }
    // The whole page is collected first, because a placeholder written in several pieces could not
    // be found in the stream.
    std::ostringstream buffer;
    previous(buffer, made.empty() ? template_text : made, subject);
    out << toolkit::ReplaceAll(buffer.str(), "${COMMAND_NAME}", name);
  };
}

Status TopLevelHelpAction(cmdline::Context& context) { return HelpAction(context, false); }

Status NamespaceHelpAction(cmdline::Context& context) { return HelpAction(context, true); }

}  // namespace zt::cli
