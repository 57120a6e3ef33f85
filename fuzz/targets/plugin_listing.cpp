// A plug-in repository's listing ("/zt/list" reply) from any bytes: a listing that decodes
// encodes to a text that decodes and encodes to the same text, and the version choices made
// on each listed plug-in hold: newest first after the reorder, and the latest usable binary
// is a listed binary of a version this CLI can run.
#include "api/repositories/plugin_list_repository.h"
#include "commands/plugin/installation/repo_plugins.h"
#include "fuzz_target.h"
#include "runtime/process/version.h"
#include "toolkit/json_record.h"

namespace plugin_listing_target {

using namespace zt;

ZT_FUZZ_TARGET(plugin_listing) {
  api::repositories::ZantrelPluginsJson listing;
  if (!toolkit::DecodeJson(data, &listing)) return;
  auto written = toolkit::EncodeJson(listing);
  ZT_FUZZ_CHECK(written.has_value());
  if (!written) return;
  api::repositories::ZantrelPluginsJson again;
  ZT_FUZZ_CHECK_MSG(toolkit::DecodeJson(*written, &again).has_value(), *written);
  auto rewritten = toolkit::EncodeJson(again);
  ZT_FUZZ_CHECK(rewritten.has_value() && *rewritten == *written);

  for (const auto& listed : listing.ZantrelPlugins) {
    commands::plugin::installation::ZantrelPlugin plugin(listed);
    auto latest = plugin.LatestCompatiableBinary();
    for (std::size_t i = 1; i < plugin.Versions.size(); ++i) {
      ZT_FUZZ_CHECK(runtime::process::CompareVersion(plugin.Versions[i].Version,
                                                     plugin.Versions[i - 1].Version) <= 0);
    }
    if (!latest) continue;
    // Texts may repeat, so look for the entry itself: listed, for this platform, usable.
    bool found = false;
    for (const auto& version : plugin.Versions) {
      if (version.Version != latest->Version ||
          !runtime::process::IsMinCLIVersion(version.MinCLIVersion)) {
        continue;
      }
      for (const auto& binary : version.Binaries) {
        found = found || (binary.Platform == commands::plugin::installation::PlatformKey() &&
                          binary.Url == latest->URL && binary.Checksum == latest->Checksum);
      }
    }
    ZT_FUZZ_CHECK(found);
  }
}

}  // namespace plugin_listing_target
