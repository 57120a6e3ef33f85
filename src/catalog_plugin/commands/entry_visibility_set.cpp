/*
 * Changes an entry's visibility by fetching it, editing it in memory and sending it back whole, or
 * by sending a record given with -c. Run applies the list flags first, then the owner, then the
 * restriction; the first one given makes Current() fetch the stored record, and later edits build
 * on that copy. changed_ remembers the fetch, so it also tells Run whether -c may be used and
 * whether there is anything to send. The single SetVisibility call comes last, so an error before
 * it leaves the stored visibility as it was.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "catalog_plugin/commands/command_rows.h"
#include "catalog_plugin/commands/kit/catalog_command.h"
#include "catalog_plugin/commands/kit/entry_body.h"
#include "catalog_plugin/commands/kit/flags.h"
#include "catalog_plugin/commands/kit/prerequisites.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "cmdline/context.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"
#include "toolkit/text.h"

namespace zt::catalog_plugin::commands {
namespace {

using i18n::T;
using models::Visibility;
using models::VisibilityScopeDetail;

// The four list flags in the order they are applied.
struct ListFlag {
  const char* name;
  bool include;  // the include list, else the exclude list
  bool add;      // add the accounts, else remove them
};
// Additions to a list come before removals, so an ID given to both includes-add and
// includes-remove ends up absent from the include list.
constexpr ListFlag kListFlags[] = {
    {"includes-add", true, true},
    {"includes-remove", true, false},
    {"excludes-add", false, true},
    {"excludes-remove", false, false},
};

struct SplitAccounts {
  std::vector<std::string> emails;
  std::vector<std::string> ids;
};

class EntryVisibilitySet final : public kit::CatalogCommand {
 public:
  Status Run(cmdline::Context& line) override {
    if (line.Args().empty() || line.Args()[0].empty()) return Fail(errors::ErrMissingEntryID());
    id_ = line.Args()[0];
    if (auto ready = kit::CheckLogin(*context_); !ready) return ready;
    global_ = line.Bool("global");

    for (const auto& flag : kListFlags) {
      std::string value = line.String(flag.name);
      if (value.empty()) continue;
      // For "x@y,123" this gives emails {x@y} and ids {123}; the looked-up GUID is appended, so
      // ids ends as 123 followed by that GUID. The lookups precede Current(), so a failed one ends
      // the command before this flag touches the record.
      auto [emails, ids] = splitAccounts(toolkit::Split(value, ","));
      if (!emails.empty()) {
        auto resolved = getIdsFromEmails(emails);
        if (!resolved) return Fail(resolved.error());
        ids.insert(ids.end(), resolved->begin(), resolved->end());
      }
      if (auto current = Current(); !current) return current;
      auto& accounts = flag.include ? record_.Include.Accounts : record_.Exclude.Accounts;
      if (flag.add) {
        accounts = addAccounts(std::move(accounts), ids);
      } else {
        auto left = removeAccounts(std::move(accounts), ids);
        if (!left) return Fail(left.error());
        accounts = std::move(*left);
      }
    }

    if (std::string owner = line.String("owner"); !owner.empty()) {
      if (owner.find('@') != std::string::npos) {
        // Only a value with an '@' costs a lookup; "abc" is taken as an ID and becomes "a/abc".
        auto account = repository_->ResolveEmailToID(id_, owner, global_);
        if (!account) return Fail(account.error());
        owner = account->GUID;
      }
      if (auto current = Current(); !current) return current;
      // "a/" goes before every value but "global", one that has it already too.
      record_.Owner = owner == "global" ? owner : "a/" + owner;
    }

    // With both flags given, unrestrict wins through the order of the pairs: the restriction is
    // set to private, then to public.
    for (auto [name, restricted] : {std::pair{"restrict", true}, std::pair{"unrestrict", false}}) {
      if (!line.Bool(name)) continue;
      if (auto current = Current(); !current) return current;
      // A record with a non-empty Restrictions text is changed there; otherwise the Restrict
      // boolean carries the setting, so one flag writes just one of the two fields.
      if (!record_.Restrictions.empty()) {
        record_.Restrictions = restricted ? "private" : "public";
      } else {
        record_.Restrict = restricted;
      }
    }

    if (std::string parameters = line.String("c"); !parameters.empty()) {
      // By now changed_ is true if a list, owner or restriction flag was applied. Mixing is
      // refused because -c is decoded into record_, where the JSON would mingle with the fetched
      // values; without those flags record_ is still empty here.
      if (changed_) return Fail(errors::ErrParametersWithFlags());
      auto body = kit::readEntryBody(parameters);
      if (!body) return Fail(body.error());
      if (!toolkit::DecodeJsonValue(*body, &record_)) return Fail(errors::ErrParseJSON());
    } else if (!changed_) {
      // Sending the empty record would wipe the entry's visibility for nothing.
      return Fail(Error(T("No change requested: give a changing flag or -c.")));
    }

    ui_->Say(T("Updating an exisiting catalog entry..."));
    nlohmann::ordered_json body;
    toolkit::EncodeJsonValue(record_, &body);
    if (auto sent = repository_->SetVisibility(id_, body, global_); !sent) return sent;
    ui_->Ok();
    ui_->Say(T("Successfully updated the catalog entry's visbility."));
    return {};
  }

 private:
  // The first change reads the entry's visibility into the working record, once.
  Status Current() {
    // Fetching again would discard the edits already made to record_, so changed_ is set as soon
    // as one read has succeeded.
    if (!changed_) {
      auto current = repository_->GetVisibility(id_, global_);
      if (!current) return Fail(current.error());
      record_ = std::move(*current);
      changed_ = true;
    }
    return {};
  }

  static SplitAccounts splitAccounts(std::vector<std::string> pieces) {
    SplitAccounts split;
    for (auto& piece : pieces) {
      (piece.find('@') != std::string::npos ? split.emails : split.ids).push_back(std::move(piece));
    }
    return split;
  }

  // An answer without a GUID gives the empty account ID, which is applied like any other.
  Result<std::vector<std::string>> getIdsFromEmails(const std::vector<std::string>& emails) {
    std::vector<std::string> ids;
    for (const auto& email : emails) {
      auto account = repository_->ResolveEmailToID(id_, email, global_);
      if (!account) return Fail(account.error());
      ids.push_back(account->GUID);
    }
    return ids;
  }

  static std::optional<VisibilityScopeDetail> addAccounts(
      std::optional<VisibilityScopeDetail> accounts, const std::vector<std::string>& ids) {
    // A missing list is created first. try_emplace keeps the present value of an ID that is
    // already listed, so adding it again changes nothing.
    if (!accounts) accounts.emplace();
    for (const auto& account : ids) accounts->try_emplace(account, "");
    return accounts;
  }

  static Result<std::optional<VisibilityScopeDetail>> removeAccounts(
      std::optional<VisibilityScopeDetail> accounts, const std::vector<std::string>& ids) {
    // A missing list is an error, but an ID absent from an existing list is not: erase then does
    // nothing. Removing the last ID leaves an empty list, not a missing one, so a later removal in
    // the same run still passes this test.
    if (!accounts) return Fail(errors::ErrListEmpty());
    for (const auto& account : ids) accounts->erase(account);
    return accounts;
  }

  // Taken from the first argument and passed to every repository call, the e-mail lookups
  // included.
  std::string id_;
  bool global_ = false;
  Visibility record_;
  bool changed_ = false;
};

}  // namespace

// Run finds these by name, so a renamed flag must change there or in kListFlags too.
constexpr FlagDefinition kEntryVisibilitySetFlags[] = {
    {.Name = "includes-add",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Adding an account (or list of comma separated accounts) to the includes list, "
              "granting visibility to the entry. Email or Account GUIDs are acceptable"},
    {.Name = "includes-remove",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Removing an account (or list of comma separated accounts) from the includes "
              "list, revoking visibility to the entry. Email or Account GUIDs are acceptable"},
    {.Name = "excludes-add",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Adding an account (or list of comma separated accounts) to the excludes list. "
              "Email or Account GUIDs are acceptable"},
    {.Name = "excludes-remove",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Removing an account (or list of comma separated accounts) from the excludes "
              "list, revoking visibility to the entry. If the account was set by global "
              "admins, the account admins cannot remove the account.Email or Account GUIDs "
              "are acceptable"},
    {.Name = "owner",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Changing the owner of an object. Email or Account GUIDs are acceptable."},
    {.Name = "restrict", .Usage = "Changing the restriction of the visibility object to 'Private'"},
    {.Name = "unrestrict",
     .Usage = "Changing the restriction of the visibility object to 'Public'"},
    kit::kParametersFlag,
    kit::kGlobalFlag,
};

constexpr CommandDefinition kEntryVisibilitySet = {
    .Namespace = "catalog",
    .Name = "entry-visibility-set",
    .Description =
        "Update the visibility of an existing catalog entry (catalog admin of an account only)",
    .Usage =
        "${BINARY_NAME} entry-visibility-set ID [--includes-add LIST] [--includes-remove "
        "LIST] [--excludes-add LIST] [--excludes-remove LIST] [--owner ID or Email] "
        "[--restrict] [--unrestrict] [-c PARAMETERS_AS_JSON] [--global]",
    .Flags = kEntryVisibilitySetFlags,
    .Make = &Make<EntryVisibilitySet>,
};

}  // namespace zt::catalog_plugin::commands
