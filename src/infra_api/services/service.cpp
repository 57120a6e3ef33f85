#include "infra_api/services/service.h"

namespace zt::infra_api::services {

std::string MaskText(std::string_view mask) {
  if (mask.starts_with("mask[")) return std::string(mask);
  if (mask.find('[') != std::string_view::npos || mask.find(',') != std::string_view::npos) {
    return "mask[" + std::string(mask) + "]";
  }
  return std::string(mask);
}

}  // namespace zt::infra_api::services
