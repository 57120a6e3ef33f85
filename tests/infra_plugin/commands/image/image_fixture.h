// The fixture of the tests of "zt sk image": the built zt against the fake infrastructure
// API, and the paths of the image template group's and the account's listings.
#pragma once

#include <string>

#include "support/infra_end_to_end.h"

namespace zt::testing {

class ImageTest : public InfraEndToEnd {
 protected:
  static constexpr const char* kGroup = "Skarneth_Virtual_Guest_Block_Device_Template_Group";
  static inline const std::string kPublic = std::string(kGroup) + "/getPublicImages.json";
  static inline const std::string kPrivate =
      "Skarneth_Account/getPrivateBlockDeviceTemplateGroups.json";
};

}  // namespace zt::testing
