/*
 * Collects at most one match from each matcher, then settles on one resource. No match is an
 * error, a single match is returned at once, and several lead to a question about the kind. The
 * application matcher here searches a fetched list of summaries; other kinds plug in through the
 * same interface.
 */
#include "commands/kit/find_resource.h"

#include "api/repositories/app_service_summary_repository.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/text_fold.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/format.h"

namespace zt::commands::kit {

namespace {

class appResourceMatcher final : public ResourceMatcher {
 public:
  explicit appResourceMatcher(api::repositories::AppServiceSummaryRepository& repository)
      : repository_(repository) {}

  Result<std::optional<Resource>> Match(std::string_view name) override {
    auto summaries = repository_.AppsServicesSummaries();
    if (!summaries) {
      // Untranslated, as the other kinds' look-up failures.
      return Fail(toolkit::Sprintf("Attempt to query app with name '%s' failed. Error: %s",
                                   std::string(name), summaries.error().message()));
    }
    for (auto& app : summaries->Apps) {
      if (sdk::configuration::core_config::EqualFoldText(app.Name, name)) {
        // Braced initialisers run from left to right, so the name is copied before the summary is
        // moved away. It is the application's own spelling, which may differ in letter case from
        // the one typed.
        return Resource{kCFApplicationResourceType, app.Name, std::move(app)};
      }
    }
    return std::nullopt;
  }

 private:
  api::repositories::AppServiceSummaryRepository& repository_;
};

}  // namespace

std::unique_ptr<ResourceMatcher> NewAppResourceMatcher(
    api::repositories::AppServiceSummaryRepository& repository) {
  return std::make_unique<appResourceMatcher>(repository);
}

Result<Resource> FindResource(std::string_view name, const std::vector<ResourceMatcher*>& matchers,
                              sdk::terminal::UI& ui) {
  std::vector<Resource> found;
  for (ResourceMatcher* matcher : matchers) {
    auto match = matcher->Match(name);
    if (!match) {
      // The message is passed as an argument, so a percent sign in it is not read as a format.
      ui.Warn("%s\n", match.error().message());
      continue;
    }
    if (*match) found.push_back(std::move(**match));
  }
  const runtime::i18n::Fields fields{{"ResourceName", sdk::terminal::EntityNameColor(name)}};
  if (found.empty()) {
    return Fail(runtime::i18n::T(
        "No resource of supported type with name '{{.ResourceName}}' was found. Check the name "
        "and try again.",
        fields));
  }
  if (found.size() == 1) return std::move(found.front());

  std::vector<std::string> labels;
  labels.reserve(found.size());
  // Labels follow the order of the matches, so the index chosen below also fits the list of
  // matches.
  for (const auto& resource : found) labels.emplace_back(resource.Type.Label);
  auto chosen = ui.SelectOne(labels, std::string_view(runtime::i18n::T(
                                         "Multiple resources with name '{{.ResourceName}}' were "
                                         "found.\nSelect the resource type.\nPress Enter to "
                                         "continue.",
                                         fields)));
  if (!chosen) return Fail(chosen.error());
  // An index outside the list gives a Resource with an empty label and no value in V, so callers
  // must test for that before they use it. The negative test comes before the cast to an unsigned
  // type.
  if (*chosen < 0 || static_cast<std::size_t>(*chosen) >= found.size()) return Resource{};
  return std::move(found[static_cast<std::size_t>(*chosen)]);
}

}  // namespace zt::commands::kit
