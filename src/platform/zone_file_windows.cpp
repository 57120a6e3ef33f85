#include "platform/zone_file.h"

namespace zt::platform {

// The zone-file library is not part of the Windows build.
Result<std::vector<ZoneFileRecord>> ParseZoneFile(std::string_view) {
  return Fail("Zone files cannot be read on this system.", ErrorKind::kParse);
}

}  // namespace zt::platform
