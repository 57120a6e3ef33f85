// The shell's help: its three templates (application, command, namespace), the Markdown
// form of command help for generated documentation, "${COMMAND_NAME}" replaced by the CLI
// name, and the actions of the "help" commands at the top and in every namespace.
#pragma once

#include <string>
#include <string_view>

#include "cmdline/app.h"
#include "cmdline/context.h"
#include "toolkit/error.h"

namespace zt::cli {

// Each built with the translation in force when called.
std::string AppHelpTemplate();
std::string CommandHelpTemplate();
std::string SubcommandHelpTemplate();
// Used in place of the command template when ZT_GEN_DOC is present (any value).
std::string MarkdownCommandHelpTemplate();

// Installs the templates into the application (by name: the help printer makes the one it
// prints, translated then) and wraps its help printer so that every "${COMMAND_NAME}" of the
// rendered help becomes the CLI name.
void InitHelp(cmdline::App& app, std::string_view cli_name, bool gen_doc);

// "help [word]" at the top: the application help; a namespace's help; a command's help;
// or the not-found handler's answer for a word that names nothing.
Status TopLevelHelpAction(cmdline::Context& context);
// "help [word]" inside a namespace: as above, but with no word the namespace's own help.
Status NamespaceHelpAction(cmdline::Context& context);

}  // namespace zt::cli
