/*
 * Lists the entries of kind "service", narrowed by --cf or --rc, as a table of ID, name, provider
 * and tags. Run builds the filter and at the same time decides whether the object-storage service
 * belongs in the list. If it does, appendBDPService adds it after the main search, using getBDP
 * only when the name is not there yet.
 */
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog_plugin/api/repository.h"
#include "catalog_plugin/commands/command_rows.h"
#include "catalog_plugin/commands/kit/catalog_command.h"
#include "catalog_plugin/commands/kit/flags.h"
#include "catalog_plugin/commands/kit/prerequisites.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "catalog_plugin/models/entry.h"
#include "cmdline/context.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::catalog_plugin::commands {
namespace {

using i18n::T;
using models::Entry;

// Serves both as the search keyword in getBDP and as the name compared in appendBDPService.
constexpr std::string_view kObjectStorageName = "brindle-depot";

// The object-storage service, looked up in the global scope: the first hit, or none.
Result<std::optional<Entry>> getBDP(api::ResourceCatalogRepository& repository) {
  api::SearchOption option;
  option.Query = api::Query().Keyword(std::string(kObjectStorageName));
  // The scope is fixed to global here, whatever the user gave for --global.
  auto found = repository.Search(&option, true, false);
  if (!found) return Fail(found.error());
  if (found->empty()) return std::optional<Entry>();
  return std::optional<Entry>(std::move(found->front()));
}

// Appends the object-storage service at the end unless the list already names it.
Result<std::vector<Entry>> appendBDPService(api::ResourceCatalogRepository& repository,
                                            std::vector<Entry> entries) {
  bool listed = std::any_of(entries.begin(), entries.end(),
                            [](const Entry& entry) { return entry.Name == kObjectStorageName; });
  // Returning here avoids both a duplicate row and a second search.
  if (listed) return entries;
  auto storage = getBDP(repository);
  // A failed lookup fails the whole command, whereas a lookup without a hit leaves the list as it
  // was.
  if (!storage) return Fail(storage.error());
  if (*storage) entries.push_back(std::move(**storage));
  return entries;
}

class Marketplace final : public kit::CatalogCommand {
 public:
  Status Run(cmdline::Context& line) override {
    if (!line.Args().empty()) return Fail(errors::ErrIncorrectUsage());
    // Tests whether the flags were given, not their values, so --cf=false together with --rc is
    // refused too.
    if (line.IsSet("cf") && line.IsSet("rc")) {
      return Fail(T("Incorrect usage. Cannot specify both --cf and --rc."));
    }
    if (auto ready = kit::CheckResourceCatalogService(*context_); !ready) return ready;

    api::Query query;
    query.Filter("kind", "service");
    // With neither flag there is no "rc" filter and object storage is included.
    bool with_object_storage = true;
    if (line.IsSet("cf")) {
      // The value counts as well as the presence: --cf filters on rc = false and leaves object
      // storage out, while --cf=false filters on rc = true and includes it. The --rc branch is the
      // mirror image, so --rc=false selects the same as --cf.
      bool cf = line.Bool("cf");
      query.Filter("rc", !cf);
      with_object_storage = !cf;
    } else if (line.IsSet("rc")) {
      bool rc = line.Bool("rc");
      query.Filter("rc", rc);
      with_object_storage = rc;
    }
    api::SearchOption option;
    option.Query = std::move(query);
    bool global = line.Bool("global");

    ui_->Say(T("Getting service offerings..."));
    auto found = repository_->Search(&option, global, false);
    if (!found) return Fail(found.error());
    // Search gives trees; the flattened list is what the name check and the table rows go through.
    Result<std::vector<Entry>> entries = std::move(*found).Flatten();
    if (with_object_storage) {
      // The vector is moved into the by-value parameter and the result assigned back, so the old
      // contents must not be read in between.
      entries = appendBDPService(*repository_, std::move(*entries));
      if (!entries) return Fail(entries.error());
    }
    ui_->Ok();
    printEntries(*entries);
    return {};
  }

 private:
  void printEntries(const std::vector<Entry>& entries) {
    if (entries.empty()) {
      ui_->Say(T("No entry is found."));
      return;
    }
    auto table = ui_->Table({T("ID"), T("Name"), T("Provider"), T("Tags")});
    for (const auto& entry : entries) {
      // Entries without tags get an empty cell, which keeps four fields under the four headings.
      table->Add({entry.ID, entry.Name, entry.Provider.Name,
                  entry.Tags ? toolkit::Join(*entry.Tags, ",") : ""});
    }
    table->Print();
  }
};

}  // namespace

constexpr FlagDefinition kServiceMarketplaceFlags[] = {
    {.Name = "cf", .Usage = "Show Cloud Foundry services only"},
    {.Name = "rc", .Usage = "Show RC compatible services only"},
    kit::kGlobalFlag,
};

constexpr CommandDefinition kServiceMarketplace = {
    .Namespace = "catalog",
    .Name = "service-marketplace",
    .Description = "List service offerings in the marketplace",
    .Usage = "${BINARY_NAME} service-marketplace [--cf] [--rc] [--global]",
    .Flags = kServiceMarketplaceFlags,
    .Make = &Make<Marketplace>,
};

}  // namespace zt::catalog_plugin::commands
