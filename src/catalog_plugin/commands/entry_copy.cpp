/*
 * Duplicates a catalog entry under a new name and ID. Run reads the original through the
 * repository, overwrites the fields that the command line gives, encodes the result as JSON and
 * creates it as a new entry. Fields without a flag keep the value read from the original. All
 * checks come before Create, so a refused value means that nothing is created.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "catalog_plugin/commands/command_rows.h"
#include "catalog_plugin/commands/kit/catalog_command.h"
#include "catalog_plugin/commands/kit/email_address.h"
#include "catalog_plugin/commands/kit/flags.h"
#include "catalog_plugin/commands/kit/prerequisites.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "cmdline/context.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"

namespace zt::catalog_plugin::commands {
namespace {

using i18n::T;

// What the line asks the copy to change.
struct EntryCopyFields {
  std::string name;
  std::string id;
  std::string parentID;
  std::string providerName;
  std::string providerEmail;
};

class EntryCopy final : public kit::CatalogCommand {
 public:
  Status Run(cmdline::Context& line) override {
    const auto& args = line.Args();
    // Exactly three arguments: the original's ID, the new name, the new ID.
    if (args.size() != 3) return Fail(errors::ErrIncorrectUsage());
    if (auto ready = kit::CheckLogin(*context_); !ready) return ready;
    if (args[0].empty()) return Fail(errors::ErrMissingEntryID());
    // Filled by position, so this list must follow the member order of EntryCopyFields. For
    // "entry-copy a1 Demo a2" the name is "Demo" and the ID "a2"; swapped members would still
    // compile.
    EntryCopyFields fields{args[1], args[2], line.String("parent"), line.String("provider"),
                           line.String("provider-email")};
    bool global = line.Bool("global");

    auto copy = repository_->Get(args[0], global);
    if (!copy) return Fail(copy.error());
    // Tested after the fetch, so a failure to read the original is reported before an empty name
    // or ID.
    if (fields.name.empty()) return Fail(T("Must provide a new name"));
    copy->Name = fields.name;
    if (fields.id.empty()) return Fail(T("Must provide a new id"));
    copy->ID = fields.id;
    // An empty flag counts as absent: it keeps the original's value and cannot clear it.
    if (!fields.providerName.empty()) copy->Provider.Name = fields.providerName;
    if (!fields.providerEmail.empty()) {
      if (!kit::IsEmailAddress(fields.providerEmail)) {
        return Fail(T("The email provided was not valid"));
      }
      copy->Provider.Email = fields.providerEmail;
    }
    ui_->Say(std::string_view("Creating catalog entry..."));
    if (!fields.parentID.empty()) copy->ParentID = fields.parentID;
    nlohmann::ordered_json body;
    toolkit::EncodeJsonValue(*copy, &body);
    // The parent is set on the copied entry itself, so Create's own parent argument stays empty.
    if (auto created = repository_->Create(body, "", global); !created) return created;
    ui_->Say(T("successfully created new object"));
    return {};
  }
};

}  // namespace

constexpr FlagDefinition kEntryCopyFlags[] = {
    {.Name = "provider",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Provider of the entry. Default is original's value."},
    {.Name = "provider-email",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Provider's email. Default is original's value"},
    {.Name = "p, parent",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Parent ID of the object. If not inputted, field will default to orinigal parent"},
    kit::kGlobalFlag,
};

constexpr CommandDefinition kEntryCopy = {
    .Namespace = "catalog",
    .Name = "entry-copy",
    .Description = "Create duplicate of existing entry, with ability to change key fields.",
    .Usage =
        "${COMMAND_NAME} catalog entry-copy ID Name NewID [-p, --parent PARENT] [--provider "
        "PROVIDER] [--provider-email PROVIDEREMAIL]  [--global]",
    .Flags = kEntryCopyFlags,
    .Make = &Make<EntryCopy>,
};

}  // namespace zt::catalog_plugin::commands
