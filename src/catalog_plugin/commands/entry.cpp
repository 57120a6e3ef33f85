/*
 * Fetches one catalog entry, or its children, as raw JSON and prints the result as a table or as
 * indented JSON. Run settles the arguments and the service check before it asks the repository,
 * then works on the raw objects, so the JSON output is not limited to the table's columns.
 * entryRow and TextMember reduce an object to table cells and tolerate absent or mistyped members.
 * With --json the progress lines are left out, which keeps the output parseable.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "catalog_plugin/commands/command_rows.h"
#include "catalog_plugin/commands/kit/catalog_command.h"
#include "catalog_plugin/commands/kit/flags.h"
#include "catalog_plugin/commands/kit/prerequisites.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "cmdline/context.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_writer.h"

namespace zt::catalog_plugin::commands {
namespace {

using i18n::T;
using nlohmann::ordered_json;

// The type is tested before the read because get<std::string> throws on a number, a null or any
// other non-string.
std::string TextMember(const ordered_json& object, const char* key) {
  if (!object.is_object()) return "";
  auto member = object.find(key);
  return member != object.end() && member->is_string() ? member->get<std::string>() : "";
}

// ID, Name, Kind, Group, Provider and Tags of one object of the service's JSON. What is
// absent or of another type shows empty ("false" for Group, "Unknown" for Provider).
std::vector<std::string> entryRow(const ordered_json& object) {
  bool group = false;
  std::string provider = T("Unknown");
  std::string tags;
  if (object.is_object()) {
    auto member = object.find("group");
    group = member != object.end() && member->is_boolean() && member->get<bool>();
    member = object.find("provider");
    if (member != object.end() && member->is_object()) {
      auto name = member->find("name");
      if (name != member->end() && name->is_string()) provider = name->get<std::string>();
    }
    member = object.find("tags");
    if (member != object.end() && member->is_array()) {
      bool first = true;
      for (const auto& tag : *member) {
        // The comma goes before every tag but the first. A tag that is no string keeps its empty
        // place: ["a", 1, "b"] gives "a,,b".
        if (!first) tags += ",";
        first = false;
        if (tag.is_string()) tags += tag.get<std::string>();
      }
    }
  }
  return {TextMember(object, "id"),
          TextMember(object, "name"),
          TextMember(object, "kind"),
          group ? "true" : "false",
          provider,
          tags};
}

class GetEntry final : public kit::CatalogCommand {
 public:
  Status Run(cmdline::Context& line) override {
    if (line.Args().empty() || line.Args()[0].empty()) return Fail(errors::ErrMissingEntryID());
    const std::string& id = line.Args()[0];
    if (auto ready = kit::CheckResourceCatalogService(*context_); !ready) return ready;
    bool json = line.Bool("json");
    bool global = line.Bool("global");
    bool children = line.Bool("children");
    if (!json) ui_->Say(T("Getting catalog entry..."));
    auto items = repository_->GetRaw(id, children, global);
    if (!items) return Fail(items.error());
    if (!json) ui_->Ok();
    // No items is an answer, not a failure: the command still ends with success.
    if (items->empty()) {
      ui_->Say(json ? std::string("{}") : T("entry not found"));
      return {};
    }
    // A single entry that is no object is no entry we can show.
    if (!children && !items->front().is_object()) return Fail(errors::ErrParseJSON());
    if (json) {
      ordered_json value;
      // With --children the output is an array even for a single child; otherwise it is the bare
      // object. The items are moved out here, so they must not be read afterwards.
      if (children) {
        value = ordered_json::array();
        for (auto& item : *items) value.push_back(std::move(item));
      } else {
        value = std::move(items->front());
      }
      toolkit::JsonWriteOptions options;
      options.indent = "    ";
      // Sorted keys make the output independent of the order in which the members arrived.
      options.sort_keys = true;
      auto text = toolkit::WriteJson(value, options);
      if (!text) return Fail(text.error());
      ui_->Writer() << *text << '\n';
      return {};
    }
    auto table = ui_->Table({T("ID"), T("Name"), T("Kind"), T("Group"), T("Provider"), T("Tags")});
    // A child that is no object still gets a row, made of entryRow's defaults.
    for (const auto& item : *items) table->Add(entryRow(item));
    table->Print();
    return {};
  }
};

}  // namespace

constexpr FlagDefinition kEntryFlags[] = {
    {.Name = "children", .Usage = "Get all children for the catalog entry"},
    kit::kJSONFlag,
    kit::kGlobalFlag,
};

constexpr CommandDefinition kEntry = {
    .Namespace = "catalog",
    .Name = "entry",
    .Description = "Get a catalog entry",
    .Usage = "${BINARY_NAME} entry ID [--global]",
    .Flags = kEntryFlags,
    .Make = &Make<GetEntry>,
};

}  // namespace zt::catalog_plugin::commands
