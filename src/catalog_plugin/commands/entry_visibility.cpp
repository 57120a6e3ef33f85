/*
 * Prints an entry's visibility: its owner, its restriction, and the accounts it includes and
 * excludes. Run fetches the account information first and the visibility second, then uses the
 * former to show e-mail addresses in place of account IDs. Where an account has no address, its ID
 * is shown instead. The JSON output holds the visibility alone, without those substitutions.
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
#include "toolkit/json_record.h"
#include "toolkit/text.h"

namespace zt::catalog_plugin::commands {
namespace {

using i18n::T;
using nlohmann::ordered_json;

// The e-mail addresses among the blank-separated words of an account's text; a value that
// is no text holds none.
std::vector<std::string> Addresses(const ordered_json& text) {
  std::vector<std::string> found;
  if (!text.is_string()) return found;
  // Any word holding "@" counts, with no further check of its form. Other words, such as a name
  // before the address, drop out, as do the empty pieces between repeated blanks.
  for (auto& word : toolkit::Split(text.get<std::string>(), " ")) {
    if (word.find('@') != std::string::npos) found.push_back(std::move(word));
  }
  return found;
}

class EntryVisibility final : public kit::CatalogCommand {
 public:
  Status Run(cmdline::Context& line) override {
    if (line.Args().empty() || line.Args()[0].empty()) return Fail(errors::ErrMissingEntryID());
    const std::string& id = line.Args()[0];
    if (auto ready = kit::CheckLogin(*context_); !ready) return ready;
    bool json = line.Bool("json");
    bool global = line.Bool("global");
    auto info = repository_->GetAccountInfo(id, global);
    if (!info) return Fail(info.error());
    // A missing map, or one of another type, names no account.
    ordered_json accounts = ordered_json::object();
    if (auto map = info->find("accounts_map"); map != info->end() && map->second.is_object()) {
      accounts = map->second;
    }
    if (!json) ui_->Say(T("Getting visibility..."));
    auto visibility = repository_->GetVisibility(id, global);
    if (!visibility) return Fail(visibility.error());
    if (!json) ui_->Ok();
    // An empty owner is taken to mean that there is no such entry, and the command still ends with
    // success.
    if (visibility->Owner.empty()) {
      ui_->Say(json ? std::string("{}") : T("entry not found"));
      return {};
    }
    if (json) {
      toolkit::JsonWriteOptions options;
      options.indent = "\t  ";
      auto text = toolkit::EncodeJson(*visibility, options);
      if (!text) return Fail(text.error());
      ui_->Say(std::string_view(*text));
      return {};
    }
    auto table = ui_->Table({"", ""});
    table->Add({T("ID"), id});
    bool owner_shown = false;
    for (const auto& [account, text] : accounts.items()) {
      // The owner may be written with or without the "a/" prefix: account "123" matches both "123"
      // and "a/123".
      if (account != visibility->Owner && "a/" + account != visibility->Owner) continue;
      for (const auto& address : Addresses(text)) {
        table->Add({T("Owner"), address});
        owner_shown = true;
      }
    }
    // An owner with several addresses has one row for each; this row appears only when none was
    // found.
    if (!owner_shown) table->Add({T("Owner"), visibility->Owner});
    // A restriction text takes precedence over the flag, which is shown only when the text is
    // empty.
    table->Add({T("Restrict"), !visibility->Restrictions.empty()
                                   ? visibility->Restrictions
                                   : (visibility->Restrict ? "true" : "false")});
    table->Print();
    printList(*visibility, accounts, "Includes");
    printList(*visibility, accounts, "Excludes");
    return {};
  }

 private:
  // Prints one list as a table of its own. The name serves as selector, column title and part of
  // the message id: "Includes" picks the include list, and any other name the exclude list.
  void printList(const models::Visibility& visibility, const ordered_json& accounts,
                 const std::string& name) {
    const auto& list =
        name == "Includes" ? visibility.Include.Accounts : visibility.Exclude.Accounts;
    if (!list || list->empty()) {
      ui_->Say(T("The " + name + " list is empty"));
      return;
    }
    auto table = ui_->Table({name, "Set By"});
    for (const auto& [account, set_by] : *list) {
      bool shown = false;
      // Looks the account up by its bare ID, which relies on Run passing an object, if need be an
      // empty one. Each address gets a row with the same "Set By" value; account "123" without
      // addresses is shown as "a/123".
      if (auto text = accounts.find(account); text != accounts.end()) {
        for (const auto& address : Addresses(*text)) {
          table->Add({address, set_by});
          shown = true;
        }
      }
      if (!shown) table->Add({"a/" + account, set_by});
    }
    table->Print();
  }
};

}  // namespace

constexpr FlagDefinition kEntryVisibilityFlags[] = {kit::kJSONFlag, kit::kGlobalFlag};

constexpr CommandDefinition kEntryVisibility = {
    .Namespace = "catalog",
    .Name = "entry-visibility",
    .Description = "Get the visibility for a catalog entry(catalog admin of an account only)",
    .Usage = "${BINARY_NAME} entry-visibility ID [--global]",
    .Flags = kEntryVisibilityFlags,
    .Make = &Make<EntryVisibility>,
};

}  // namespace zt::catalog_plugin::commands
