// Finding a resource by name among several kinds (Cloud Foundry applications, container
// groups): each matcher is asked in turn, and when more than one kind has a resource of
// that name the user chooses the kind.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::api::repositories {
class AppServiceSummaryRepository;
}

namespace zt::commands::kit {

// The displayed kind of a resource. The labels stay English whatever the locale: callers
// tell the kind of a found resource by comparing its label with these.
// A label of the fixed set below; constexpr, so no static initialiser makes them at start.
struct ResourceType {
  std::string_view Label;
  bool operator==(const ResourceType&) const = default;
};

inline constexpr ResourceType kCFApplicationResourceType{"CF Application"};
inline constexpr ResourceType kContainerResourceType{"Container"};
inline constexpr ResourceType kContainerGroupResourceType{"Container Group"};

struct Resource {
  ResourceType Type;
  std::string Name;
  // The model found: a api::models::ApplicationSummary or a container group's detail.
  std::any V;
};

class ResourceMatcher {
 public:
  virtual ~ResourceMatcher() = default;
  // The resource of that name of this matcher's kind; none is no error.
  virtual Result<std::optional<Resource>> Match(std::string_view name) = 0;
};

// Cloud Foundry applications of the targeted space: the first, in the repository's order,
// whose name equals the given one ignoring letter case; V holds its
// api::models::ApplicationSummary. The repository must outlive the matcher.
std::unique_ptr<ResourceMatcher> NewAppResourceMatcher(
    api::repositories::AppServiceSummaryRepository& repository);

// A matcher's failure is shown as a warning and the search goes on. No resource found is
// an error; several make the user choose the kind, and an empty answer gives an empty
// Resource and no error.
Result<Resource> FindResource(std::string_view name, const std::vector<ResourceMatcher*>& matchers,
                              sdk::terminal::UI& ui);

}  // namespace zt::commands::kit
