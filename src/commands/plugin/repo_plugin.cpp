/*
 * Shows the details of one repository plug-in in a two-column table of labels and values. Run
 * settles the repository name, has the fetcher bring the plug-in and passes it to printPlugin.
 * Lists are first turned into single texts, and the versions into a complete inner table that
 * fills one cell. The plug-in is passed by non-const reference because its versions are sorted on
 * the way.
 */
#include <sstream>
#include <string>

#include "commands/plugin/commands.h"
#include "commands/plugin/plugin_services.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::commands::plugin {
namespace {

using sdk::terminal::EntityNameColor;

std::string join(const std::vector<std::string>& texts, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The separator goes before every text but the first, so "a" and "b" with ", " give "a, b",
    // and an empty list gives an empty text.
    if (i > 0) joined += separator;
    joined += texts[i];
  }
  return joined;
}

// "name: contact" per author, trimmed of colons and blanks at both ends, one per line.
std::string authorsText(const std::vector<api::repositories::Author>& authors) {
  std::vector<std::string> lines;
  for (const auto& author : authors) {
    std::string text = author.Name + ": " + author.Contact;
    // Trimming covers missing parts: a name without contact, "Dev team: ", becomes "Dev team"; a
    // contact alone, ": forum", becomes "forum"; with neither, nothing is left and the author is
    // skipped. The trimmed text is a view, so lines takes its own copy before text goes away.
    std::string_view trimmed = toolkit::Trim(text, ": ");
    if (trimmed.empty()) continue;
    lines.emplace_back(trimmed);
  }
  return join(lines, "\n");
}

// A table of the versions, newest first, headings included, without the last line end.
std::string versionsText(installation::ZantrelPlugin& plugin) {
  // Without versions the cell stays empty instead of showing headings over no rows.
  if (plugin.Versions.empty()) return "";
  plugin.ReverseVersions();
  std::ostringstream buffer;
  // Writes to the buffer and not to the terminal, so that the finished table can be placed in a
  // cell of the outer one.
  auto table =
      sdk::terminal::NewTable(buffer, {runtime::i18n::T("Version"), runtime::i18n::T("Compatible"),
                                       runtime::i18n::T("SHA1"), MinimalCLIVersionHeading()});
  for (const auto& version : plugin.Versions) {
    bool compatible = static_cast<bool>(plugin.CheckCompatibility(version.Version));
    // Looked up apart from compatibility: a version that needs a newer CLI shows "No" with its
    // checksum, one without a binary for this platform shows "No" and an empty checksum.
    auto binary = plugin.BinaryOfUserPlatform(version.Version);
    table->Add({version.Version, compatible ? runtime::i18n::T("Yes") : runtime::i18n::T("No"),
                binary ? binary->Checksum : "",
                version.MinCLIVersion.empty() ? "N/A" : version.MinCLIVersion});
  }
  table->Print();
  std::string text = buffer.str();
  // A line end left here would add an empty line to the outer table's cell.
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

class RepoPlugin final : public Command {
 public:
  explicit RepoPlugin(SharedServices& services)
      : ui(services.UI()), fetcher(NewFetcher(services)) {}

  Status Run(cmdline::Context& context) override {
    std::string repo = context.String("r");
    // The default is looked up in the configuration like any other name. If it is not configured
    // there, the fetch fails with a RepoNotFoundError inside a FetchRepoPluginsError.
    if (repo.empty()) repo = "Zantrel";
    auto plugin = fetchRepoPlugin(repo, context.Arg(0));
    if (!plugin) return Fail(plugin.error());
    printPlugin(*plugin);
    return {};
  }

 private:
  Result<installation::ZantrelPlugin> fetchRepoPlugin(const std::string& repo,
                                                      const std::string& name) {
    ui.Say(LookingUpText(name, repo));
    return fetcher->RepoPlugin(repo, name);
  }

  void printPlugin(installation::ZantrelPlugin& plugin) {
    // The headings are empty because the first column already holds the labels.
    auto table = ui.Table({"", ""});
    table->Add({runtime::i18n::T("Name: "), plugin.Name});
    table->Add({runtime::i18n::T("Description: "), plugin.Description});
    table->Add({runtime::i18n::T("Company: "), plugin.Company});
    table->Add({runtime::i18n::T("Homepage: "), plugin.Homepage});
    table->Add({runtime::i18n::T("Authors: "), authorsText(plugin.Authors)});
    table->Add({runtime::i18n::T("Versions: "), versionsText(plugin)});
    table->Add({runtime::i18n::T("Tags: "), join(plugin.Tags, ", ")});
    table->Print();
    ui.Say("");
  }

  sdk::terminal::UI& ui;
  std::unique_ptr<installation::RepoPluginsFetcher> fetcher;
};

}  // namespace

// The name must stay the one that Run passes to context.String.
constexpr runtime::command_registry::FlagDefinition kRepoPluginFlags[] = {
    {.Name = "r", .Kind = cmdline::FlagKind::kString, .Usage = "The name of the repository"},
};

// The rule of exactly one argument guarantees the plug-in name that Run reads.
constexpr CommandDefinition kRepoPlugin = {
    .Metadata =
        {.Namespace = "plugin",
         .Name = "repo-plugin",
         .Description = "Show the details of a plug-in in the repository",
         .Usage =
             "${COMMAND_NAME} plugin repo-plugin PLUGIN_NAME [-r REPO_NAME]\n"
             "\nIf no repository is specified, the command uses the default plug-in repository.",
         .Flags = kRepoPluginFlags},
    .Arguments = Exactly(1),
    .Make = &Make<RepoPlugin>,
};

}  // namespace zt::commands::plugin
