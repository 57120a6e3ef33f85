/*
 * Lists geographies and the entries below them as a tree table, JSON or CSV. Run checks the flags,
 * then hands over to OneGeography for --id or to AllGeographies otherwise; both fetch trees
 * through DrillDown and share the same output helpers. Table output is only collected by those
 * helpers and appears when Run prints the table at the end, so a failure on the way prints no
 * table.
 */
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalog_plugin/api/repository.h"
#include "catalog_plugin/commands/command_rows.h"
#include "catalog_plugin/commands/kit/catalog_command.h"
#include "catalog_plugin/commands/kit/columns.h"
#include "catalog_plugin/commands/kit/csv.h"
#include "catalog_plugin/commands/kit/flags.h"
#include "catalog_plugin/commands/kit/lists.h"
#include "catalog_plugin/commands/kit/prerequisites.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "catalog_plugin/models/entry.h"
#include "catalog_plugin/ui/tree_table/tree_table.h"
#include "cmdline/context.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"

namespace zt::catalog_plugin::commands {
namespace {

using i18n::T;
using models::Entry;

// Separate from kit::kValidKinds, which has other values; "geography" is the one kind in both.
inline constexpr std::array<std::string_view, 4> kValidLocationKinds = {"geography", "region", "az",
                                                                        "dc"};

toolkit::JsonWriteOptions Indented() {
  toolkit::JsonWriteOptions options;
  options.indent = "    ";
  return options;
}

// Every entry of `kind` in the trees, depth first, each after the matches below it, taken
// without its children, appended to `found`.
std::vector<Entry> getKind(std::vector<Entry> found, const std::vector<Entry>& entries,
                           const std::string& kind) {
  // For a region A that holds a region B, asking for "region" gives B, then A, both with an empty
  // child list. The vector is moved through the recursion, so matches found earlier are not copied
  // at each level.
  for (const auto& entry : entries) {
    if (entry.Children) found = getKind(std::move(found), *entry.Children, kind);
    if (entry.Kind == kind) {
      Entry copy = entry;
      copy.Children = std::vector<Entry>();
      found.push_back(std::move(copy));
    }
  }
  return found;
}

// Name, Kind and ID, with one child node per child entry.
ui::tree_table::Node regionNode(const Entry& entry) {
  // The cells must keep the order of the headings that printRegions passes to TreeText.
  ui::tree_table::Node node{{entry.Name, entry.Kind, entry.ID}, {}};
  if (entry.Children) {
    node.Children.reserve(entry.Children->size());
    for (const auto& child : *entry.Children) node.Children.push_back(regionNode(child));
  }
  return node;
}

class GetLocations final : public kit::CatalogCommand {
 public:
  Status Run(cmdline::Context& line) override {
    if (!line.Args().empty()) return Fail(errors::ErrIncorrectUsage());
    if (auto ready = kit::CheckResourceCatalogService(*context_); !ready) return ready;
    bool json = line.Bool("json");
    bool csv = line.Bool("csv");
    bool global = line.Bool("global");
    std::string id = line.String("id");
    std::string kind = line.String("kind");
    // Columns are parsed before the conflicting flags are tested, so a bad --col is the error
    // reported when both are wrong.
    auto columns = kit::getColumns(line);
    if (!columns) return Fail(columns.error());
    if (json && csv) return Fail(errors::ErrJSONAndCSV());
    if (!kind.empty() && !id.empty()) {
      return Fail(T("Incorrect usage. Cannot specify both 'kind' and 'id'"));
    }
    if (!json) ui_->Say(T("Getting geos..."));
    // Two columns are needed for the "Results" / "No Results" row. Only printRegions adds rows;
    // the CSV and JSON paths leave the table empty.
    auto table = ui_->Table({"", ""});
    Status shown = id.empty() ? AllGeographies(*table, kind, *columns, json, csv, global)
                              : OneGeography(*table, id, *columns, json, csv, global);
    if (!shown) return shown;
    table->Print();
    return {};
  }

 private:
  Status OneGeography(sdk::terminal::Table& table, const std::string& id,
                      const kit::ColumnSet& columns, bool json, bool csv, bool global) {
    auto entry = repository_->DrillDown(id, -1, global);
    if (!entry) return Fail(entry.error());
    ui_->Ok();
    if (entry->Kind != "geography") {
      return Fail(T("The specified entry is not a catalog entry with kind 'geography'."));
    }
    // The single entry is wrapped in a vector so that SaveToCSV and printRegions serve it too. It
    // is moved from here, so its Kind has to be tested before.
    std::vector<Entry> found{std::move(*entry)};
    if (csv) return kit::SaveToCSV(*ui_, found, columns);
    if (json) return SayJson(found.front());
    printRegions(table, found);
    return {};
  }

  Status AllGeographies(sdk::terminal::Table& table, const std::string& kind,
                        const kit::ColumnSet& columns, bool json, bool csv, bool global) {
    auto geographies = repository_->GetLocations(global);
    if (!geographies) return Fail(geographies.error());
    std::vector<Entry> found;
    found.reserve(geographies->size());
    // The list gives just the IDs to follow: one more request per geography fetches its tree, and
    // the first failure discards the trees already read.
    for (const auto& geography : *geographies) {
      auto tree = repository_->DrillDown(geography.ID, -1, global);
      if (!tree) return Fail(tree.error());
      found.push_back(std::move(*tree));
    }
    if (!json) ui_->Ok();
    if (!kind.empty()) {
      // Checked only now, after every request, as the command always has.
      if (!kit::Contains(kValidLocationKinds, kind)) {
        return Fail(
            T("Unsupported kind {{.InvalidKind}}. The valid inputs are: {{range "
              ".ValidKinds}}{{.}} {{end}}",
              {{"InvalidKind", sdk::terminal::EntityNameColor(kind)},
               {"ValidKinds", kit::Texts(kValidLocationKinds)}}));
      }
      // Matches from any depth become a flat list, so the CSV file has a row for each. Without
      // --kind it has rows for the geographies alone, because SaveToCSV does not visit children.
      std::vector<Entry> of_kind = getKind({}, found, kind);
      if (csv) return kit::SaveToCSV(*ui_, of_kind, columns);
      printRegions(table, of_kind);
      return {};
    }
    if (json) return SayJson(found);
    if (csv) return kit::SaveToCSV(*ui_, found, columns);
    printRegions(table, found);
    return {};
  }

  // Inside this template T is the value's type and hides the translation function T. An Entry and
  // a vector of entries are both passed in, so --id gives a single value and the full listing a
  // sequence.
  template <class T>
  Status SayJson(const T& value) {
    auto text = toolkit::EncodeJson(value, Indented());
    if (!text) return Fail(text.error());
    ui_->Say(std::string_view(*text));
    return {};
  }

  static void printRegions(sdk::terminal::Table& table, const std::vector<Entry>& entries) {
    if (entries.empty()) {
      table.Add({T("Results"), T("No Results")});
      return;
    }
    std::vector<ui::tree_table::Node> nodes;
    nodes.reserve(entries.size());
    for (const auto& entry : entries) nodes.push_back(regionNode(entry));
    // The whole tree is rendered to one text and put in a single cell, so its layout comes from
    // TreeText, not from the table's columns.
    std::string text = ui::tree_table::TreeText({T("Name"), T("Kind"), T("ID")}, std::move(nodes));
    table.Add({text});
  }
};

}  // namespace

// A name such as "i, id" declares a short and a long form; Run asks for the long one.
constexpr FlagDefinition kLocationsFlags[] = {
    {.Name = "i, id", .Kind = cmdline::FlagKind::kString, .Usage = "specify geography by id"},
    {.Name = "k, kind",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Get list of entries for specified kind"},
    kit::kColumnsFlag,
    kit::kJSONFlag,
    kit::kGlobalFlag,
    kit::kCSVFlag,
};

constexpr CommandDefinition kLocations = {
    .Namespace = "catalog",
    .Name = "locations",
    .Description = "Get Choice Subset of Regions in Choice of Format",
    .Usage =
        "${COMMAND_NAME} catalog locations [-i, --id ID] [-k, --kind KIND] [--col COLUMNS] "
        "[--json] [--global] [--csv]",
    .Flags = kLocationsFlags,
    .Make = &Make<GetLocations>,
};

}  // namespace zt::catalog_plugin::commands
