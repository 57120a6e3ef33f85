// The image templates of the account for "sk image" and for the creation of a server.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "infra_api/datatypes/records/Virtual_Guest_Block_Device_Template_Group.h"
#include "infra_plugin/managers/edit_results.h"
#include "toolkit/error.h"

namespace zt::infra_api::session {
class Session;
}

namespace zt::infra_plugin::managers {

using Image = infra_api::datatypes::Virtual_Guest_Block_Device_Template_Group;

class ImageManager {
 public:
  virtual ~ImageManager() = default;
  virtual Status DeleteImage(std::int64_t id) = 0;
  virtual EditResults EditImage(std::int64_t id, const std::string& name, const std::string& note,
                                const std::string& tag) = 0;
  virtual Result<Image> GetImage(std::int64_t id) = 0;
  // An empty name lists them all.
  virtual Result<std::vector<Image>> ListPrivateImages(const std::string& name) = 0;
  virtual Result<std::vector<Image>> ListPublicImages(const std::string& name) = 0;
};

std::unique_ptr<ImageManager> NewImageManager(infra_api::session::Session& session);

}  // namespace zt::infra_plugin::managers
