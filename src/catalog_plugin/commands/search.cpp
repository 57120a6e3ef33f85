/*
 * Turns a query text and the region, kind, price and tag filters into one repository search and
 * shows the hits in one of three forms. Run checks the flags first, so a bad value ends the
 * command before any search is made. JSON has its own path through PrintJSON and works on raw
 * items, CSV collects the entries before saving them, and the table takes its rows one by one from
 * a callback. The flag table and the command row at the end describe the command and name Search
 * as the class to make.
 */
#include <nlohmann/json.hpp>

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

using kit::Texts;

class Search final : public kit::CatalogCommand {
 public:
  Status Run(cmdline::Context& line) override {
    if (auto ready = kit::CheckResourceCatalogService(*context_); !ready) return ready;
    // Several arguments become one text: the two words object storage, typed without quotes, are
    // searched as "object storage". With no argument the text is empty and the filters alone
    // narrow the search.
    std::string query_text = toolkit::Join(line.Args(), " ");
    // Each of the three getters returns an empty string for a flag that was not given, and the
    // query below leaves out a filter whose value is empty. The first failing check decides the
    // error: region, kind, price, --json with --csv, then the columns.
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
    // Unlike the other three filters, the tag is not checked against a list and goes into the
    // query as typed.
    std::string tag = line.String("tag");
    auto columns = kit::getColumns(line);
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

    // Must stay ahead of the progress message, or that text would be mixed into the JSON output.
    if (json) return PrintJSON(option, global);
    ui_->Say(T("Getting catalog entries..."));
    if (csv) {
      auto entries = repository_->Search(&option, global, false);
      if (!entries) return Fail(entries.error());
      ui_->Ok();
      if (entries->empty()) {
        ui_->Say(T("No entries found"));
        return {};
      }
      return kit::SaveToCSV(*ui_, *entries, *columns);
    }
    // Fixed headings first, then the chosen columns. EntryFields below gets the same columns and
    // has to give its fields in this order, or values end up under the wrong heading.
    std::vector<std::string> headers = kit::CSVHeaders();
    for (auto& heading : kit::ColumnHeaders(*columns)) headers.push_back(std::move(heading));
    // The rows are made as the pages come, and the entries dropped with their page.
    auto table = ui_->Table(headers);
    // Tells an empty result from a filled table, since the table is made before the first hit
    // arrives.
    std::size_t found = 0;
    auto listed = repository_->EachSearchLeaf(&option, global, [&](const models::Entry& entry) {
      table->Add(kit::EntryFields(entry, *columns));
      ++found;
    });
    // A failure part way through the pages also discards the rows already added, because the table
    // is printed only once the whole listing has succeeded.
    if (!listed) return Fail(listed.error());
    ui_->Ok();
    if (found == 0) {
      ui_->Say(T("No entries found"));
      return {};
    }
    table->Print();
    return {};
  }

 private:
  // Puts the raw items into one array, so the output is a single JSON document with sorted keys
  // and an indent of four spaces. An empty result is written as [] and returns before the writer
  // is used.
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

  // Empty means "no filter" and is returned only when the flag is absent; a flag given with an
  // empty value is still checked against the list. The range in the message writes each valid
  // region followed by a space.
  static Result<std::string> getRegion(cmdline::Context& line) {
    if (!line.IsSet("region")) return std::string();
    std::string value = line.String("region");
    if (kit::Contains(kit::kValidRegions, value)) return value;
    return Fail(T(
        "Unsupported region {{.InvalidRegion}}. The valid inputs are: {{range "
        ".ValidRegions}}{{.}} {{end}}",
        {{"InvalidRegion", EntityNameColor(value)}, {"ValidRegions", Texts(kit::kValidRegions)}}));
  }

  static Result<std::string> getKind(cmdline::Context& line) {
    if (!line.IsSet("kind")) return std::string();
    std::string value = line.String("kind");
    if (kit::Contains(kit::kValidKinds, value)) return value;
    return Fail(
        T("Unsupported kind {{.InvalidKind}}. The valid inputs are: {{range "
          ".ValidKinds}}{{.}} {{end}}",
          {{"InvalidKind", EntityNameColor(value)}, {"ValidKinds", Texts(kit::kValidKinds)}}));
  }

  static Result<std::string> getPrice(cmdline::Context& line) {
    if (!line.IsSet("price")) return std::string();
    std::string value = line.String("price");
    if (kit::Contains(kit::kValidPrices, value)) return value;
    return Fail(
        T("Unsupported price {{.InvalidPrice}}. The valid inputs are: {{range "
          ".ValidPrices}}{{.}} {{end}}",
          {{"InvalidPrice", EntityNameColor(value)}, {"ValidPrices", Texts(kit::kValidPrices)}}));
  }
};

}  // namespace

// The values quoted in the usage texts are plain literals, while the getters check against the
// lists in kit, so a change to a list needs a change here too. Run reads the flags by their long
// names.
constexpr FlagDefinition kSearchFlags[] = {
    {.Name = "r, region",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Specify the geographic region to search within. Currently \"us-south\" and "
              "\"eu-gb\" are supported"},
    {.Name = "k, kind",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Filter by kind of resources. Currently \"service\", \"iaas\", \"runtime\", "
              "\"template\", and \"geography\" are supported"},
    {.Name = "p, price",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Filter by price. Currently \"free\", \"paygo\", and \"subscription\" are "
              "supported"},
    {.Name = "t, tag", .Kind = cmdline::FlagKind::kString, .Usage = "Filter by tag."},
    {.Name = "sort-by", .Kind = cmdline::FlagKind::kString, .Usage = "Property to sort by"},
    kit::kColumnsFlag,
    {.Name = "reverse", .Usage = "Whether to reverse the sorting order"},
    kit::kJSONFlag,
    kit::kCSVFlag,
    kit::kGlobalFlag,
};

constexpr CommandDefinition kSearch = {
    .Namespace = "catalog",
    .Name = "search",
    .Description = "Search catalog entries",
    .Usage =
        "${BINARY_NAME} search <QUERY> [-r, --region REGION] [-k, --kind KIND] [-p, --price "
        "PRICE] [-t, --tag TAG] [--sort-by PROPERTY] [--col COLUMNS] [--reverse] [--json] "
        "[--csv] [--global]",
    .Flags = kSearchFlags,
    .Make = &Make<Search>,
};

}  // namespace zt::catalog_plugin::commands
