/*
 * Adapts the container group repository to the matcher interface that FindResource works through.
 * One look-up by name is sorted into three outcomes: an error, no group, or a resource that
 * carries the group's detail.
 */
#include "commands/kit/container_group_matcher.h"

#include <string>
#include <utility>

#include "api/repositories/container_group_repositories.h"
#include "toolkit/format.h"

namespace zt::commands::kit {
namespace {

class containerGroupMatcher final : public ResourceMatcher {
 public:
  explicit containerGroupMatcher(api::repositories::ContainerGroupRepository& repository)
      : repository_(repository) {}

  Result<std::optional<Resource>> Match(std::string_view name) override {
    auto group = repository_.InspectContainerGroup(name);
    if (!group) {
      // Untranslated, as the other kinds' look-up failures.
      return Fail(
          toolkit::Sprintf("Attempt to query container group with name '%s' failed. Error: %s",
                           std::string(name), group.error().message()));
    }
    // This test must follow the error check, because the optional exists only in a successful
    // result.
    if (!*group) return std::nullopt;
    // The name is the one asked for, not one read from the detail, which is moved into the
    // type-erased V.
    return Resource{kContainerGroupResourceType, std::string(name), std::move(**group)};
  }

 private:
  api::repositories::ContainerGroupRepository& repository_;
};

}  // namespace

std::unique_ptr<ResourceMatcher> NewContainerGroupMatcher(
    api::repositories::ContainerGroupRepository& repository) {
  return std::make_unique<containerGroupMatcher>(repository);
}

}  // namespace zt::commands::kit
