// The values that help templates are rendered over, for help printers of the frames.
//
// An application gives Name, Usage, Version, Commands, VisibleCommands, Flags and
// VisibleFlags; a command gives Name, ShortName, Aliases, Names, Usage, Description,
// Category, Hidden, Flags, VisibleFlags and Subcommands. A flag prints as its help line
// ({{.}}) and has the fields Name, Usage, Value and Hidden.
#pragma once

#include <string>

#include "cmdline/app.h"
#include "toolkit/format_arg.h"

namespace zt::cmdline {

toolkit::FormatArg FlagData(const Flag& flag);
toolkit::FormatArg CommandData(const Command& command);
toolkit::FormatArg AppData(const App& app);
// The command's data when the subject names one, else the application's.
toolkit::FormatArg HelpData(const HelpSubject& subject);

// The rendered and column-aligned text; empty when the template does not render.
std::string RenderHelp(const std::string& template_text, const HelpSubject& subject);

}  // namespace zt::cmdline
