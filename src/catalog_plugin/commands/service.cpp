/*
 * Looks up one catalog entry by ID and, if there is none, by exact name, then prints a property
 * table for each service found. Both lookups give a list, so that Run handles one entry by ID and
 * several of the same name alike. The entries come from DrillDown with their children, which
 * serviceChildNode turns into tree nodes and printChildren renders as text inside a single table
 * cell.
 */
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalog_plugin/api/errors.h"
#include "catalog_plugin/api/repository.h"
#include "catalog_plugin/commands/command_rows.h"
#include "catalog_plugin/commands/kit/catalog_command.h"
#include "catalog_plugin/commands/kit/flags.h"
#include "catalog_plugin/commands/kit/lists.h"
#include "catalog_plugin/commands/kit/prerequisites.h"
#include "catalog_plugin/i18n/i18n.h"
#include "catalog_plugin/models/entry.h"
#include "catalog_plugin/ui/tree_table/tree_table.h"
#include "cmdline/context.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::catalog_plugin::commands {
namespace {

using i18n::T;
using models::Entry;

// The languages getLanguage passes through, which printService then uses as keys into OverviewUI.
// The array size is written out: a tenth language without a new size does not compile, and a size
// too large leaves empty elements.
constexpr std::array<std::string_view, 9> kDescriptionLanguages = {"de", "en", "es", "fr", "it",
                                                                   "ja", "ko", "pt", "zh"};

// Both lookups use this test, but differently: by ID another kind is an error, by name such a hit
// is skipped.
bool IsService(const Entry& entry) { return entry.Kind == "service" || entry.Kind == "iaas"; }

std::string YesNo(bool value) { return value ? "true" : "false"; }

// The description language of a locale such as "zh_Hans"; "en" for any other.
std::string getLanguage(const std::string& locale) {
  // Only an underscore cuts the locale: "pt_BR" gives "pt", while "de-DE" stays whole, is not in
  // the list and so gives "en". Without an underscore find returns npos and substr keeps the
  // entire text.
  std::string language = locale.substr(0, locale.find('_'));
  return kit::Contains(kDescriptionLanguages, language) ? language : "en";
}

// Name, kind, ID, location and the target (what follows the TargetCRN's last ":").
ui::tree_table::Node serviceChildNode(const Entry& entry) {
  const auto& deployment = entry.Metadata.Deployment;
  // For "a:b:c" rfind gives 3 and the target is "c". Without a colon npos + 1 wraps to 0, so the
  // whole text is the target; an empty TargetCRN gives an empty target.
  std::string target = deployment.TargetCRN.substr(deployment.TargetCRN.rfind(':') + 1);
  ui::tree_table::Node node{{entry.Name, entry.Kind, entry.ID, deployment.Location, target}, {}};
  // The recursion ends at entries without children. The five fields above must keep the order of
  // the headings in printChildren.
  if (entry.Children) {
    node.Children.reserve(entry.Children->size());
    for (const auto& child : *entry.Children) node.Children.push_back(serviceChildNode(child));
  }
  return node;
}

class Service final : public kit::CatalogCommand {
 public:
  Status Run(cmdline::Context& line) override {
    if (line.Args().empty() || line.Args()[0].empty()) {
      return Fail(T("Incorrect usage. Must specify either entry ID or name."));
    }
    // Only the first argument is used, so a name with spaces has to be quoted.
    const std::string& text = line.Args()[0];
    if (auto ready = kit::CheckResourceCatalogService(*context_); !ready) return ready;
    bool global = line.Bool("global");
    ui_->Say(std::string_view("Getting catalog entry..."));

    auto entries = getServiceEntryByID(text, global);
    if (!entries) return Fail(entries.error());
    // An empty list, not an error, is the signal to try the name; any other failure of the ID
    // lookup has already ended the command.
    if (entries->empty()) {
      entries = getServiceEntryByName(text, global);
      if (!entries) return Fail(entries.error());
    }
    if (entries->empty()) {
      return Fail(T("Entry '{{.Entry}}' was not found.",
                    {{"Entry", sdk::terminal::EntityNameColor(text)}}));
    }
    ui_->Ok();
    printService(*entries);
    return {};
  }

 private:
  // Empty when the catalog holds no entry of that ID, so that the name is tried.
  Result<std::vector<Entry>> getServiceEntryByID(const std::string& id, bool global) {
    auto entry = repository_->DrillDown(id, -1, global);
    if (!entry) {
      // Only "not found" becomes an empty list. Other failures are passed on, so that a failed
      // request is not reported as a missing entry.
      if (api::IsResourceNotFound(entry.error())) return std::vector<Entry>();
      return Fail(entry.error());
    }
    if (!IsService(*entry)) return Fail("The specified entry is not a service catalog entry.");
    std::vector<Entry> found;
    found.push_back(std::move(*entry));
    return found;
  }

  // The keyword search only supplies candidates; the exact, case-sensitive comparison of names
  // picks the matches. Each match is fetched again by its ID to get its children, and one failed
  // fetch fails the whole lookup. Several services may share the name, and all of them are
  // returned.
  Result<std::vector<Entry>> getServiceEntryByName(const std::string& name, bool global) {
    api::SearchOption option;
    option.Query = api::Query().Keyword(name);
    auto hits = repository_->Search(&option, global, false);
    if (!hits) return Fail(hits.error());
    std::vector<Entry> found;
    for (const auto& hit : *hits) {
      if (hit.Name != name || !IsService(hit)) continue;
      auto entry = repository_->DrillDown(hit.ID, -1, global);
      if (!entry) return Fail(entry.error());
      found.push_back(std::move(*entry));
    }
    return found;
  }

  void printService(const std::vector<Entry>& entries) {
    std::string language = getLanguage(context_->Locale());
    for (const auto& entry : entries) {
      auto table = ui_->Table({"", ""});
      std::string description;
      if (entry.OverviewUI) {
        // The description stays blank when the entry has no OverviewUI or no text in this
        // language; "en" is not tried in its place.
        auto texts = entry.OverviewUI->find(language);
        if (texts != entry.OverviewUI->end()) description = texts->second.Description;
      }
      const auto& service = entry.Metadata.Service;
      table->Add({T("ID"), entry.ID});
      table->Add({T("Name"), entry.Name});
      table->Add({T("Kind"), entry.Kind});
      table->Add({T("Provider"), entry.Provider.Name});
      table->Add({T("Tags"), entry.Tags ? toolkit::Join(*entry.Tags, ", ") : ""});
      table->Add({T("Active"), YesNo(entry.Active)});
      table->Add({T("Description"), description});
      table->Add({T("Bindable"), YesNo(service.Bindable)});
      table->Add({T("RC Compatible"), YesNo(service.RCCompatible)});
      table->Add({T("RC Provisionable"), YesNo(service.RCProvisionable)});
      // Absent children are treated like an empty list. The temporary vector lives until the call
      // returns, so the reference parameter stays valid.
      printChildren(*table, entry.Children ? *entry.Children : std::vector<Entry>());
      table->Print();
    }
  }

  static void printChildren(sdk::terminal::Table& table, const std::vector<Entry>& children) {
    if (children.empty()) {
      table.Add({T("Children"), T("No children found")});
      return;
    }
    std::vector<ui::tree_table::Node> nodes;
    nodes.reserve(children.size());
    for (const auto& child : children) nodes.push_back(serviceChildNode(child));
    // The whole tree is one cell of the outer table, in the same two-column layout as the other
    // properties.
    table.Add({T("Children"),
               ui::tree_table::TreeText({T("Name"), T("Kind"), T("ID"), T("Location"), T("Target")},
                                        std::move(nodes))});
  }
};

}  // namespace

constexpr FlagDefinition kServiceFlags[] = {kit::kGlobalFlag};

constexpr CommandDefinition kService = {
    .Namespace = "catalog",
    .Name = "service",
    .Description = "Show details of a service catalog entry",
    .Usage = "${BINARY_NAME} service ID or Name [--global]",
    .Flags = kServiceFlags,
    .Make = &Make<Service>,
};

}  // namespace zt::catalog_plugin::commands
