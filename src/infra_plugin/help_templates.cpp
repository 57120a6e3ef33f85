/*
 * Builds the help templates by joining headings translated now with template fields that are
 * filled when help is printed. The translation must therefore be set before initCustomizedHelp
 * runs, or the headings keep the earlier language.
 */
#include "infra_plugin/help_templates.h"

#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin {

using i18n::T;

// The escaped "\\t" reaches the template as a quoted \t, so the tab between name and description
// is made at printing.
std::string AppHelpTemplate() {
  // The sentence's field is template text itself: it names the application when printed.
  return T("NAME:") + "\n   {{.Name}} - {{.Usage}}\n\n" + T("USAGE:") +
         "\n   {{.Name}} command [arguments...] [options...]\n\n" + T("COMMANDS:") +
         "\n   {{range .VisibleCommands}}{{.Name}}{{with .ShortName}}, {{.}}{{end}}{{ \"\\t\" }} "
         "{{.Description}}\n   {{end}}\n" +
         T("Enter '{{.CmdHelp}}' for more information about a command.",
           {{"CmdHelp", "{{.Name}} help [command]"}}) +
         "\n\n\n";
}

// The "with" blocks enclose their headings, so a command without a short name or visible flags
// prints no empty ALIAS or OPTIONS section.
std::string CommandHelpTemplate() {
  return T("NAME:") + "\n   {{.Name}} - {{.Description}}{{with .ShortName}}\n" + T("ALIAS:") +
         "\n   {{.}}{{end}}\n\n" + T("USAGE:") + "\n   {{.Usage}}  \n{{with .VisibleFlags}}\n" +
         T("OPTIONS:") + "\n{{range .}}   {{.}}\n{{end}}{{end}}\n";
}

// Unlike in the application's template, the COMMANDS heading depends on Commands being non-empty.
std::string SubcommandHelpTemplate() {
  return T("NAME:") + "\n   {{.Name}} - {{.Usage}}\n   \n" + T("USAGE:") +
         "\n   {{.Name}} command [arguments...] [options...]\n{{if .Commands}}\n" + T("COMMANDS:") +
         "\n   {{range .VisibleCommands}}{{.Name}}{{with .ShortName}}, {{.}}{{end}}{{ \"\\t\" }} "
         "{{.Description}}\n   {{end}}{{end}}\n";
}

cmdline::HelpTemplates initCustomizedHelp() {
  return {AppHelpTemplate(), CommandHelpTemplate(), SubcommandHelpTemplate()};
}

}  // namespace zt::infra_plugin
