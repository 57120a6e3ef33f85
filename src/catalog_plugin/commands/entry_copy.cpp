#include "catalog_plugin/commands/entry_copy.h"

#include <re2/re2.h>

#include <nlohmann/json.hpp>

#include "catalog_plugin/commands/shared/catalog_command.h"
#include "catalog_plugin/commands/shared/prerequisites.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "cmdline/context.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_record.h"

namespace zt::catalog_plugin::commands {
namespace {

using i18n::T;

// A dot-separated or quoted local part, "@", dotted labels and an optional final dot; the
// letters include the code points U+00A0 to U+D7FF, U+F900 to U+FDCF and U+FDF0 to U+FFEF.
constexpr std::string_view kEmailPattern =
    R"re(^(((([a-zA-Z]|\d|[!#\$%&'\*\+\-\/=\?\^_`{\|}~]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])+(\.([a-zA-Z]|\d|[!#\$%&'\*\+\-\/=\?\^_`{\|}~]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])+)*)|((\x22)((((\x20|\x09)*(\x0d\x0a))?(\x20|\x09)+)?(([\x01-\x08\x0b\x0c\x0e-\x1f\x7f]|\x21|[\x23-\x5b]|[\x5d-\x7e]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])|(\([\x01-\x09\x0b\x0c\x0d-\x7f]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}]))))*(((\x20|\x09)*(\x0d\x0a))?(\x20|\x09)+)?(\x22)))@((([a-zA-Z]|\d|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])|(([a-zA-Z]|\d|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])([a-zA-Z]|\d|-|\.|_|~|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])*([a-zA-Z]|\d|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])))\.)+(([a-zA-Z]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])|(([a-zA-Z]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])([a-zA-Z]|\d|-|_|~|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])*([a-zA-Z]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])))\.?$)re";

class EntryCopy final : public shared::CatalogCommand {
 public:
  command::CommandMetadata GetMetadata() override {
    return {
        "catalog",
        "entry-copy",
        T("Create duplicate of existing entry, with ability to change key fields."),
        "${COMMAND_NAME} catalog entry-copy ID Name NewID [-p, --parent PARENT] [--provider "
        "PROVIDER] [--provider-email PROVIDEREMAIL]  [--global]",
        {
            cmdline::StringFlag("provider",
                                T("Provider of the entry. Default is original's value.")),
            cmdline::StringFlag("provider-email",
                                T("Provider's email. Default is original's value")),
            cmdline::StringFlag("p, parent", T("Parent ID of the object. If not inputted, field "
                                               "will default to orinigal parent")),
            cmdline::BoolFlag("global", T("Operate in global scope")),
        },
    };
  }

  Status Run(cmdline::Context& line) override {
    const auto& args = line.Args();
    if (args.size() != 3) return Fail(errors::ErrIncorrectUsage());
    if (auto ready = shared::CheckLogin(*context_); !ready) return ready;
    if (args[0].empty()) return Fail(errors::ErrMissingEntryID());
    EntryCopyFields fields{args[1], args[2], line.String("parent"), line.String("provider"),
                           line.String("provider-email")};
    bool global = line.Bool("global");

    auto copy = repository_->Get(args[0], global);
    if (!copy) return Fail(copy.error());
    if (fields.name.empty()) return Fail(T("Must provide a new name"));
    copy->Name = fields.name;
    if (fields.id.empty()) return Fail(T("Must provide a new id"));
    copy->ID = fields.id;
    if (!fields.providerName.empty()) copy->Provider.Name = fields.providerName;
    if (!fields.providerEmail.empty()) {
      if (!IsEmailAddress(fields.providerEmail)) {
        return Fail(T("The email provided was not valid"));
      }
      copy->Provider.Email = fields.providerEmail;
    }
    ui_->Say(std::string_view("Creating catalog entry..."));
    if (!fields.parentID.empty()) copy->ParentID = fields.parentID;
    nlohmann::ordered_json body;
    toolkit::EncodeJsonValue(*copy, &body);
    if (auto created = repository_->Create(body, "", global); !created) return created;
    ui_->Say(T("successfully created new object"));
    return {};
  }
};

}  // namespace

bool IsEmailAddress(std::string_view text) {
  static const RE2 pattern(kEmailPattern);
  return pattern.ok() && RE2::FullMatch(text, pattern);
}

std::unique_ptr<command::Command> NewEntryCopy() { return std::make_unique<EntryCopy>(); }

}  // namespace zt::catalog_plugin::commands
