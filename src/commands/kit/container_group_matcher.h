// The container-group kind of FindResource: a group is found by asking the container
// service to inspect it by name.
#pragma once

#include <memory>

#include "commands/kit/find_resource.h"

namespace zt::api::repositories {
class ContainerGroupRepository;
}

namespace zt::commands::kit {

// V holds the group's api::models::ContainerGroupDetail; a group the service does not know is
// none and no error. The repository must outlive the matcher.
std::unique_ptr<ResourceMatcher> NewContainerGroupMatcher(
    api::repositories::ContainerGroupRepository& repository);

}  // namespace zt::commands::kit
