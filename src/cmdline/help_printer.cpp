// The parser's default templates and help printer: a template over the application or the
// command, then the column aligner over the rendered text.
#include <ostream>

#include "cmdline/app.h"
#include "cmdline/help_data.h"
#include "toolkit/column_align.h"
#include "toolkit/template.h"

namespace zt::cmdline {
namespace {

using toolkit::FormatArg;

// Every entry and the visible ones, each entry's data built once and shared by both lists
// (FormatArg values share their contents): the root help walks every command of the table.
template <typename Item, typename Build>
std::pair<FormatArg, FormatArg> AllAndVisible(const std::vector<Item>& items, Build build) {
  // Both lists keep the order of `items`. With items a, b (hidden) and c, `all` gets a, b, c and
  // `visible` gets a, c.
  FormatArg::List all;
  FormatArg::List visible;
  all.reserve(items.size());
  for (const auto& item : items) {
    all.push_back(build(item));
    // Pushes the value just built instead of calling `build` again; for a command that call would
    // walk its whole subtree a second time.
    if (!item.hidden) visible.push_back(all.back());
  }
  return {FormatArg(std::move(all)), FormatArg(std::move(visible))};
}

}  // namespace

toolkit::FormatArg FlagData(const Flag& flag) {
  FormatArg::Map fields{
      {"Name", flag.name}, {"Usage", flag.usage}, {"Value", flag.value}, {"Hidden", flag.hidden}};
  // The second argument is the text that the record prints as, so {{.}} in a template gives the
  // help line while {{.Usage}} still reads the single field.
  return FormatArg::Record(std::move(fields), flag.HelpLine());
}

toolkit::FormatArg CommandData(const Command& command) {
  FormatArg::Map fields{
      {"Name", command.name},
      {"ShortName", command.short_name},
      {"Aliases", FormatArg(command.aliases)},
      {"Names", FormatArg(command.Names())},
      {"Usage", command.usage},
      {"Description", command.description},
      {"Category", command.category},
      {"Hidden", command.hidden},
  };
  auto [flags, visible_flags] = AllAndVisible(command.flags, FlagData);
  fields.emplace("Flags", std::move(flags));
  fields.emplace("VisibleFlags", std::move(visible_flags));
  // Recurses through AllAndVisible into CommandData and stops at commands without subcommands.
  // Only the full list is kept, so hidden subcommands are in it and a template has to test their
  // Hidden field itself.
  fields.emplace("Subcommands", AllAndVisible(command.subcommands, CommandData).first);
  return FormatArg(std::move(fields));
}

toolkit::FormatArg AppData(const App& app) {
  FormatArg::Map fields{
      {"Name", app.name},
      {"Usage", app.usage},
      {"Version", app.version},
  };
  auto [commands, visible_commands] = AllAndVisible(app.commands, CommandData);
  fields.emplace("Commands", std::move(commands));
  fields.emplace("VisibleCommands", std::move(visible_commands));
  auto [flags, visible_flags] = AllAndVisible(app.flags, FlagData);
  fields.emplace("Flags", std::move(flags));
  fields.emplace("VisibleFlags", std::move(visible_flags));
  return FormatArg(std::move(fields));
}

toolkit::FormatArg HelpData(const HelpSubject& subject) {
  // A command takes precedence when the subject has both. The application pointer is dereferenced
  // without a test, so a subject without a command must carry an application.
  if (subject.command) return CommandData(*subject.command);
  return AppData(*subject.app);
}

HelpTemplates DefaultHelpTemplates() {
  HelpTemplates templates;
  // Optional parts sit inside {{if}}, so an empty Usage leaves out the " - " as well and an empty
  // Version drops its whole section. The doubled escapes keep \t as text in the C++ string; the
  // template engine turns it into the tab that separates the names from the description for the
  // aligner.
  templates.app =
      "NAME:\n   {{.Name}}{{if .Usage}} - {{.Usage}}{{end}}\n\n"
      "USAGE:\n   {{.Name}} [global options] command [command options] [arguments...]\n"
      "{{if .Version}}\nVERSION:\n   {{.Version}}\n{{end}}"
      "{{if .VisibleCommands}}\nCOMMANDS:{{range .VisibleCommands}}\n"
      "   {{join .Names \", \"}}{{\"\\t\"}}{{.Description}}{{end}}\n{{end}}"
      "{{if .VisibleFlags}}\nGLOBAL OPTIONS:\n{{range .VisibleFlags}}   {{.}}\n{{end}}{{end}}";
  // Here Usage is the complete usage line, printed as it stands, and the heading takes Description
  // instead.
  templates.command =
      "NAME:\n   {{.Name}}{{if .Description}} - {{.Description}}{{end}}\n\n"
      "USAGE:\n   {{.Usage}}\n"
      "{{if .VisibleFlags}}\nOPTIONS:\n{{range .VisibleFlags}}   {{.}}\n{{end}}{{end}}";
  templates.subcommand =
      "NAME:\n   {{.Name}}{{if .Usage}} - {{.Usage}}{{end}}\n\n"
      "USAGE:\n   {{.Name}} command [command options] [arguments...]\n"
      "{{if .VisibleCommands}}\nCOMMANDS:{{range .VisibleCommands}}\n"
      "   {{join .Names \", \"}}{{\"\\t\"}}{{.Description}}{{end}}\n{{end}}"
      "{{if .VisibleFlags}}\nOPTIONS:\n{{range .VisibleFlags}}   {{.}}\n{{end}}{{end}}";
  return templates;
}

std::string RenderHelp(const std::string& template_text, const HelpSubject& subject) {
  auto rendered = toolkit::RenderTemplate(template_text, HelpData(subject));
  if (!rendered) return std::string();
  // Alignment has to come after rendering, since column widths depend on the final names and help
  // lines, not on the template text.
  toolkit::ColumnAlignOptions options;
  options.min_width = 1;
  options.tab_width = 8;
  options.padding = 2;
  return toolkit::AlignColumns(*rendered, options);
}

void DefaultHelpPrinter(std::ostream& out, const std::string& template_text,
                        const HelpSubject& subject) {
  // Writes nothing when rendering fails, because RenderHelp then returns an empty string.
  out << RenderHelp(template_text, subject);
}

}  // namespace zt::cmdline
