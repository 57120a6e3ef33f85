#include "catalog_plugin/commands/search.h"

#include <nlohmann/json.hpp>

#include "catalog_plugin/api/repository.h"
#include "catalog_plugin/commands/shared/columns.h"
#include "catalog_plugin/commands/shared/csv.h"
#include "catalog_plugin/commands/shared/lists.h"
#include "catalog_plugin/commands/shared/prerequisites.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "cmdline/context.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_writer.h"
#include "toolkit/text.h"

namespace zt::catalog_plugin::commands {
namespace {

using i18n::T;
using sdk::terminal::EntityNameColor;

using shared::Texts;

class Search final : public command::Command {
 public:
  command::CommandMetadata GetMetadata() override {
    return {
        "catalog",
        "search",
        T("Search catalog entries"),
        "${BINARY_NAME} search <QUERY> [-r, --region REGION] [-k, --kind KIND] [-p, --price "
        "PRICE] [-t, --tag TAG] [--sort-by PROPERTY] [--col COLUMNS] [--reverse] [--json] "
        "[--csv] [--global]",
        {
            cmdline::StringFlag("r, region",
                                T("Specify the geographic region to search within. Currently "
                                  "\"us-south\" and \"eu-gb\" are supported")),
            cmdline::StringFlag("k, kind",
                                T("Filter by kind of resources. Currently \"service\", \"iaas\", "
                                  "\"runtime\", \"template\", and \"geography\" are supported")),
            cmdline::StringFlag("p, price", T("Filter by price. Currently \"free\", \"paygo\", and "
                                              "\"subscription\" are supported")),
            cmdline::StringFlag("t, tag", T("Filter by tag.")),
            cmdline::StringFlag("sort-by", T("Property to sort by")),
            cmdline::StringFlag("col", T("Specify additional columns for the table.  Currently "
                                         "\"group\", \"provider\", and \"tags\"")),
            cmdline::BoolFlag("reverse", T("Whether to reverse the sorting order")),
            cmdline::BoolFlag("json", T("Output original JSON response")),
            cmdline::BoolFlag("csv", T("Output CSV file")),
            cmdline::BoolFlag("global", T("Operate in global scope")),
        },
    };
  }

  void Setup(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) override {
    ui_ = &ui;
    context_ = &context;
    repository_ = api::NewResourceCatalogRepository(context);
  }

  Status Run(cmdline::Context& line) override {
    if (auto ready = shared::CheckResourceCatalogService(*context_); !ready) return ready;
    std::string query_text = toolkit::Join(line.Args(), " ");
    auto region = getRegion(line);
    if (!region) return Fail(region.error());
    auto kind = getKind(line);
    if (!kind) return Fail(kind.error());
    auto price = getPrice(line);
    if (!price) return Fail(price.error());
    bool json = line.Bool("json");
    bool csv = line.Bool("csv");
    if (json && csv) return Fail(errors::ErrJSONAndCSV());
    bool global = line.Bool("global");
    std::string tag = line.String("tag");
    auto columns = shared::getColumns(line);
    if (!columns) return Fail(columns.error());

    api::Query query;
    query.Keyword(query_text);
    if (!region->empty()) query.Filter("geo", *region);
    if (!kind->empty()) query.Filter("kind", *kind);
    if (!price->empty()) query.Filter("price", *price);
    if (!tag.empty()) query.Filter("tag", tag);
    api::SearchOption option;
    option.Query = std::move(query);
    option.SortBy = line.String("sort-by");
    option.Desending = line.Bool("reverse");

    if (json) return PrintJSON(option, global);
    ui_->Say(T("Getting catalog entries..."));
    auto entries = repository_->Search(&option, global, false);
    if (!entries) return Fail(entries.error());
    ui_->Ok();
    if (entries->empty()) {
      ui_->Say(T("No entries found"));
      return {};
    }
    std::vector<std::string> headers = shared::CSVHeaders();
    for (auto& heading : shared::ColumnHeaders(*columns)) headers.push_back(std::move(heading));
    if (csv) return shared::SaveToCSV(*ui_, *entries, *columns);
    auto table = ui_->Table(headers);
    for (const auto& entry : *entries) table->Add(shared::EntryFields(entry, *columns));
    table->Print();
    return {};
  }

 private:
  Status PrintJSON(const api::SearchOption& option, bool global) {
    auto items = repository_->SearchRaw(&option, global);
    if (!items) return Fail(items.error());
    if (items->empty()) {
      ui_->Say("[]");
      return {};
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (auto& item : *items) list.push_back(std::move(item));
    toolkit::JsonWriteOptions options;
    options.indent = "    ";
    options.sort_keys = true;
    auto text = toolkit::WriteJson(list, options);
    if (!text) return Fail(text.error());
    ui_->Writer() << *text << '\n';
    return {};
  }

  static Result<std::string> getRegion(cmdline::Context& line) {
    if (!line.IsSet("region")) return std::string();
    std::string value = line.String("region");
    if (shared::Contains(shared::kValidRegions, value)) return value;
    return Fail(
        T("Unsupported region {{.InvalidRegion}}. The valid inputs are: {{range "
          ".ValidRegions}}{{.}} {{end}}",
          {{"InvalidRegion", EntityNameColor(value)},
           {"ValidRegions", Texts(shared::kValidRegions)}}));
  }

  static Result<std::string> getKind(cmdline::Context& line) {
    if (!line.IsSet("kind")) return std::string();
    std::string value = line.String("kind");
    if (shared::Contains(shared::kValidKinds, value)) return value;
    return Fail(
        T("Unsupported kind {{.InvalidKind}}. The valid inputs are: {{range "
          ".ValidKinds}}{{.}} {{end}}",
          {{"InvalidKind", EntityNameColor(value)}, {"ValidKinds", Texts(shared::kValidKinds)}}));
  }

  static Result<std::string> getPrice(cmdline::Context& line) {
    if (!line.IsSet("price")) return std::string();
    std::string value = line.String("price");
    if (shared::Contains(shared::kValidPrices, value)) return value;
    return Fail(T(
        "Unsupported price {{.InvalidPrice}}. The valid inputs are: {{range "
        ".ValidPrices}}{{.}} {{end}}",
        {{"InvalidPrice", EntityNameColor(value)}, {"ValidPrices", Texts(shared::kValidPrices)}}));
  }

  sdk::terminal::UI* ui_ = nullptr;
  sdk::plugin::PluginContext* context_ = nullptr;
  std::unique_ptr<api::ResourceCatalogRepository> repository_;
};

}  // namespace

std::unique_ptr<command::Command> NewSearch() { return std::make_unique<Search>(); }

}  // namespace zt::catalog_plugin::commands
