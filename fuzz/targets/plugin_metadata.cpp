// A plug-in's metadata (its "SendMetadata" reply) and the installed-plug-in store read from
// any bytes: what was read writes a text that reads back to the same text.
#include "fuzz_target.h"
#include "plugins/installed/plugins_config.h"
#include "sdk/plugin/plugin.h"

namespace plugin_metadata_target {

using namespace zt;

ZT_FUZZ_TARGET(plugin_metadata) {
  if (auto metadata = sdk::plugin::UnmarshalMetadata(data)) {
    auto written = sdk::plugin::MarshalMetadata(*metadata);
    if (written) {
      auto again = sdk::plugin::UnmarshalMetadata(*written);
      ZT_FUZZ_CHECK_MSG(again.has_value(), *written);
      if (again) {
        auto rewritten = sdk::plugin::MarshalMetadata(*again);
        ZT_FUZZ_CHECK(rewritten.has_value() && *rewritten == *written);
      }
    }
  }

  plugins::installed::PluginData store;
  (void)store.Unmarshal(data);
  auto written = store.Marshal();
  if (!written) return;
  plugins::installed::PluginData again;
  ZT_FUZZ_CHECK_MSG(again.Unmarshal(*written).has_value(), *written);
  auto rewritten = again.Marshal();
  ZT_FUZZ_CHECK(rewritten.has_value() && *rewritten == *written);
}

}  // namespace plugin_metadata_target
